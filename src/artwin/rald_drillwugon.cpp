/*
 * Spreads an item's pool of points over the role's arts and sends the result as one message.
 * OpenForItem starts the pool and lists the arts the item type offers; a press on a row leads
 * through ChooseEntry to the number dialog, whose answer comes back to TakeNumber. Confirm builds
 * the message, asks first if points are left over, and Finish sends it and closes the window. The
 * lists of names, arts, levels and proficiencies and the table of given points share one index,
 * the list entry, which is the scroll position plus the visible row. Points leave the remaining
 * pool when an entry is given some and return when that entry is chosen again.
 */
#include "artwin/rald_drillwugon.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "player/battle_services.h"
#include "martial/quen_kf_unit.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "media/zor_tpu_chin.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_cursor.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"
#include "world/zor_scene.h"

namespace {
constexpr int32_t RowsShown = 9;
// The thumb travels from 78 down to the window height less 50, which is 250 at the height of 300
// set below.
constexpr int32_t ThumbTop = 78, ThumbBottomGap = 50;
void Note(const std::string& gbk) { notices::Notice(gbk); }
Tzor_Button* PictureButton(Tzor_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h, const char* picture,
                           std::function<void()> onClick) {
    auto* b = new Tzor_Button(parent);
    b->SetBounds(x, y, w, h);
    b->picture = Painter().FindPic(picture);
    b->OnClick = std::move(onClick);
    return b;
}
}  // namespace

Trald_DrillWugon::Trald_DrillWugon() {
    SetLeft(230);
    SetTop(85);
    SetWidth(290);
    SetHeight(300);
    SetBorderWidth(8);
    UseFrameStyle2();
    PictureButton(this, 337, 5, 16, 16, "cls002", [] { CloseInstance(); });
    PictureButton(this, 344, 60, 12, 12, "scr007", [this] { ScrollBy(-1); });
    PictureButton(this, 290, 260, 48, 20, IsSimplifiedChinese(false) ? "log011s" : "log011", [this] { Confirm(); });
    PictureButton(this, 344, height - 32, 12, 12, "scr008", [this] { ScrollBy(1); });
    thumb = MakeShownThumb(this, Tzor_ScrollButton::Vertical, 345, ThumbTop, 10, 10, ThumbTop,
                           height - ThumbBottomGap, "scr005");
    // A drag changes the scroll position while it lasts; the release snaps the thumb to the place
    // that belongs to the row reached.
    thumb->OnMove = [this] { ThumbMoved(); };
    thumb->OnRelease = [this] { PlaceThumb(); };
}

Trald_DrillWugon::~Trald_DrillWugon() { forget<Trald_DrillWugon>(this); }

void Trald_DrillWugon::OpenForItem(int32_t itemType) {
    auto* scene = find<Tzor_SceneCtrl>();
    if (scene && scene->sceneNumber == 1802) return Note("此处无法修练武功"_gbk);
    auto* role = find<Tzor_Role>();
    // This id range is turned away without a notice, as is an armed cursor in the next test.
    if (role && role->id >= 71 && role->id <= 400) return;
    if (auto* cursor = find<Tzor_Cursor>(); cursor && cursor->mode != 0) return;  // an action is armed
    Trald_DrillWugon* w = find<Trald_DrillWugon>();
    if (!w) {
        w = &make<Trald_DrillWugon>();
        if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(w);
    }
    // An open window is reused, so Start and FillList run for both a new and an existing one.
    w->Start(itemType);
    w->FillList();
}

void Trald_DrillWugon::CloseInstance() {
    Trald_DrillWugon* w = find<Trald_DrillWugon>();
    if (!w) return;
    // The global is cleared before the window is queued for freeing, so the dialog callbacks,
    // which look the window up again, no longer find it.
    forget<Trald_DrillWugon>(w);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->RemoveForm(w);  // ends the modal state too
        manager->QueueFree(w);
    } else {
        delete w;
    }
}

