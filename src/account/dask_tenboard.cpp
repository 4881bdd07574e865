/*
 * Turns a ranking kind and a byte string of entries into a modal board of ten labels. The
 * constructor settles the title and makes the labels, Fill stores the names and values, and each
 * Draw copies them into the labels, so a new Fill shows at the next drawing. Show takes focus and
 * the modal state; Close gives the modal state back before the board is queued for freeing.
 */
#include "account/dask_tenboard.h"

#include "account/dask_billboard.h"
#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "ui/uipaint.h"
#include "ui/zor_label.h"
#include "ui/zor_menuhandler.h"

std::optional<std::string> TDask_TenBoard::TitleOfKind(int32_t kind) {
    // Both name tables count from 0: kind 20 reads ranking 19, kind 21 reads sect 0.
    if (kind >= 1 && kind <= 20) return RankingName(kind - 1);
    if (kind >= 21 && kind <= 36) return SectRankingName(kind - 21);
    if (kind == 37) return "无 门 派"_gbk;
    if (kind == 39) return "十大金头脑"_gbk;
    if (kind == 40) return "十大名官"_gbk;
    return std::nullopt;
}

TDask_TenBoard::TDask_TenBoard(int32_t kind) {
    std::optional<std::string> t = TitleOfKind(kind);
    if (!t) throw RangeError();
    title = std::move(*t);
    SetBounds(220, 85, 735, 407);
    background_ = Painter().FindPic("ten001");
    for (int32_t i = 0; i < Entries; ++i) {
        auto* label = new TDask_Label(this);
        // Two columns of five, both starting at 132.
        if (i < 5) label->SetBounds(77, 132 + 28 * i, 144, 20);
        else label->SetBounds(297, 28 * i - 8, 144, 20);
        label->drawMode = 1;
        label->SetFontColor(0xFFFF);
        label->SetBackColor(0x0000);
        label->SetFontSize(0);
        label->SetShowHint(true);
        label->visible = true;
        labels[static_cast<size_t>(i)] = label;
    }
    closeButton = new Tzor_CloseButton(this);
    closeButton->SetBounds(446, 29, 16, 16);
    closeButton->picture = Painter().FindPic("cls002");
    closeButton->visible = closeButton->enabled = true;
    closeButton->OnClick = [this] { Close(); };
}

TDask_TenBoard::~TDask_TenBoard() { forget<TDask_TenBoard>(this); }

void TDask_TenBoard::Fill(std::string_view entries) {
    bytes::Cursor in(entries);
    // Cleared first because a short answer leaves the loop early, and entries of an earlier fill
    // would otherwise remain in the tail.
    names = {};
    values = {};
    for (size_t i = 0; i < Entries; ++i) {
        if (in.AtEnd()) break;
        names[i] = std::string(in.Text8());
        if (in.Remaining() < 8) break;  // a value cut short: 0, and nothing follows it
        values[i] = in.I64();
    }
}

void TDask_TenBoard::Show() {
    visible = true;
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(this);
        manager->SetModal(true, this);
    }
}

void TDask_TenBoard::Close() {
    forget<TDask_TenBoard>(this);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetModal(false, this);
        manager->RemoveForm(this);
        // Queued, not deleted here: Close runs inside the close button's OnClick, whose form must
        // outlive the call.
        manager->QueueFree(this);
    }
}

void TDask_TenBoard::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background_, left, top, true);
    // Centres the title in 167 pixels, counting 8 per byte, so a two-byte GBK character takes 16.
    // A 10-byte title gives (167 - 80) / 2 = 43 and starts at left + 213.
    const int32_t x = left + 170 + (167 - 8 * static_cast<int32_t>(title.size())) / 2;
    paint.DrawText(0, x, top + 90, 1, 0xFFFF, 0x0000, 145, 20, title, true);
    for (size_t i = 0; i < Entries; ++i) {
        labels[i]->SetCaption(names[i]);
        // A value of 0 leaves the hint empty, so a real zero looks the same as an entry the answer
        // did not reach.
        labels[i]->SetHint(values[i] != 0 ? std::to_string(values[i]) : std::string());
    }
}

void TDask_TenBoard::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
