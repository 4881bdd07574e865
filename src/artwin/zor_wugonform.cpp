/*
 * Sorts the role's martial arts into lists, shows each non-empty list as a page with a tab, and
 * sends the server the art the player clicks. RebuildSkillLists does the sorting and then runs the
 * Refresh methods, which bring pictures, tabs, arrows and rows into line. Four indexes must be
 * kept apart: a list is a fixed kind of art, a page is a position in PageOrder, a tab counts from
 * FirstTab, and a row counts from the page's RowOffset. Lists, ListCounts and EquippedArts are
 * indexed by list; SelectedRow and RowOffset by page.
 */
#include "artwin/zor_wugonform.h"

#include <algorithm>
#include <initializer_list>

#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "martial/quen_kf_unit.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "player/battle_services.h"

namespace {

// The role's attribute codes of the fifteen arts in use, one per basic-art category.
constexpr int32_t WfEquippedArtCode = 85;
// Slots 0 to 14 read attributes 85 to 99 and match lists 0 to 14.
constexpr int32_t WfCategorySlots = 15;
// The equipment slot of the weapon in hand.
constexpr int32_t WfWeaponSlot = 6;
// Also the fallback of WeaponList when no weapon kind matches.
constexpr int32_t WfBareHandList = 11;

struct WfListLook {
    const char* page;
    const char* tab;
    bool scripted;  // the tab picture has an "s" variant for the simplified display
};

// Indexed by list, in the same order as the names in WfListName; a change to one table needs the
// same change in the other. Entries 0 to 14 stand for categories 1 to 15, so category 3 is entry
// 2.
const WfListLook WfLooks[Tzor_WugonForm::ListTotal] = {
    {"wug001", "wug021", true}, {"wug002", "wug022", true}, {"wug003", "wug023", true}, {"wug004", "wug024", true},
    {"wug005", "wug025", true}, {"wug009", "wug029", true}, {"wug010", "wug030", true}, {"wug011", "wug031", true},
    {"wug012", "wug032", true}, {"wug013", "wug033", true}, {"wug015", "wug035", true}, {"wug006", "wug026", true},
    {"wug007", "wug027", true}, {"wug008", "wug028", true}, {"wug014", "wug034", true}, {"wug009", "wuspec", false},
    {"wug036", "wuonly", false},
};

// The list's name, the hint of its tab.
const std::string& WfListName(int32_t list) {
    // The index is not checked, so callers must pass a valid list; RefreshTabs takes it from
    // PageOrder.
    static const std::string* const Names[Tzor_WugonForm::ListTotal] = {
        &"刀法"_gbk,     &"枪法"_gbk,     &"剑法"_gbk,     &"鞭法"_gbk, &"棍法"_gbk,     &"内功"_gbk,
        &"刺术"_gbk,     &"轻功"_gbk,     &"毒术"_gbk,     &"医术"_gbk, &"阵法"_gbk,     &"搏击格斗"_gbk,
        &"闪躲纵跃"_gbk, &"拆招卸力"_gbk, &"暗器"_gbk,     &"特殊技巧"_gbk, &"绝学"_gbk,
    };
    return *Names[list];
}

bool WfIsUltimate(int32_t art) { return art >= 5500 && art <= 5529; }
bool WfIn(int32_t v, std::initializer_list<int32_t> list) { return std::find(list.begin(), list.end(), v) != list.end(); }

// Empty skill slots hold 0, so a role whose slots are all 0 counts as having no arts, just like a
// null role.
bool WfHasArts(const Tzor_Role* role) {
    return role && std::any_of(role->skills.begin(), role->skills.end(), [](const SkillSlot& s) { return s.skill != 0; });
}

int32_t WfEquippedArt(const Tzor_Role& role, int32_t slot) {
    // Cuts the attribute to 16 bits, the width in which the lists store art numbers, so that the
    // two compare equal.
    return static_cast<int32_t>(static_cast<uint16_t>(role.Attr(WfEquippedArtCode + slot)));
}

void WfShow(Tzor_GrBasic* control, bool on) {
    // Calls SetVisible only on a real change, so repeated refreshes do not disturb a control that
    // is already right. A null control is ignored.
    if (control && control->visible != on) control->SetVisible(on);
}

}  // namespace