void Trald_DrillWugon::Start(int32_t itemType) {
    const drill::DistributionType* t = drill::DistributionTypeOf(itemType);
    // An unknown type returns before anything is changed or sent; the earlier pool and type stay
    // in place.
    if (!t) return;
    remaining = t->pool;
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::string{char(49), char(16)});
    type = itemType;
}

void Trald_DrillWugon::FillList() {
    // The four lists are cleared and filled together, because an entry number must mean the same
    // art in each of them.
    names.clear(), arts.clear(), levels.clear(), proficiencies.clear();
    const auto* role = find<Tzor_Role>();
    const auto* kf = find<TQuen_KFManager>();
    if (role) {
        for (const SkillSlot& s : role->skills) {
            // Empty slots and arts this item type does not offer are left out, so an entry number
            // is not a slot number.
            if (s.skill == 0 || !drill::DistributionOffers(type, s.skill)) continue;
            names.push_back(kf ? kf->GetSkillName(s.skill) : std::to_string(s.skill));
            arts.push_back(s.skill);
            levels.push_back(s.level);
            proficiencies.push_back(s.experience);
        }
    }
    count = static_cast<int32_t>(arts.size());
    visibleRows = std::min(count, RowsShown);
    // A shorter list may leave the old scroll position past its end; the clamp brings it back, to
    // 0 when nine or fewer arts are listed.
    scroll = std::clamp(scroll, 0, std::max(0, count - RowsShown));
    PlaceThumb();
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(this);
        manager->SetModal(true, this);
    }
}

void Trald_DrillWugon::Draw() {
    UiPainter& p = Painter();
    const int32_t background = p.FindPic("add011");
    // The panel is painted in two pieces. At a width of 290 the first covers 0 to 280, and the
    // second places the picture's columns 190 to 290 from 280 on, so the painted panel reaches
    // 380, past the form's own width, where the scroll buttons sit.
    p.DrawPicRect(background, left, top, {0, 0, width - 10, height}, true);
    p.DrawPicRect(background, left + width - 10, top, {width - 100, 0, width, height}, true);
    const int32_t track = p.FindPic("scr004");
    p.DrawPicRect(track, left + 353, top + 85, {0, 0, 10, 40}, true);
    p.DrawPicRect(track, left + 353, top + 125, {0, 150, 10, 296}, true);
    p.DrawText(0, left + 10, top + 50, 0, 0xFFE0, 0, 200, 15, "武功名称"_gbk, true);
    p.DrawText(0, left + 170, top + 50, 0, 0xFFE0, 0, 200, 15, "等级/熟练度"_gbk, true);
    p.DrawText(0, left + 290, top + 50, 0, 0xFFE0, 0, 200, 15, "已分配/点"_gbk, true);
    p.DrawText(0, left + 245, top + 30, 0, 0x07E0, 0, 200, 15, "剩余点数:"_gbk + std::to_string(remaining), true);
    if (const drill::DistributionType* t = drill::DistributionTypeOf(type))
        p.DrawText(2, left + (type <= 6 ? 135 : 23), top + 15, 0, 0x07FF, 0, 300, 24, platform::Utf8ToGbk(t->title), true);
    p.DrawText(0, left + 10, top + 270, 0, 0xFFFF, 0, 300, 15,
               type == 0 ? "※请选择要将武技值增加到那一套武功"_gbk : "※请选择要将「熟练度」增加到那一套武功"_gbk, true);
    const auto* windows = find<Tzor_MenuHandler>();
    for (int32_t row = 0; row < visibleRows; ++row) {
        const int32_t entry = scroll + row;
        if (entry < 0 || entry >= count) break;
        const auto i = static_cast<size_t>(entry);
        const int32_t y = top + 80 + 21 * row;
        // The highlight uses the same rectangle as RowAt, so a row that lights up is the one a
        // press would choose. Change both together.
        const bool pointed = windows && windows->pointerX >= left + 10 && windows->pointerX <= left + 282 &&
                             windows->pointerY >= y && windows->pointerY < y + 16;
        const uint16_t colour = entry == selected || pointed ? 0xFFE0 : 0xFFFF;
        const std::string level = std::to_string(levels[i]), proficiency = std::to_string(proficiencies[i]);
        p.DrawText(0, left + 10, y, 0, colour, 0, 200, 15, names[i], true);
        p.DrawText(0, drill::RightAligned(left + 194, level), y, 0, colour, 0, 80, 15, level, true);
        p.DrawText(0, drill::RightAligned(left + 282, proficiency), y, 0, colour, 0, 100, 15, proficiency, true);
        // Given points are looked up by list entry, not by visible row, so they follow their art
        // when the list scrolls.
        if (i < given.size() && given[i].points != 0) {
            const std::string points = std::to_string(given[i].points);
            p.DrawText(0, drill::RightAligned(left + 342, points), y, 0, colour, 0, 100, 15, points, true);
        }
    }
    // The window is modal while it is shown, also after a dialog gave it back.
    auto* manager = find<Tzor_MenuHandler>();
    if (visible && manager && !(manager->modal && manager->modalWindow == this)) manager->SetModal(true, this);
}

