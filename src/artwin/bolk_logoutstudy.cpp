/*
 * Shows the role's arts as a list in which one can be chosen for offline practice. OpenInstance
 * finds or makes the single window and Open fills four parallel vectors from the role's skill
 * slots. A click goes through EntryAt to CheckArt, which alone decides whether the row stays
 * selected, and Confirm sends that art and closes. Draw paints the frame and the headings, while
 * Update paints the rows, since their colour depends on the pointer.
 */
#include "artwin/bolk_logoutstudy.h"

#include <algorithm>

#include "artwin/drill_rules.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "features/tablegames/bolk_unit.h"
#include "martial/quen_kf_unit.h"
#include "net/netcommon.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"

namespace {

constexpr int32_t LsRowsTop = 67, LsRowsLeft = 10, LsRowsRight = 300;
// The arrows' column and the track, which is placed from the window's corner, not from its client area.
constexpr int32_t LsScrollX = 296;
constexpr int32_t LsTrackX = 305, LsTrackY = 64, LsTrackHeight = 172;

Tzor_Button* LsPictureButton(Tzor_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h, const char* picture,
                           std::function<void()> onClick) {
    auto* b = new Tzor_Button(parent);
    b->SetBounds(x, y, w, h);
    b->picture = Painter().FindPic(picture);
    b->OnClick = std::move(onClick);
    return b;
}

// Returns false so that a check can show its note and fail in one return statement.
bool LsRefuse(const char* utf8) {
    notices::Notice(platform::Utf8ToGbk(utf8));
    return false;
}

}  // namespace

TBolk_LogoutStudy::TBolk_LogoutStudy() {
    SetLeft(230);
    SetTop(85);
    SetWidth(290);
    SetHeight(300);
    SetBorderWidth(8);
    UseFrameStyle2();
    closeButton = LsPictureButton(this, 294, 3, 16, 16, "cls002", [] { CloseInstance(); });
    confirmButton = LsPictureButton(this, 124, 260, 40, 20, "log011", [this] { Confirm(); });
    // The kit's standard column puts the thumb's range 15 below its top and 22 above its end.
    scroll->Layout(LsScrollX, ThumbMin - 15, TBolk_Scroll::TrackStripWidth, ThumbMax + 22 - (ThumbMin - 15));
    // With ThumbMin 56 and ThumbMax 222 the layout call above gives a column that starts at 41 and
    // is 203 high.
    scroll->SetTrackArea(LsTrackX, LsTrackY, TBolk_Scroll::TrackStripWidth, LsTrackHeight);
    scroll->SetPageSize(RowsShown);
}

TBolk_LogoutStudy::~TBolk_LogoutStudy() { forget<TBolk_LogoutStudy>(this); }

// Only a new window is added to the menu handler, but Open runs in both cases, so an already open
// window gets a fresh list and loses its selection.
TBolk_LogoutStudy& TBolk_LogoutStudy::OpenInstance() {
    TBolk_LogoutStudy* w = find<TBolk_LogoutStudy>();
    if (!w) {
        w = &make<TBolk_LogoutStudy>();
        if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(w);
    }
    w->Open();
    return *w;
}

void TBolk_LogoutStudy::CloseInstance() {
    TBolk_LogoutStudy* w = find<TBolk_LogoutStudy>();
    if (!w) return;
    w->names.clear(), w->arts.clear(), w->levels.clear(), w->proficiencies.clear();
    // The window is forgotten before its deletion is queued, so that a lookup in between does not
    // find a window about to be freed.
    forget<TBolk_LogoutStudy>(w);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetModal(false, w);
        manager->RemoveForm(w);
        manager->QueueFree(w);  // the close may come from one of its own buttons
    } else {
        // Without a menu handler nothing can defer the deletion, so it happens at once.
        delete w;
    }
}