// ---- Tzor_WugonTab ----------------------------------------------------------------------------------

void Tzor_WugonTab::Draw() {
    // Runs even without a picture, so a pressed tab does not stay pressed.
    EndPressedFrame();
    if (picture == -1) return;
    const int32_t frame = pressed;
    // Borrows the pressed frame to mark the current tab for this one drawing; the real value is
    // put back afterwards so that click handling does not see it.
    if (current) pressed = 1;
    DrawFrame(true);
    pressed = frame;
}

// ---- Tzor_WugonForm ---------------------------------------------------------------------------------

Tzor_WugonForm::Tzor_WugonForm() {
    SetBounds(150, 30, 523, 458);
    UiPainter& paint = Painter();
    const bool simplified = IsSimplifiedChinese(false);
    for (int32_t l = 0; l < ListTotal; ++l) {
        const WfListLook& look = WfLooks[l];
        pagePictures_[size_t(l)] = paint.FindPic(look.page);
        // On the simplified display "wug021" becomes "wug021s"; the two entries with scripted
        // false keep their name.
        tabPictures_[size_t(l)] = paint.FindPic(std::string(look.tab) + (simplified && look.scripted ? "s" : ""));
    }
    emptyPicture_ = paint.FindPic(simplified ? "frm002s" : "frm002");
    picture = emptyPicture_;

    for (int32_t i = 0; i < TabCount; ++i) {
        auto* tab = new Tzor_WugonTab(this);
        tab->id = i;
        // The tab column starts where the up arrow ends, at y 133, and the down arrow at y 373
        // leaves room for ten tabs of 24 pixels. Changing the number of tabs means moving that
        // arrow.
        tab->SetBounds(92, 133 + 24 * i, 24, 24);
        tab->SetShowHint(true);
        // The index is a place in the tab column, not a list; SelectTab adds FirstTab to get the
        // page.
        tab->OnCardClick = [this](int32_t index) { SelectTab(index); };
        TabButtons[size_t(i)] = tab;
    }
    const int32_t mark = paint.FindPic("wug041");
    for (int32_t r = 0; r < RowCount; ++r) {
        auto* row = new Tzor_WugonLabel(this);
        row->SetAutoSize(false);
        row->SetBounds(300, 180 + 30 * r, 200, 15);
        row->SetBackColor(0);
        row->normalColor = 0x0841;
        row->selectedColor = 0xF800;
        row->SetFontColor(row->normalColor);
        row->rowIndex = r;
        row->maxChars = 16;
        row->markPicture = mark;
        row->OnRowClick = [this](int32_t index) { ClickRow(index); };
        // Asked through a callback, so the answer follows the battle state instead of being fixed
        // when the row is made.
        row->showHintText = [] { return TheBattleServices().InBattle(); };
        Rows[size_t(r)] = row;
    }
    auto button = [this, &paint](const char* name, int32_t x, int32_t y, int32_t w, int32_t h, void (Tzor_WugonForm::*act)()) {
        auto* b = new Tzor_Button(this);
        b->picture = paint.FindPic(name);
        b->SetBounds(x, y, w, h);
        b->OnClick = [this, act] { (this->*act)(); };
        return b;
    };
    tabUpButton = button("arr003", 92, 117, 24, 16, &Tzor_WugonForm::ScrollTabsUp);
    tabDownButton = button("arr004", 92, 373, 24, 16, &Tzor_WugonForm::ScrollTabsDown);
    previousButton = button("arr201", 150, 100, 36, 20, &Tzor_WugonForm::PreviousPage);
    nextButton = button("arr202", 380, 100, 36, 20, &Tzor_WugonForm::NextPage);
    rowUpButton = button("arr005", 408, 150, 12, 12, &Tzor_WugonForm::ScrollRowsUp);
    rowDownButton = button("arr006", 408, 330, 12, 12, &Tzor_WugonForm::ScrollRowsDown);
    closeButton = new Tzor_CloseButton(this);
    closeButton->picture = paint.FindPic("cls002");
    closeButton->SetBounds(432, 70, 16, 16);
    // Closing the panel in a battle also drops the targeting that a hot-key choice may have begun.
    closeButton->OnClick = [] { TheBattleServices().ClearTargeting(); };
    // Everything but the close button starts hidden; RebuildSkillLists shows what the role's arts
    // call for.
    for (Tzor_GrBasic* c : {static_cast<Tzor_GrBasic*>(tabUpButton), static_cast<Tzor_GrBasic*>(tabDownButton),
                            static_cast<Tzor_GrBasic*>(previousButton), static_cast<Tzor_GrBasic*>(nextButton),
                            static_cast<Tzor_GrBasic*>(rowUpButton), static_cast<Tzor_GrBasic*>(rowDownButton)})
        c->SetVisible(false);
    for (auto* t : TabButtons) t->SetVisible(false);
    for (auto* r : Rows) r->SetVisible(false);
    closeButton->SetVisible(true);
}