void Trald_DrillWugon::Update(Tzor_MenuHandler& manager) { Tzor_Form::Update(manager); }

// Rows are 21 apart but only 16 high, and the gap of 5 belongs to none. With top 85 and scroll 3,
// y 210 falls in row 2, which spans 207 to 222, and gives entry 5.
int32_t Trald_DrillWugon::RowAt(int32_t x, int32_t y) const {
    if (x < left + 10 || x > left + 282) return -1;
    for (int32_t row = 0; row < visibleRows; ++row) {
        const int32_t rowTop = top + 80 + 21 * row;
        if (y >= rowTop && y < rowTop + 16) {
            const int32_t entry = scroll + row;
            return entry < count ? entry : -1;
        }
    }
    return -1;
}

void Trald_DrillWugon::MouseDown(uint8_t, int32_t x, int32_t y) {
    // The selection is dropped before any test, so a refused press or a press beside the rows
    // leaves no entry selected.
    selected = -1;
    if (auto* scene = find<Tzor_SceneCtrl>(); scene && scene->sceneKind == 2) return Note("战斗中不得执行本指令"_gbk);
    if (auto* role = find<Tzor_Role>(); role && role->statuses[9] > 30) return Note("昏迷中......"_gbk);
    const int32_t entry = RowAt(x, y);
    if (entry < 0) return;
    ChooseEntry(entry);
}

// Keeps the sum of the remaining and the given points equal to the pool. Clearing the entry makes
// a second call for it add nothing.
void Trald_DrillWugon::ReturnPoints(int32_t entry) {
    drill::DistributionEntry& e = given[static_cast<size_t>(entry)];
    remaining += e.points;
    e = {};
}

void Trald_DrillWugon::ChooseEntry(int32_t entry) {
    // The distribution table holds 50 entries, one per martial-art slot the list can show.
    if (entry < 0 || entry >= count || entry >= static_cast<int32_t>(given.size())) return;
    selected = entry;
    const int32_t art = arts[static_cast<size_t>(entry)];
    const auto* role = find<Tzor_Role>();
    // This refusal comes before ReturnPoints, so points given earlier are not disturbed.
    if (role && role->Attr(37) == 1 && drill::IsCastrationArt(art)) return Note("自宫者不能再自修此武功"_gbk);
    largestAllowed = 0;
    // The entry's own points go back before the limit is worked out, so a choice can be changed.
    // With a pool of 100 and 60 given here, 40 remain; choosing the entry again offers up to 100,
    // as far as the caps allow.
    ReturnPoints(entry);
    if (remaining <= 0) return Note("已无剩余点数！"_gbk);
    const auto* kf = find<TQuen_KFManager>();
    // Without the art manager the level from the list stands in for the learnt level.
    const int32_t learnt = kf ? kf->GetOwnArtLevel(art) : levels[static_cast<size_t>(entry)];
    const int64_t largest = drill::LargestAllowed(caps, type, art, levels[static_cast<size_t>(entry)], learnt,
                                                  proficiencies[static_cast<size_t>(entry)], remaining);
    if (largest < 0) return Note("该武功等级已达上限.."_gbk);
    largestAllowed = largest;
    const drill::DistributionType* t = drill::DistributionTypeOf(type);
    auto* input = find<Tzor_TextInputForm>();
    if (!t || !input) return;
    // The window hides while the number dialog is up; TakeNumber shows it again on every path.
    SetVisible(false);
    if (input->editor) input->editor->SetMaxLength(t->editorDigits);
    const std::string prompt = (type == 0 ? "    请输入武技值    可输入点数:0.."_gbk : "    请输入熟练度    可输入点数:0.."_gbk) +
                               std::to_string(largestAllowed);
    // The callback looks the window up instead of capturing it, since the window may be gone when
    // the answer arrives.
    input->AskNumber(prompt, 0, [](bool ok, int32_t n) {
        if (auto* w = find<Trald_DrillWugon>()) w->TakeNumber(ok, n);
    });
}