// The four vectors are filled together and share one index; entry i of each describes the same
// art, which the drawing and the checks rely on.
void TBolk_LogoutStudy::Open() {
    names.clear(), arts.clear(), levels.clear(), proficiencies.clear();
    selected = -1;
    const auto* kf = find<TQuen_KFManager>();
    if (const auto* role = find<Tzor_Role>())
        for (const SkillSlot& s : role->skills) {
            if (s.skill == 0 || s.skill == 2501) continue;
            // Without the art manager the row shows the art's number in place of its name.
            names.push_back(kf ? kf->GetSkillName(s.skill) : std::to_string(s.skill));
            arts.push_back(s.skill);
            levels.push_back(s.level);
            proficiencies.push_back(s.experience);
        }
    scroll->SetPosition(0);
    // With 12 arts the last scroll position is 3; with 9 or fewer it is 0 and the list does not
    // scroll.
    scroll->SetMaxPosition(std::max(static_cast<int32_t>(arts.size()) - RowsShown, 0));
    SetVisible(true);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(this);
        manager->SetModal(true, this);
    }
}

void TBolk_LogoutStudy::Confirm() {
    if (selected < 0 || selected >= static_cast<int32_t>(arts.size())) return;
    const auto art = static_cast<uint16_t>(arts[static_cast<size_t>(selected)]);
    // The item is used before the choice is sent. A bag without it does not stop the choice.
    if (const int32_t slot = FindBagSlotOfItem(StudyItem); slot >= 0)
        if (auto* role = find<Tzor_Role>()) role->SendUseItem(3, slot, 0);
    // The braces matter: they make a string of the two bytes 49 and 168, where parentheses would
    // make 49 copies of the second.
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::string{char(49), char(168)} + WordToStr(art));
    CloseInstance();
}

// The art's kind picks the route: kind 1 goes by the sect's copy book, kind 2 by its own
// requirements and the rest by CheckOrdinary. Without the art manager the kind counts as 0, and
// CheckOrdinary then refuses without a note.
bool TBolk_LogoutStudy::CheckArt(int32_t art, int32_t level, int32_t) {
    const auto* role = find<Tzor_Role>();
    if (!role) return false;
    if (role->Attr(37) == 1 && drill::IsCastrationArt(art)) return LsRefuse("自宫者不能再自修此武功");
    if (art == 2501) return false;
    const auto* kf = find<TQuen_KFManager>();
    const uint8_t kind = kf ? kf->GetArtKind(art) : 0;
    const drill::RequirementFacts facts = drill::RequirementFactsOf(*role);
    if (kind == 1) {
        // Row 0 means no copy book for the role's sect. The book must cover the art and also be
        // among the role's items.
        const int32_t row = drill::OfflineCopyBookRow(role->GetSect());
        if (row == 0 || !drill::OfflineCopyBookCovers(row, art) ||
            !role->CompareItemCount(drill::CopyBookItem(row), 0, 1))
            return LsRefuse("非自身门派武功");
        if (const drill::Requirement r = drill::Kind1Requirements(facts); !r.Passed())
            return notices::Notice(r.note), false;
        // A cap of 0 means the art has none; otherwise an art already at its cap is refused too.
        if (const int32_t cap = drill::SectArtLevelCap(art); cap != 0 && level >= cap)
            return LsRefuse("武功等级过高，无法再练");
        return true;
    }
    if (kind == 2) {
        const drill::Requirement r = drill::Kind2Requirements(art, facts, 10'000'000);
        if (!r.Passed()) return notices::Notice(r.note), false;
        return true;
    }
    return CheckOrdinary(art, level);
}

// Gathers the art's categories, takes the first one whose basic art the role has begun, and
// measures the art's level against that basic art and against the combat experience.
bool TBolk_LogoutStudy::CheckOrdinary(int32_t art, int32_t level) {
    const auto* kf = find<TQuen_KFManager>();
    const auto* role = find<Tzor_Role>();
    if (!kf || !role) return false;
    std::vector<int32_t> categories;
    // A self-created art (five digits) has the single category of its base.
    if (ArtDigits(art) == 5) {
        if (const uint8_t own = kf->SelfCreatedKind(art); own != 0) categories.push_back(own);
        else return false;
    } else {
        // The attribute is an index into SkillAttrs, so an unknown art or a short table has to be
        // stopped here.
        const int32_t attr = kf->FindSkillAttr(art);
        if (attr < 0 || attr >= static_cast<int32_t>(SkillAttrs.size())) return false;
        for (uint8_t c : SkillAttrs[static_cast<size_t>(attr)].Categories)
            if (c != 0) categories.push_back(c);
    }
    // The first category with any basic level or proficiency wins, not the highest, so the order
    // of the categories decides which basic art is compared below.
    int32_t chosen = 0;
    for (int32_t c : categories) {
        if (c < 1 || c > 15) continue;
        if (role->Attr(drill::BasicLevelAttr(c)) != 0 || role->Attr(drill::BasicProficiencyAttr(c)) != 0) {
            chosen = c;
            break;
        }
    }
    if (chosen == 0) return LsRefuse("无符合的基本武功");
    // Holding this item skips the basic level and combat experience tests, but not the need for a
    // begun basic art.
    if (role->CompareItemCount(40787, 0, 1)) return true;
    // A third of the art's level may not exceed half the basic level: an art at 90 needs a basic
    // level of 60. From level 195 on this test no longer applies.
    if (level < 195 && level / 3.0 > role->Attr(drill::BasicLevelAttr(chosen)) / 2.0) return LsRefuse("基本武功等级不足");
    // At level 100 this asks for 50000 experience. The product is taken in 64 bits so that a high
    // level cannot overflow it.
    if (drill::CombatExperience(*role) < int64_t{level} * level * 5) return LsRefuse("实战经验不足");
    return true;
}

