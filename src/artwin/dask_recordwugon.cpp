/*
 * Shows a server-sent record of arts and levels as a scrolling list. Fill splits the message:
 * known arts go into the parallel Names and Levels, unknown ones into a report sent back.
 * Scrolling by button or by thumb only changes topItem and rowsShown, from which Update draws and
 * MouseDown finds the clicked row. CloseInstance unregisters the window before it is freed.
 */
#include "artwin/dask_recordwugon.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/hud_button.h"
#include "martial/quen_kf_unit.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"

namespace {
constexpr size_t RecordEntryBytes = 4;
}

bool RoleKnowsArt(uint16_t art) {
    const auto* role = find<Tzor_Role>();
    // Zero is refused up front because unused skill slots hold 0 and would match it.
    if (!role || art == 0) return false;
    return std::any_of(role->skills.begin(), role->skills.end(), [art](const SkillSlot& s) { return s.skill == art; });
}

TDask_RecordWugon::TDask_RecordWugon() {
    SetBounds(290, 85, 270, 350);
    background = Painter().FindPic("ash001");
    auto* close = MakeHudButton<Tzor_CloseButton>(this, 233, 0, 16, 16, "cls002");
    close->OnClick = [] { TDask_RecordWugon::CloseInstance(); };
    MakeHudButton(this, 237, 40, 12, 12, "scr007", [this] { ScrollBy(-1); });
    MakeHudButton(this, 237, height - 72, 12, 12, "scr008", [this] { ScrollBy(1); });
    // The thumb travels from 58 down to height - 90, which is 260 for this window.
    thumb = MakeShownThumb(this, Tzor_ScrollButton::Vertical, 238, 58, 10, 10, 58, height - 90, "scr005");
    thumb->OnMove = [this] { ThumbMoved(); };
    thumb->OnRelease = [this] { PlaceThumb(); };
}

TDask_RecordWugon::~TDask_RecordWugon() { forget<TDask_RecordWugon>(this); }

void TDask_RecordWugon::Fill(std::string_view body) {
    Names.clear();
    Levels.clear();
    std::string report;
    const auto* kf = find<TQuen_KFManager>();
    // A body of 10 bytes yields the entries at 0 and 4; at 8 the entry would end at 12, so the
    // loop stops.
    for (size_t at = 0; at + RecordEntryBytes <= body.size(); at += RecordEntryBytes) {
        const uint16_t art = bytes::GetU16(body, at), level = bytes::GetU16(body, at + 2);
        if (RoleKnowsArt(art)) {
            Names.push_back(kf ? kf->GetSkillName(art, 0) : std::to_string(art));
            Levels.push_back(level);
        } else {
            // The two art bytes are copied as received, which keeps the byte order of the message;
            // the level is left out.
            report.push_back(static_cast<char>(body[at]));
            report.push_back(static_cast<char>(body[at + 1]));
        }
    }
    if (!report.empty())
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendGameCommand(181, report);
    topItem = 0;
    selected = -1;
    // 4 arts show 4 rows, 25 arts show 10.
    rowsShown = Count() < topItem + RowsPerPage ? Count() : RowsPerPage;
    PlaceThumb();
    SetVisible(true);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(this);
        manager->SetModal(true, this);
    }
}

void TDask_RecordWugon::CloseInstance() {
    TDask_RecordWugon* w = find<TDask_RecordWugon>();
    if (!w) return;
    // Unregistered first, so a repeated call finds no window.
    forget<TDask_RecordWugon>(w);
    w->Names.clear();
    w->Levels.clear();
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetModal(false, w);
        manager->RemoveForm(w);
        manager->QueueFree(w);
    } else {
        delete w;
    }
}

void TDask_RecordWugon::ScrollBy(int32_t rows) {
    // The top stops where the last page is full: with 25 arts it reaches 15 at most, and with 10
    // or fewer it stays 0.
    topItem = std::clamp(topItem + rows, 0, std::max(Count() - RowsPerPage, 0));
    rowsShown = std::min(Count() - topItem, RowsPerPage);
    PlaceThumb();
}

void TDask_RecordWugon::ThumbMoved() {
    // A list that fits on one page has nothing to scroll, and the clamp below needs an upper bound
    // that is not negative.
    if (Count() <= RowsPerPage) return;
    topItem = std::clamp(thumb->RowAtTop(Count(), RowsPerPage), 0, Count() - RowsPerPage);
    rowsShown = std::min(Count() - topItem, RowsPerPage);
}

void TDask_RecordWugon::PlaceThumb() {
    if (thumb) thumb->top = thumb->TopForRow(topItem, Count(), RowsPerPage);
}

UiRect TDask_RecordWugon::RowRect(int32_t row) const {
    // Rows are 21 apart but 16 high, so the 5 pixels between them belong to no row. Row 2 spans
    // top + 112 to top + 128.
    return {left + 15, top + 70 + 21 * row, left + 224, top + 86 + 21 * row};
}

void TDask_RecordWugon::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background, left, top, true);
    const int32_t bar = paint.FindPic("scr004");
    paint.DrawPicRect(bar, left + 246, top + 65, {0, 0, 10, 40}, true);
    paint.DrawPicRect(bar, left + 246, top + 105, {0, 120, 10, 296}, true);
    paint.DrawText(2, left + 55, top + 15, 0, 0x0000, 0x001F, 200, 24, "目前武功记录"_gbk, true);
    paint.DrawText(1, left + 192, top + 47, 0, 0x0000, 0x001F, 60, 19, "等级"_gbk, true);
}

void TDask_RecordWugon::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    UiPainter& paint = Painter();
    for (int32_t r = 0; r < rowsShown; ++r) {
        const int32_t item = topItem + r;
        if (item < 0 || item >= Count()) break;
        const UiRect rect = RowRect(r);
        // The highlight follows the pointer as well as the selected item.
        const bool lit = rect.Holds(manager.pointerX, manager.pointerY) || item == selected;
        const uint16_t front = lit ? 0xF800 : 0x0000, back = lit ? 0xFFE0 : 0x0015;
        paint.DrawText(0, rect.left, rect.top, 0, front, back, 144, 16, Names[static_cast<size_t>(item)], true);
        const std::string level = std::to_string(Levels[static_cast<size_t>(item)]);
        // Right-aligned at 8 pixels a digit: a level of 100 starts 24 left of the edge, at left +
        // 200.
        paint.DrawText(0, left + 224 - 8 * static_cast<int32_t>(level.size()), rect.top, 0, front, back, 90, 16, level, true);
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void TDask_RecordWugon::MouseDown(uint8_t, int32_t x, int32_t y) {
    // Stores the item index and not the row, so the selection moves with its art when the list
    // scrolls. A click outside the rows keeps the old selection.
    for (int32_t r = 0; r < rowsShown; ++r)
        if (RowRect(r).Holds(x, y) && topItem + r < Count()) selected = topItem + r;
}
