/*
 * Builds, fills and draws the own child's window, whose page is fixed at construction and decides
 * its frame, controls and content. Open refuses a second window, then ShowPage copies names, dates
 * and loads out of the child manager and takes focus and modality. Update draws the page on each
 * pass, so texts prepared in ShowPage stay as they were at opening, while values read in the draw
 * methods follow the model. The skills page also moves between three sub-pages with two arrows.
 * The manager, role and item table are looked up at each use and may be absent, which leaves the
 * fields concerned empty or zero.
 */
#include "society/windows/dask_childmenu.h"

#include <algorithm>
#include <cstdio>

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/hud_button.h"
#include "itemwin/dask_grid.h"
#include "player/zor_items.h"
#include "text/consttexts.h"
#include "text/gamedate.h"
#include "ui/form_instance.h"
#include "ui/random_path.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"
#include "world/children/child_manager.h"
#include "player/zor_role.h"

ChildMenuHooks& TheChildMenuHooks() {
    static ChildMenuHooks hooks;
    return hooks;
}

namespace {

struct PageFrame {
    int32_t left, top, width, height;
    const char* background;
    int32_t closeX, closeY;
};

// Status and skills share one frame, so the portrait and name offsets used for both fit either
// page. Pages 7 to 9 take the default.
PageFrame FrameOf(uint8_t page) {
    switch (page) {
        case 1:
        case 2: return {240, 30, 523, 458, "inf007", 435, 67};
        case 3: return {240, 30, 523, 458, "frm004", 435, 67};
        case 4: return {200, 70, 500, 379, "sghost01", 472, 12};
        case 5:
        case 6: return {100, 50, 619, 418, "home15", 560, 56};
        default: return {290, 45, 317, 449, "lote04", 290, 11};
    }
}

// 16-bit 5-6-5 colours: 0xFFE0 has full red and green and no blue.
constexpr uint16_t Yellow = 0xFFE0, White = 0xFFFF;

}  // namespace

// The array order is the index. Out-of-range values are clamped, so -1 gives the first label and
// 12 the last.
const std::string& KidsMenuLabel(int32_t index) {
    static const std::array<const std::string*, 12> labels = {
        &"小孩状况"_gbk, &"装备物品"_gbk, &"贩卖物品"_gbk, &"练习技能"_gbk, &"放置物品"_gbk, &"更改名字"_gbk,
        &"技能列表"_gbk, &"购买物品"_gbk, &"战斗辅助"_gbk, &"保留资源"_gbk, &"取出物品"_gbk, &"更换保姆"_gbk};
    return *labels[static_cast<size_t>(std::clamp(index, 0, 11))];
}

void ChildMenuText(int32_t x, int32_t y, uint16_t colour, const std::string& text) {
    Painter().DrawText(0, x, y, 0, colour, 0, 400, 18, text, true);
}

namespace {

void Text16(int32_t x, int32_t y, uint16_t colour, const std::string& text) { ChildMenuText(x, y, colour, text); }

}  // namespace

std::string ChildItemName(uint16_t item) {
    const auto* t = find<Tzor_ItemTable>();
    return t ? t->NameOf(item) : std::string();
}

int32_t ChildItemWeight(uint16_t item) {
    const auto* t = find<Tzor_ItemTable>();
    return t ? t->WeightOf(item) : 0;
}

// Returns 0 for a missing table or an item whose record index is not positive, so the record is
// read only for a known item.
int32_t ChildItemPosition(uint16_t item) {
    const auto* t = find<Tzor_ItemTable>();
    if (!t || t->GetItemRecordIndex(item) <= 0) return 0;
    return bytes::At(t->GetItemRecord(item), itemrec::Slot);
}