Tzor_WugonForm::~Tzor_WugonForm() { forget<Tzor_WugonForm>(this); }

void Tzor_WugonForm::Draw() { Painter().DrawPic(picture, left, top, true); }

void Tzor_WugonForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    // Transparent parts of the picture do not claim the pointer for the form.
    if (Painter().IsOpaqueAt(picture, manager.pointerX - left, manager.pointerY - top)) manager.SetUnderPointer(this);
    UpdateChildren(manager);
}

// Slot counts from 0, so slot 0 is the art hinted as Ctrl+F1. The check against ListCounts matters
// because a rebuild resets only the counts and leaves old entries in Lists. A result of 0 means no
// art.
int32_t Tzor_WugonForm::HotKeySkill(int32_t list, int32_t slot) const {
    if (list < 0 || list >= ListTotal || slot < 0 || slot >= ListCounts[size_t(list)]) return 0;
    return Lists[size_t(list)][size_t(slot)];
}

// Gives the list whose arts fit the weapon in hand. An empty hand, an unlisted kind, or a missing
// role or item table gives the bare-hand list.
int32_t Tzor_WugonForm::WeaponList() {
    auto* role = find<Tzor_Role>();
    const auto* items = find<Tzor_ItemTable>();
    if (!role || !items) return WfBareHandList;
    const uint16_t weapon = role->Equipment(WfWeaponSlot).item;
    switch (weapon == 0 ? 0 : items->KindOf(weapon)) {
    case 1: return 0;
    case 2: return 2;
    case 3: return 4;
    case 4: return 1;
    case 5: return 3;
    default: return WfBareHandList;
    }
}

// Maps an ultimate art to the weapon list under which ClickRow releases it. An art in none of the
// sets gives -1, and then no release is sent.
int32_t Tzor_WugonForm::UltimateWeaponList(int32_t art) {
    if (WfIn(art, {5500, 5502, 5504, 5508, 5511, 5513, 5515, 5518, 5523, 5524, 5525, 5527, 5529})) return 11;
    if (WfIn(art, {5501, 5503, 5505, 5512, 5514, 5516, 5526})) return 2;
    if (WfIn(art, {5507, 5517})) return 0;
    if (WfIn(art, {5509, 5519, 5528})) return 3;
    if (WfIn(art, {5510, 5520, 5521})) return 4;
    if (art == 5522) return 1;
    return -1;
}