// Rows are 20 high and start 67 below the top. With position 3, a point 110 below the top falls in
// row 2 (107 to 126) and gives entry 5. A row past the last art gives -1.
int32_t TBolk_LogoutStudy::EntryAt(int32_t x, int32_t y) const {
    if (x < left + LsRowsLeft || x > left + LsRowsRight) return -1;
    for (int32_t r = 0; r < RowsShown; ++r) {
        const int32_t rowTop = top + LsRowsTop + RowPitch * r;
        if (y < rowTop || y >= rowTop + RowPitch) continue;
        const int32_t entry = position + r;
        return entry < static_cast<int32_t>(arts.size()) ? entry : -1;
    }
    return -1;
}

void TBolk_LogoutStudy::MouseDown(uint8_t, int32_t x, int32_t y) {
    // The old selection goes first, so a click beside the rows or on an art that fails its check
    // leaves nothing selected and Confirm does nothing.
    selected = -1;
    const int32_t entry = EntryAt(x, y);
    if (entry < 0) return;
    selected = entry;
    const auto i = static_cast<size_t>(entry);
    if (!CheckArt(arts[i], levels[i], proficiencies[i])) selected = -1;
}

void TBolk_LogoutStudy::Draw() {
    UiPainter& p = Painter();
    const int32_t background = p.FindPic("add011");
    p.DrawPicRect(background, left, top, {0, 0, width - 10, height}, true);
    // With a width of 290 the first piece covers columns 0 to 280 and this one puts picture
    // columns 190 to 290 at 230, so the frame reaches 330 and has room for the close button and
    // the scroll column.
    p.DrawPicRect(background, left + width - 60, top, {width - 100, 0, width, height}, true);
    scroll->DrawTrack();
    p.DrawText(2, left + 125, top + 15, 0, 0x07FF, 0, 200, 24, "离线练功"_gbk, true);
    p.DrawText(0, left + 10, top + 48, 0, 0xFFE0, 0, 200, 15, "武功名称"_gbk, true);
    p.DrawText(0, left + 170, top + 48, 0, 0xFFE0, 0, 200, 15, "等级/熟练度"_gbk, true);
    p.DrawText(0, left + 10, top + 250, 0, 0xFFFF, 0, 260, 15, "※请选择一套武功"_gbk, true);
}

void TBolk_LogoutStudy::Update(Tzor_MenuHandler& manager) {
    Tzor_Form::Update(manager);
    if (!visible) return;
    UiPainter& p = Painter();
    const int32_t hovered = EntryAt(manager.pointerX, manager.pointerY);
    for (int32_t r = 0; r < RowsShown; ++r) {
        const int32_t entry = position + r;
        if (entry >= static_cast<int32_t>(arts.size())) break;
        const auto i = static_cast<size_t>(entry);
        // The selected colour wins over the hover colour when the pointer is on the selected row.
        const uint16_t colour = entry == selected ? 0xF800 : entry == hovered ? 0xFE04 : 0xFFFF;
        const int32_t y = top + LsRowsTop + RowPitch * r;
        p.DrawText(0, left + 10, y, 0, colour, 0, 160, 15, names[i], true);
        p.DrawText(0, left + 170, y, 0, colour, 0, 120, 15,
                   std::to_string(levels[i]) + "/" + std::to_string(proficiencies[i]), true);
    }
}