// Only the skills page gets arrows; elsewhere both pointers stay null, hence the null checks where
// they are used.
TDask_ChildMenu::TDask_ChildMenu(uint8_t aPage) : page(aPage) {
    const PageFrame f = FrameOf(aPage);
    SetBounds(f.left, f.top, f.width, f.height);
    background = Painter().FindPic(f.background);
    closeButton = MakeHudButton<Tzor_CloseButton>(this, f.closeX, f.closeY, 16, 16, "cls002", [this] { Close(); });
    switch (aPage) {
        case StatusPage:
        case SkillsPage:
            wanderingPath = std::make_unique<Tzor_RandomPath>();
            wanderingPath->speed = 0.004f;
            wanderingPath->StartAtRandomNode();
            if (aPage == SkillsPage) MakeArrows();
            break;
        case EquipPage:
        case SalePage:
        case DepositPage:
        case WithdrawPage: MakeItemPage(); break;
        case KeepPage:
        case PickPage:
        case OwnFilterPage: MakeFilterPage(); break;
        default: break;
    }
}

// Open and TakeModalBack go by the registered window, so the entry has to go when the window does.
TDask_ChildMenu::~TDask_ChildMenu() { forget<TDask_ChildMenu>(this); }

// Returns null both for an open window and for a page outside 1 to 9, so callers must check the
// result.
TDask_ChildMenu* TDask_ChildMenu::Open(uint8_t aPage) {
    if (find<TDask_ChildMenu>() || aPage < StatusPage || aPage > OwnFilterPage) return nullptr;
    TDask_ChildMenu& w = FormInstance<TDask_ChildMenu>(aPage);
    w.ShowPage();
    return &w;
}

// The close button's own click handler calls this, so the form must outlive the call; closing is
// left for later.
void TDask_ChildMenu::Close() { CloseFormLater(this); }

void TDask_ChildMenu::MakeArrows() {
    leftArrow = MakeHudButton(this, 267, 95, 36, 20, "arr201", [this] { PreviousSubPage(); });
    rightArrow = MakeHudButton(this, 340, 95, 36, 20, "arr202", [this] { NextSubPage(); });
}

// Steps 3 to 2, and 2 or 1 to 1, where the left arrow disappears. The right arrow comes back first
// because any step left makes room on the right.
void TDask_ChildMenu::PreviousSubPage() {
    if (rightArrow) rightArrow->SetVisible(true);
    if (subPage <= 2) {
        if (leftArrow) leftArrow->SetVisible(false);
        subPage = 1;
    } else {
        --subPage;
    }
}

// Mirror of PreviousSubPage: 1 goes to 2, and 2 or 3 goes to 3, where the right arrow disappears.
void TDask_ChildMenu::NextSubPage() {
    if (leftArrow) leftArrow->SetVisible(true);
    if (subPage >= 2) {
        if (rightArrow) rightArrow->SetVisible(false);
        subPage = 3;
    } else {
        ++subPage;
    }
}

childmenu::ChildCapacity TDask_ChildMenu::Capacity() const {
    const auto* kids = find<TDask_ChildManager>();
    if (!kids) return childmenu::CapacityOf(false, false);
    return childmenu::CapacityOf(kids->CountItems(childmenu::LargeBag, childmenu::BagUses) > 0,
                                 kids->CountItems(childmenu::SmallBag, childmenu::BagUses) > 0);
}