// The list index is not checked here; the caller's category test keeps it in range.
void Tzor_WugonForm::Append(int32_t list, uint16_t art) {
    uint8_t& n = ListCounts[size_t(list)];
    // A character holds at most fifty arts, so a list never fills; a fuller one keeps its first fifty.
    if (n < ListSize) Lists[size_t(list)][n++] = art;
}

// Returns -1 when there is no page to show, which the callers test before indexing by list.
int32_t Tzor_WugonForm::CurrentList() const {
    return CurrentPage >= 0 && CurrentPage < PageCount ? PageOrder[size_t(CurrentPage)] : -1;
}

// The order matters: lists first, then the pages made from them, then the current page and tab
// window brought into range, and the controls last, because the Refresh methods read all of these.
void Tzor_WugonForm::RebuildSkillLists() {
    ListCounts.fill(0);
    auto* role = find<Tzor_Role>();
    if (!WfHasArts(role)) {
        picture = emptyPicture_;
        PageCount = 0;
        for (Tzor_GrBasic* c : {static_cast<Tzor_GrBasic*>(tabUpButton), static_cast<Tzor_GrBasic*>(tabDownButton),
                                static_cast<Tzor_GrBasic*>(previousButton), static_cast<Tzor_GrBasic*>(nextButton),
                                static_cast<Tzor_GrBasic*>(rowUpButton), static_cast<Tzor_GrBasic*>(rowDownButton)})
            WfShow(c, false);
        for (auto* t : TabButtons) WfShow(t, false);
        for (auto* r : Rows) WfShow(r, false);
        return;
    }

    EquippedArts.fill(0);
    for (int32_t j = 0; j < WfCategorySlots; ++j) {
        const int32_t art = WfEquippedArt(*role, j);
        // An ultimate art occupies an ordinary category slot, so it is moved to the ultimate
        // list's entry and its own category entry stays 0. With two of them the later slot wins
        // here; UltimateMarks below keeps both.
        if (WfIsUltimate(art)) EquippedArts[UltimateList] = static_cast<uint16_t>(art);
        else EquippedArts[size_t(j)] = static_cast<uint16_t>(art);
    }

    const auto* kf = find<TQuen_KFManager>();
    for (const SkillSlot& slot : role->skills) {
        const uint16_t b = slot.skill;
        if (b == 0 || !kf) continue;
        const int32_t at = kf->FindSkillAttr(b);
        if (at < 0) continue;
        // Zero means no category. An art whose index lies beyond SkillAttrs keeps three zeros and
        // joins no category list.
        std::array<uint8_t, 3> categories{};
        if (b >= 10000) {
            // Arts numbered from 10000 are self-created: they go under the kind the manager
            // reports and also under category 14, which is list 13.
            categories = {kf->SelfCreatedKind(b), 14, 0};
        } else if (size_t(at) < SkillAttrs.size()) {
            categories = SkillAttrs[size_t(at)].Categories;
        }
        const uint8_t special = kf->GetSpecialClass(b);
        // An ultimate art appears in its own list and skips the category lists.
        if (kf->GetUltimateFlag(b) == 1) {
            Append(UltimateList, b);
        } else {
            // One art can join up to three lists; categories 3 and 14 put it in lists 2 and 13.
            for (const uint8_t c : categories) {
                if (c < 1 || c > 15) continue;
                // The inner-force page leaves out the arts that the special-skills page carries.
                if (c == 6 && (b == 2203 || b == 4032 || special == 3)) continue;
                Append(c - 1, b);
            }
        }
        // This comes on top of the category lists. Classes 1 and 4 of category 6 therefore show on
        // both pages, while class 3 and the two named arts were left out above. The two conditions
        // must be changed together.
        if (special == 1 || special == 3 || special == 4 || b == 2203 || b == 4032) Append(SpecialList, b);
    }

    PageCount = 0;
    // Pages follow list order and skip empty lists: if only lists 2, 5 and 15 hold arts, PageOrder
    // begins 2, 5, 15 and PageCount is 3.
    for (int32_t l = 0; l < ListTotal; ++l)
        if (ListCounts[size_t(l)] > 0) PageOrder[size_t(PageCount++)] = static_cast<uint8_t>(l);

    // Runs parallel to the ultimate list, one mark per entry, because several ultimate arts can be
    // in use at once and a single SelectedRow number cannot show that.
    UltimateMarks.assign(ListCounts[UltimateList], 0);
    for (int32_t j = 0; j < WfCategorySlots; ++j) {
        const int32_t art = WfEquippedArt(*role, j);
        if (!WfIsUltimate(art)) continue;
        for (size_t e = 0; e < UltimateMarks.size(); ++e)
            if (Lists[UltimateList][e] == art) UltimateMarks[e] = static_cast<uint16_t>(art);
    }

    // CurrentPage is a position, so it is kept across a rebuild only while that position still
    // exists.
    if (CurrentPage >= PageCount || CurrentPage < 0) CurrentPage = 0;
    if (CurrentPage < FirstTab) FirstTab = CurrentPage;
    // Scrolls the tabs just far enough to show the current page: with ten tabs, page 12 moves
    // FirstTab from 0 to 3.
    if (FirstTab < CurrentPage - (TabCount - 1)) FirstTab = CurrentPage - (TabCount - 1);
    // A shrunk page count must not leave tabs past the last page.
    FirstTab = std::clamp(FirstTab, 0, std::max(0, PageCount - TabCount));

    RefreshTabArrows();
    RefreshPageArrows();
    ShowPagePicture();
    // Must come before RefreshTabs, which skips hidden tabs and would leave a newly shown one
    // without its picture and hint.
    for (int32_t i = 0; i < TabCount; ++i) WfShow(TabButtons[size_t(i)], i < PageCount);
    RefreshTabs();
    RefreshSelection();
}