void Trald_DrillWugon::TakeNumber(bool ok, int32_t n) {
    // The dialog is shared, so the digit limit set in ChooseEntry is set to 16 here, before any
    // early return.
    if (auto* input = find<Tzor_TextInputForm>(); input && input->editor) input->editor->SetMaxLength(16);
    if (selected < 0 || selected >= count || selected >= static_cast<int32_t>(given.size())) {
        SetVisible(true);
        return;
    }
    // Cancelling counts as a wrong number. The entry was already emptied when it was chosen, so it
    // ends with no points rather than with its former ones.
    if (!ok || n < 1 || n > largestAllowed) {
        Note("请输入正确数量"_gbk);
        ReturnPoints(selected);
    } else {
        given[static_cast<size_t>(selected)] = {static_cast<uint16_t>(arts[static_cast<size_t>(selected)]), n};
        remaining -= n;
    }
    SetVisible(true);
}

void Trald_DrillWugon::Confirm() {
    const std::string message = drill::BuildDistribution(type, given);
    // With nothing to send the button has no effect and the window stays open.
    if (message.empty()) return;
    if (remaining > 0) {
        if (auto* ask = find<Tzor_OKCancelForm>()) {
            SetVisible(false);
            // The finished message travels through the dialog as its key and comes back to Finish,
            // so what is sent is what was built before the question.
            ask->AskWithKey(message, type == 0 ? "确定要放弃剩余武技值？"_gbk : "确定要放弃剩余熟练度？"_gbk,
                            [](bool ok, const std::string& key) {
                                if (auto* w = find<Trald_DrillWugon>()) w->Finish(ok, key);
                            });
            return;
        }
    }
    Finish(true, message);
}

void Trald_DrillWugon::Finish(bool ok, const std::string& message) {
    SetVisible(true);
    if (!ok) return;
    // The battle test is made again at this point because a battle may have begun while the window
    // or the question was open; the points are then not sent.
    if (TheBattleServices().InBattle()) {
        Note("战斗中不能使用"_gbk);
        return CloseInstance();
    }
    if (const drill::DistributionType* t = drill::DistributionTypeOf(type))
        Note(platform::Utf8ToGbk(t->confirmation));
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(message);
    CloseInstance();
}

void Trald_DrillWugon::ScrollBy(int32_t delta) {
    // The first row shown stops where the last nine arts fill the list: 14 arts allow 0 to 5, and
    // fewer than ten allow only 0.
    scroll = std::clamp(scroll + delta, 0, std::max(0, count - RowsShown));
    PlaceThumb();
}

void Trald_DrillWugon::ThumbMoved() {
    // With no more than nine arts there is nothing to scroll, and a thumb without travel has no
    // row to stand for.
    if (count <= RowsShown || thumb->maxPos <= thumb->minPos) return;
    scroll = std::clamp(thumb->RowAtTop(count, RowsShown), 0, count - RowsShown);
}

void Trald_DrillWugon::PlaceThumb() {
    if (thumb) thumb->top = thumb->TopForRow(scroll, count, RowsShown);
}