// Meant to run once per window: the kept and picked names are appended without clearing, so a
// second call would list them twice.
void TDask_ChildMenu::ShowPage() {
    const auto* kids = find<TDask_ChildManager>();
    const TDask_ChildMan* own = kids ? kids->ownChild : nullptr;
    if (own) {
        portraitPicture = Painter().FindPic(childmenu::PortraitName(own->GetFace()));
        genderText = childmenu::IsGirl(own->GetFace()) ? "女"_gbk : "男"_gbk;
    }
    if (page == StatusPage && kids) {
        const ShownGameDate d = SplitGameDate(static_cast<uint32_t>(kids->birthday));
        // Unsigned, so the remainder that indexes the shichen names cannot be negative.
        const auto ke = static_cast<uint32_t>(kids->birthday);
        // A shichen is 8 ke. A birth 21 ke into the day gives 21 / 8 = 2, the third name, and 21 %
        // 8 = 5 ke. The split year counts from 0, hence the 1 added.
        birthText = "青岚"_gbk + std::to_string(d.year + 1) + "年"_gbk + std::to_string(d.month) + "月"_gbk +
                    std::to_string(d.day) + "日"_gbk + ShichenNames[ke % KePerDay / 8] + "时"_gbk +
                    std::to_string(ke % 8) + "刻"_gbk;
        // Id 0 means no guardian; without that test it would match a parent whose id is also 0. A
        // guardian who is neither parent leaves the text empty.
        if (kids->guardianId != 0 && kids->guardianId == kids->fatherId) guardianText = kids->fatherName;
        else if (kids->guardianId != 0 && kids->guardianId == kids->motherId) guardianText = kids->motherName;
        usedSlotsText = std::to_string(kids->CountUsedSlots());
        weightText = std::to_string(kids->TotalItemWeight()) + "/" + std::to_string(Capacity().shownWeight);
    }
    if (page == SkillsPage && kids) {
        // One index walks both lists, so the pick list must be at least as long as the keep list.
        // Zero entries are skipped, which closes the gaps in the shown names.
        for (size_t n = 0; n < kids->keepList.size(); ++n) {
            if (kids->keepList[n] != 0) keptNames.push_back(ChildItemName(kids->keepList[n]));
            if (kids->pickList[n] != 0) pickNames.push_back(ChildItemName(kids->pickList[n]));
        }
    }
    // The base load is that of the receiving side: the child for a deposit, the player for a
    // withdrawal.
    if (page == DepositPage && kids) {
        baseLoad = kids->TotalItemWeight();
        baseUsedSlots = kids->CountUsedSlots();
    } else if (page == WithdrawPage) {
        if (const auto* role = find<Tzor_Role>()) {
            baseLoad = role->GetCarriedWeight();
            baseUsedSlots = role->CountAllItems();
        }
    }
    if (page == StatusPage || page == SkillsPage) {
        pagePictures[0] = Painter().FindPic("inf003");
        pagePictures[1] = Painter().FindPic("inf006");
    }
    SetVisible(true);
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
    // The window starts on sub-page 1, with nothing to the left.
    if (page == SkillsPage && leftArrow) leftArrow->SetVisible(false);
}

// Does nothing unless this is still the registered child window, so focus and modality cannot go
// to a form that has been replaced.
void TDask_ChildMenu::TakeModalBack() {
    if (find<TDask_ChildMenu>() != this) return;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

// The background goes first, as everything else lies on it. Filter pages get only that here; their
// content needs the pointer position and is drawn by Update.
void TDask_ChildMenu::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background, left, top, true);
    switch (page) {
        case StatusPage: DrawStatus(); break;
        case SkillsPage: DrawSkills(); break;
        case EquipPage:
        case SalePage:
        case DepositPage:
        case WithdrawPage: DrawItemPage(); break;
        default: break;
    }
    if ((page == StatusPage || page == SkillsPage) && wanderingPath) {
        paint.DrawPic(portraitPicture, left + 103, top + 130, true);
        // The path advances one step per draw, before its position is read.
        wanderingPath->Step();
        int32_t px = 0, py = 0;
        wanderingPath->GetPosition(px, py);
        paint.DrawPic(pagePictures[0], left + 86, top + 239, true);
        // The picture holds two 12 by 12 images side by side: phase 0 takes x 0 to 12, any other
        // phase 12 to 24. Subtracting 6 below centres the image on the path point.
        const int32_t half = wanderingPath->phase == 0 ? 0 : 12;
        paint.DrawPicRect(pagePictures[1], left + 86 + px - 6, top + 239 + py - 6, UiRect{half, 0, half + 12, 12}, true);
    }
}

// The children come after the page so that its background does not cover them. The filter page
// receives the pointer relative to the window's corner.
void TDask_ChildMenu::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    if (page >= KeepPage) DrawFilterPage(manager.pointerX - left, manager.pointerY - top);
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

namespace {

// Counts 8 pixels per byte, so a two-byte character takes 16. A 6-byte name in the 130-pixel box
// starts at 72 + (130 - 48) / 2 = 113.
void DrawChildName(int32_t left, int32_t top) {
    const auto* kids = find<TDask_ChildManager>();
    if (!kids || !kids->ownChild) return;
    const std::string& name = kids->ownChild->GetName();
    // Centred under the portrait; a name wider than the box moves left.
    const int32_t x = 72 + (130 - 8 * static_cast<int32_t>(name.size())) / 2;
    Text16(left + x, top + 208, White, name);
}

}  // namespace