void Tzor_WugonForm::RefreshTabArrows() {
    // When every page has a tab there is nothing to scroll, so both arrows go.
    if (PageCount <= TabCount) {
        WfShow(tabUpButton, false);
        WfShow(tabDownButton, false);
        return;
    }
    WfShow(tabUpButton, FirstTab > 0);
    WfShow(tabDownButton, FirstTab + TabCount < PageCount);
}

void Tzor_WugonForm::RefreshPageArrows() {
    WfShow(previousButton, PageCount > 1 && CurrentPage > 0);
    WfShow(nextButton, PageCount > 1 && CurrentPage < PageCount - 1);
}

void Tzor_WugonForm::ShowPagePicture() {
    const int32_t list = CurrentList();
    picture = list >= 0 ? pagePictures_[size_t(list)] : emptyPicture_;
}

void Tzor_WugonForm::RefreshTabs() {
    for (int32_t i = 0; i < TabCount; ++i) {
        Tzor_WugonTab* tab = TabButtons[size_t(i)];
        // Tabs are reused for different pages as FirstTab moves, so picture, hint and mark are set
        // anew.
        const int32_t page = FirstTab + i;
        if (!tab->visible || page >= PageCount) continue;
        const int32_t list = PageOrder[size_t(page)];
        tab->picture = tabPictures_[size_t(list)];
        tab->SetHint(WfListName(list));
        tab->current = page == CurrentPage;
    }
}

// Finds each page's art in use again from EquippedArts. SelectedRow counts entries from 1, with 0
// for none, so an art at index 2 is stored as 3.
void Tzor_WugonForm::RefreshSelection() {
    SelectedRow.fill(0);
    for (int32_t p = 0; p < PageCount; ++p) {
        const int32_t list = PageOrder[size_t(p)];
        const int32_t count = ListCounts[size_t(list)];
        for (int32_t j = 0; j < count; ++j)
            if (EquippedArts[size_t(list)] != 0 && Lists[size_t(list)][size_t(j)] == EquippedArts[size_t(list)]) {
                SelectedRow[size_t(p)] = static_cast<uint8_t>(j + 1);
                break;
            }
        // An offset that no longer fits returns to the top. For a list shorter than the rows the
        // limit is negative, so the offset becomes 0.
        if (RowOffset[size_t(p)] > count - RowCount) RowOffset[size_t(p)] = 0;
    }
    RefreshTexts();
    RefreshRowArrows();
    RefreshRows();
}