// Labels stand 20 pixels apart from y 136, and each value repeats its label's y by hand, so
// reordering labels means moving values too. The value's x depends on the label's width: the
// father's label is 9 bytes, 215 + 72 = 287, and its value starts at 295.
void TDask_ChildMenu::DrawStatus() {
    DrawChildName(left, top);
    static const std::array<const std::string*, 10> labels = {
        &"姓名:"_gbk, &"性别:"_gbk, &"生日:"_gbk, &"父亲名字:"_gbk, &"母亲名字:"_gbk, &"监护人:"_gbk,
        &"身上物品数量:"_gbk, &"负重/负重Max:"_gbk, &"补气的最低值:"_gbk, &"补内力的最低值:"_gbk};
    for (size_t k = 0; k < labels.size(); ++k)
        Text16(left + 215, top + 136 + 20 * static_cast<int32_t>(k), Yellow, *labels[k]);
    const auto* kids = find<TDask_ChildManager>();
    if (!kids) return;
    if (kids->ownChild) Text16(left + 263, top + 136, White, kids->ownChild->GetName());
    Text16(left + 263, top + 156, White, genderText);
    Text16(left + 263, top + 176, White, birthText);
    Text16(left + 295, top + 196, White, kids->fatherName);
    Text16(left + 295, top + 216, White, kids->motherName);
    Text16(left + 279, top + 236, White, guardianText);
    Text16(left + 327, top + 256, White, usedSlotsText);
    Text16(left + 335, top + 276, White, weightText);
    Text16(left + 327, top + 296, White, std::to_string(kids->qiThreshold));
    Text16(left + 343, top + 316, White, std::to_string(kids->innerForceThreshold));
}

// A nonzero all flag replaces the list with one text. Otherwise nine names fill the column down to
// y 316, the tenth starts a second column at the top, and further names are not drawn.
void TDask_ChildMenu::DrawNameColumn(const std::vector<std::string>& list, uint8_t all, const std::string& allText) {
    if (all != 0) return Text16(left + 230, top + 156, White, allText);
    for (size_t i = 0; i < list.size() && i < 10; ++i) {
        if (i < 9) Text16(left + 215, top + 156 + 20 * static_cast<int32_t>(i), White, list[i]);
        else Text16(left + 327, top + 156, White, list[i]);
    }
}

void TDask_ChildMenu::DrawSkills() {
    DrawChildName(left, top);
    const auto* kids = find<TDask_ChildManager>();
    if (!kids) return;
    if (subPage == 1) {
        Text16(left + 215, top + 136, Yellow, "一般技能  等级    熟练度"_gbk);
        static const std::array<const std::string*, 4> skills = {&"伐木"_gbk, &"捕鱼"_gbk, &"采矿"_gbk, &"农夫"_gbk};
        for (size_t r = 0; r < 4; ++r) {
            const int32_t y = top + 156 + 20 * static_cast<int32_t>(r);
            Text16(left + 231, y, Yellow, *skills[r]);
            // Each skill has 6 bytes: the level at byte 1 and the 32-bit proficiency from byte 2.
            // Row 2 covers bytes 12 to 17, with its level at 13. The view points into the model
            // and copies nothing.
            const std::string_view rec(reinterpret_cast<const char*>(kids->ordinarySkills.data()) + 6 * r, 6);
            char line[40];
            // Right-aligned fields keep the digits in columns. A byte has at most 3 digits and a
            // 32-bit value 10, so the line is always 15 characters and fits the buffer.
            std::snprintf(line, sizeof line, "%3s%12s", std::to_string(bytes::At(rec, 1)).c_str(),
                          std::to_string(bytes::GetU32(rec, 2)).c_str());
            Text16(left + 304, y, White, line);
        }
    } else if (subPage == 2) {
        Text16(left + 285, top + 136, Yellow, "保留资源"_gbk);
        DrawNameColumn(keptNames, kids->keepAll, "全部保留"_gbk);
    } else {
        Text16(left + 285, top + 136, Yellow, "设定捡取物品"_gbk);
        DrawNameColumn(pickNames, kids->pickAll, "全部捡取"_gbk);
    }
}