// RowTexts holds only the current page's texts, so this must run before RefreshRows whenever the
// page or the lists change; scrolling can reuse them.
void Tzor_WugonForm::RefreshTexts() {
    const int32_t list = CurrentList();
    const auto* role = find<Tzor_Role>();
    const auto* kf = find<TQuen_KFManager>();
    if (list < 0) return;
    for (int32_t e = 0; e < ListCounts[size_t(list)]; ++e) {
        const uint16_t art = Lists[size_t(list)][size_t(e)];
        std::string text = (kf ? kf->GetSkillName(art, 0) : std::string()) + " ";
        // The lists store only art numbers, so the level is looked up in the role's slots; without
        // a match the text ends after the name.
        if (role)
            for (const SkillSlot& s : role->skills)
                if (s.skill == art) {
                    text += std::to_string(s.level) + "级"_gbk;
                    break;
                }
        RowTexts[size_t(e)] = std::move(text);
    }
}

void Tzor_WugonForm::RefreshRowArrows() {
    const int32_t list = CurrentList();
    const int32_t count = list >= 0 ? ListCounts[size_t(list)] : 0;
    if (count <= RowCount) {
        WfShow(rowUpButton, false);
        WfShow(rowDownButton, false);
        return;
    }
    const int32_t offset = RowOffset[size_t(CurrentPage)];
    WfShow(rowUpButton, offset > 0);
    WfShow(rowDownButton, offset < count - RowCount);
}

void Tzor_WugonForm::RefreshRows() {
    const int32_t list = CurrentList();
    const int32_t count = list >= 0 ? ListCounts[size_t(list)] : 0;
    const int32_t offset = list >= 0 ? RowOffset[size_t(CurrentPage)] : 0;
    // Hot keys are hinted only in battle and only on the page that fits the weapon in hand.
    const bool hotKeys = list >= 0 && TheBattleServices().InBattle() && list == WeaponList();
    for (int32_t r = 0; r < RowCount; ++r) {
        Tzor_WugonLabel* row = Rows[size_t(r)];
        const int32_t e = offset + r;
        WfShow(row, e < count);
        // Rows are reused, so an old hint is cleared before a new one may be set.
        row->SetHint("");
        if (e >= count) {
            row->SetSelected(false);
            continue;
        }
        row->SetCaption(RowTexts[size_t(e)]);
        // The key follows the entry, not the screen row: with offset 2 the top row shows Ctrl+F3.
        if (hotKeys) row->SetHint("Ctrl+F" + std::to_string(e + 1));
        // Special skills always look selected, and ClickRow ignores clicks on them outside its
        // battle notices.
        if (list == SpecialList) row->SetSelected(true);
        else if (list == UltimateList) row->SetSelected(size_t(e) < UltimateMarks.size() && UltimateMarks[size_t(e)] != 0);
        else row->SetSelected(e + 1 == SelectedRow[size_t(CurrentPage)]);
    }
}

// Ignores a page out of range, which lets PreviousPage and NextPage pass their neighbour
// unchecked. FirstTab does not move, so no tab is marked while the page lies outside the tab
// window.
void Tzor_WugonForm::ShowPage(int32_t page) {
    if (page < 0 || page >= PageCount) return;
    CurrentPage = page;
    ShowPagePicture();
    for (Tzor_WugonTab* tab : TabButtons) tab->current = tab->visible && FirstTab + tab->id == CurrentPage;
    RefreshTexts();
    RefreshRowArrows();
    RefreshRows();
}

void Tzor_WugonForm::SelectTab(int32_t index) {
    if (index < 0 || index >= TabCount) return;
    ShowPage(FirstTab + index);
    RefreshPageArrows();
}

void Tzor_WugonForm::PreviousPage() {
    ShowPage(CurrentPage - 1);
    RefreshPageArrows();
}

void Tzor_WugonForm::NextPage() {
    ShowPage(CurrentPage + 1);
    RefreshPageArrows();
}

// Moves only the tab window; the page on display stays the same.
void Tzor_WugonForm::ScrollTabsUp() {
    if (FirstTab <= 0) return;
    --FirstTab;
    RefreshTabs();
    RefreshTabArrows();
}

void Tzor_WugonForm::ScrollTabsDown() {
    if (FirstTab + TabCount >= PageCount) return;
    ++FirstTab;
    RefreshTabs();
    RefreshTabArrows();
}

void Tzor_WugonForm::ScrollRowsUp() {
    const int32_t list = CurrentList();
    if (list < 0 || RowOffset[size_t(CurrentPage)] == 0) return;
    // Each page keeps its own offset, so turning away and back returns to the same rows.
    --RowOffset[size_t(CurrentPage)];
    RefreshRowArrows();
    RefreshRows();
}

void Tzor_WugonForm::ScrollRowsDown() {
    const int32_t list = CurrentList();
    // Stops once the last entry is on the bottom row: with n rows and n + 2 entries the offset
    // ends at 2.
    if (list < 0 || RowOffset[size_t(CurrentPage)] + RowCount >= ListCounts[size_t(list)]) return;
    ++RowOffset[size_t(CurrentPage)];
    RefreshRowArrows();
    RefreshRows();
}

// Art 0 tells the server that nothing is chosen for the list. Without a sender the click changes
// only the display.
void Tzor_WugonForm::Send(int32_t list, int32_t art) {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendSelectMartialArt(static_cast<uint8_t>(list), static_cast<uint16_t>(art));
}

void Tzor_WugonForm::ClickRow(int32_t r) {
    auto* role = find<Tzor_Role>();
    const int32_t list = CurrentList();
    if (!WfHasArts(role) || list < 0 || r < 0 || r >= RowCount) return;
    const int32_t e = RowOffset[size_t(CurrentPage)] + r;
    if (e >= ListCounts[size_t(list)]) return;
    const int32_t art = Lists[size_t(list)][size_t(e)];
    // Battle refusals come before any change to the selection, so a refused click leaves the marks
    // as they were. Kind 9 refuses every art, kind 10 only those barred for the role's sect.
    if (const BattleServices& fight = TheBattleServices(); fight.InBattle()) {
        if (fight.BattleKind() == 9) return notices::Notice("自创武功时不能换武功"_gbk);
        if (fight.BattleKind() == 10 && fight.SkillBarredInSectDuel(art, role->GetSect()))
            return notices::Notice("门派竞技不可用此武功"_gbk);
    }
    if (list == SpecialList) return;
    uint8_t& selected = SelectedRow[size_t(CurrentPage)];
    Tzor_WugonLabel* row = Rows[size_t(r)];
    // A second click on the art in use releases it.
    if (list != UltimateList && selected == e + 1) {
        selected = 0;
        row->SetSelected(false);
        return Send(list, 0);
    }
    // Tests the row's own mark, as several ultimate arts may be marked. The release goes out under
    // the art's weapon list, not under the ultimate list.
    if (list == UltimateList && row->selected) {
        selected = 0;
        row->SetSelected(false);
        if (const int32_t w = UltimateWeaponList(art); w >= 0) Send(w, 0);
        return;
    }
    selected = static_cast<uint8_t>(e + 1);
    // Clears all rows first because the earlier choice may be on any of them. SelectedRow keeps
    // the entry number, so on ordinary pages RefreshRows finds the mark again after scrolling.
    for (Tzor_WugonLabel* other : Rows) other->SetSelected(false);
    row->SetSelected(true);
    Send(list, art);
}
