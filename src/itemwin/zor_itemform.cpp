/*
 * Runs the player's item window: paged bag cells, equipment cells, the belt row and the patch bag
 * button. The form's id doubles as the current bag page, and drawing, scrolling and drops all
 * depend on it. A drag ends in one of three drop handlers, chosen by where it started; they check
 * the target and hand the change to the role, which owns the items. Holding the belt bag switches
 * the background and the places of all controls together. Features that live elsewhere are reached
 * through Hooks, and a hook that is not set is skipped or counts as no.
 */
#include "itemwin/zor_itemform.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "base/global.h"
#include "media/zor_tpu_chin.h"
#include "itemwin/item_icons.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"
#include "player/battle_services.h"
#include "world/zor_gditemmanager.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

struct IfPoint {
    int32_t x, y;
};

// Equipment cells of slots 1, 2, 3, 4, 6, 7, 8, 9 in the layout with the belt bag; the other layout
// lies 35 pixels lower.
constexpr IfPoint IfEquipPlaces[8] = {{322, 94}, {371, 97}, {379, 185}, {325, 214}, {327, 153}, {399, 142}, {398, 225}, {392, 265}};
constexpr int32_t IfLayoutShift = 35;

Tzor_Role* IfRole() { return find<Tzor_Role>(); }

Tzor_Man* IfOwn() {
    auto* men = find<Tzor_ManManager>();
    return men ? men->OwnCharacter() : nullptr;
}

// The own character's map goes first; the scene number stands in while there is no character, and
// 0 when there is neither.
int32_t IfOwnMap() {
    if (const Tzor_Man* own = IfOwn()) return own->mapNumber;
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->sceneNumber : 0;
}

bool IfHolds(uint16_t item) {
    const Tzor_Role* role = IfRole();
    return role && role->CompareItemCount(item, 0, 1);
}

bool IfInBattle() {
    return Tzor_Role::Host().InBattle();
}

template <class F, class... A> void IfCall(const F& f, A&&... a) {
    if (f) f(std::forward<A>(a)...);
}

}  // namespace

ItemFormHooks& Tzor_ItemForm::Hooks() {
    static ItemFormHooks hooks;
    return hooks;
}

Tzor_ItemForm::Tzor_ItemForm() {
    SetBounds(150, 30, 523, 458);
    // This id is the bag page shown, starting at page 1.
    id = 1;
    UiPainter& paint = Painter();
    scrollBar = new Tzor_ScrollBar(this);
    scrollBar->upPressedPicture = paint.FindPic("scr001");
    scrollBar->downPressedPicture = paint.FindPic("scr002");
    scrollBar->thumbPicture = paint.FindPic("scr003");
    scrollBar->lineStep = 1;
    scrollBar->pageStep = 4;
    scrollBar->buttonWidth = 18;
    scrollBar->buttonHeight = 20;
    scrollBar->trackWidth = 10;
    scrollBar->trackLength = 110;
    scrollBar->thumbWidth = 24;
    scrollBar->thumbHeight = 20;
    scrollBar->OnChange = [this] { ScrollChanged(); };
    closeButton = new Tzor_CloseButton(this);
    closeButton->picture = paint.FindPic("cls002");
    closeButton->SetBounds(432, 70, 16, 16);
    closeButton->OnClick = [this] { CloseClicked(); };
    sortButton = new Tzor_Button(this);
    sortButton->picture = paint.FindPic("scr009");
    sortButton->SetCaption("s");
    sortButton->OnClick = [] { IfCall(Hooks().sortBag); };
    const bool simplified = IsSimplifiedChinese(false);
    for (int32_t i = 1; i <= TabPages; ++i) {
        auto* tab = new Tzor_TabButton(this);
        tab->id = i;
        tab->picture = paint.FindPic("tab00" + std::to_string(i) + (simplified ? "s" : ""));
        // SelectPage takes no page argument; it reads this form's id.
        tab->OnClick = [this] { SelectPage(); };
        tabs[static_cast<size_t>(i - 1)] = tab;
    }
    for (int32_t i = 0; i < Columns * Rows; ++i) {
        auto* cell = new Tzor_ItemImage(this);
        // Ids run row by row from 0, the order ArrangeLayout uses to place the cells.
        cell->id = i;
        cell->OnDoubleClick = [this](int32_t cellId) { CellDoubleClicked(cellId); };
        cell->OnDrop = [this](Tzor_Image* c, Tzor_Object* target) { CellDropped(c, target); };
        bagCells[static_cast<size_t>(i)] = cell;
    }
    for (size_t i = 0; i < equipCells.size(); ++i) {
        auto* cell = new Tzor_EquipImage(this);
        // The id is the equipment slot number given to the role, while the array index i picks the
        // place in IfEquipPlaces, so both tables must keep the same order.
        cell->id = EquipSlots[i];
        cell->OnDrop = [this](Tzor_Image* c, Tzor_Object* target) { EquipCellDropped(c, target); };
        equipCells[i] = cell;
    }
    for (size_t k = 0; k < pocketCells.size(); ++k) {
        auto* cell = new TDask_PocketImage(this);
        cell->id = static_cast<int32_t>(k);
        cell->OnDrop = [this](Tzor_Image* c, Tzor_Object* target) { PocketCellDropped(c, target); };
        pocketCells[k] = cell;
    }
    bagButton = new Tzor_Button(this);
    bagButton->picture = paint.FindPic("btn176");
    bagButton->OnClick = [this] { BagButtonClicked(); };
    bagButton->OnEnter = [this] { BagButtonEnter(); };
    bagButton->OnLeave = [this] { BagButtonLeave(); };
    // Has to come after all controls are made, as it places every one of them through its pointer.
    ArrangeLayout(2);
}

Tzor_ItemForm::~Tzor_ItemForm() { forget<Tzor_ItemForm>(this); }

int32_t Tzor_ItemForm::FirstRow(int32_t page) const {
    return page >= 1 && page <= TabPages ? firstRow[static_cast<size_t>(page - 1)] : 0;
}

int32_t Tzor_ItemForm::MaxFirstRow(int32_t page) const {
    return page >= 1 && page <= TabPages ? maxFirstRow[static_cast<size_t>(page - 1)] : 0;
}

void Tzor_ItemForm::Open() {
    // Packing comes before the scroll ranges, which are computed from the page lengths.
    if (Tzor_Role* role = IfRole()) role->PackBagPages();
    RefreshScrollRanges();
    if (auto* windows = find<Tzor_MenuHandler>()) windows->SetFocus(this);
    SetVisible(true);
    ChooseLayout();
    UpdateHeldItemFlag();
    IfCall(Hooks().sumLifeSkillBonuses);
}

void Tzor_ItemForm::ArrangeLayout(int32_t aLayout) {
    // Layout 1 has the belt row; every other value counts as 2, which has none and sits 13 pixels
    // lower.
    layout = static_cast<uint8_t>(aLayout == 1 ? 1 : 2);
    const int32_t shift = layout == 1 ? 0 : 13;
    gridTop = 126 + shift;
    // Tabs are 56 wide but only 50 apart, so neighbours overlap by 6 pixels: tab 1 starts at x 78,
    // tab 2 at 128.
    for (int32_t i = 1; i <= TabPages; ++i) tabs[static_cast<size_t>(i - 1)]->SetBounds(50 * i + 28, gridTop, 56, 20);
    for (int32_t i = 0; i < Columns * Rows; ++i)
        bagCells[static_cast<size_t>(i)]->SetBounds(40 * (i % Columns) + 81, 40 * (i / Columns) + 150 + shift, 36, 36);
    scrollBar->SetBounds(281, 146 + shift, 26, 166);
    sortButton->SetBounds(288, 130 + shift, 12, 12);
    const int32_t equipShift = layout == 1 ? 0 : IfLayoutShift;
    for (size_t i = 0; i < equipCells.size(); ++i)
        equipCells[i]->SetBounds(IfEquipPlaces[i].x, IfEquipPlaces[i].y + equipShift, 36, 36);
    PlaceBeltRow();
}

void Tzor_ItemForm::PlaceBeltRow() {
    // Without the belt bag the pocket cells shrink to an empty rectangle instead of being hidden,
    // and the bag button moves to the place below the grid.
    for (size_t k = 0; k < pocketCells.size(); ++k) {
        if (layout == 1) pocketCells[k]->SetBounds(40 * static_cast<int32_t>(k) + 119, 335, 36, 36);
        else pocketCells[k]->SetBounds(0, 0, 0, 0);
    }
    if (layout == 1) bagButton->SetBounds(410, 337, 36, 36);
    else bagButton->SetBounds(260, 345, 36, 36);
}

void Tzor_ItemForm::ChooseLayout() {
    // One test picks both picture and layout, so the cells match the frames drawn in the
    // background.
    const bool belt = IfHolds(BeltBagItem);
    background = Painter().FindPic(belt ? "Nfrm004" : "frm004");
    ArrangeLayout(belt ? 1 : 2);
}

void Tzor_ItemForm::UpdateHeldItemFlag() {
    const Tzor_Role* role = IfRole();
    specialItemFlag = role && role->CountItemSlots(HeldFlagItem) > 0 ? 1 : 0;
}

void Tzor_ItemForm::RefreshScrollRanges() {
    const int32_t map = IfOwnMap();
    // Pages 3 and 4 are closed on these two maps, so the window falls back to page 1 before the
    // bar is set.
    if ((map == 1750 || map == 1751) && (id == 3 || id == 4)) id = 1;
    if (id < 1 || id > TabPages) id = 1;
    const Tzor_Role* role = IfRole();
    for (int32_t p = 1; p <= TabPages; ++p) {
        const int32_t length = role ? role->Page(p).length : 0;
        const size_t i = static_cast<size_t>(p - 1);
        // Rounds up to whole rows, less one as rows count from 0: a page of exactly Columns slots
        // gives 0, one slot more gives 1, and an empty page's -1 is raised to 0.
        maxFirstRow[i] = std::max((length + Columns - 1) / Columns - 1, 0);
        // Only lowers the remembered row, so each page keeps its scroll position while it still
        // fits.
        firstRow[i] = std::min(firstRow[i], maxFirstRow[i]);
    }
    scrollBar->SetRange(0, MaxFirstRow(id), FirstRow(id));
}

void Tzor_ItemForm::SelectPage() {
    if (id < 1 || id > TabPages) id = 1;
    for (Tzor_TabButton* tab : tabs) tab->SetSelected(tab->id == id);
    RefreshScrollRanges();
    scrollBar->SetRange(0, MaxFirstRow(id), FirstRow(id));
}

void Tzor_ItemForm::ScrollChanged() {
    if (id < 1 || id > TabPages) return;
    firstRow[static_cast<size_t>(id - 1)] = std::clamp(scrollBar->position, 0, MaxFirstRow(id));
}

void Tzor_ItemForm::CellDoubleClicked(int32_t cellId) {
    if (cellId < 0 || cellId >= Columns * Rows) return;
    // Stored as a signed 16-bit number; MayPutOnShortcutBar casts it back, so a large item number
    // survives: 40943 is kept as -24593 and read as 40943 again.
    doubleClickedItem = static_cast<int16_t>(bagCells[static_cast<size_t>(cellId)]->ReadSlot().item);
}

void Tzor_ItemForm::CellDropped(Tzor_Image* cell, Tzor_Object* target) {
    auto* from = dynamic_cast<Tzor_ItemImage*>(cell);
    Tzor_Role* role = IfRole();
    if (!from || !role) return;
    const int32_t page = id, slot = from->SlotIndex();
    if (slot < 0 || slot >= BagPage::Slots) return;
    // Characters and other scene objects under the pointer take nothing; only the bare scene does.
    if (!target) return DropOnScene(slot);
    // The target's type decides the action, and the first match ends the method: equipment, then
    // belt, then shortcut bar. A target that is none of these leaves the item where it is.
    if (auto* equip = dynamic_cast<Tzor_EquipImage*>(target)) return role->EquipFromBag(equip->id, page, slot);
    if (auto* pocket = dynamic_cast<TDask_PocketImage*>(target)) {
        if (IfHolds(BeltBagItem)) role->PutOnBelt(pocket->id, page, slot);
        return;
    }
    // The shortcut bar's cells belong to the control panel, which names their entries.
    const ItemFormHooks& h = Hooks();
    // Without the hook the entry is -1, and a drop on the bar is ignored.
    const int32_t entry = h.shortcutEntryOf ? h.shortcutEntryOf(target) : -1;
    if (entry >= 0 && role->CanPutOnShortcutBar(role->Page(page).slots[static_cast<size_t>(slot)].item))
        role->LinkSlotToShortcutEntry(entry, page, slot);
}

// Relies on CellDropped having checked the role and the slot range; neither is tested again here.
void Tzor_ItemForm::DropOnScene(int32_t slot) {
    if (IfInBattle()) return;
    Tzor_Role& role = *IfRole();
    const Tzor_Man* own = IfOwn();
    const ItemFormHooks& h = Hooks();
    // The conditions are tried in order and only the first that holds gives its notice, so a
    // player in prison sees the prison text even when the ground is full as well.
    const std::string* refusal = nullptr;
    if (h.isPrisonMap && h.isPrisonMap(IfOwnMap())) refusal = &"被关在监狱内的玩家，请维护狱中环境清洁，谢谢合作"_gbk;
    else if (role.carriageId > 0) refusal = &"为维护公共卫生，请勿乱丢东西"_gbk;
    else if (own && own->ship != 0) refusal = &"为维护公共卫生，请勿在船上乱丢东西"_gbk;
    else if (!GroundHasRoom(1)) refusal = &"地上物太多，暂时无法丢弃"_gbk;
    else if (own && h.placeTaken && h.placeTaken(own->x, own->y)) refusal = &"请留口饭给别人吧"_gbk;
    if (refusal) return Tzor_Role::ShowRoleNotice(*refusal);
    const uint16_t item = role.Page(id).slots[static_cast<size_t>(slot)].item;
    // These two items on page 2 stay in the bag without any notice.
    if (id == 2 && (item == 23045 || item == 23046)) return;
    // Taken last, so a drop refused above uses up none of the request quota.
    if (!role.TakeRequestQuota()) return;
    role.DropItem(id, slot);
}

void Tzor_ItemForm::EquipCellDropped(Tzor_Image* cell, Tzor_Object* target) {
    auto* bag = dynamic_cast<Tzor_ItemImage*>(target);
    // Only an empty bag cell, which is hidden, accepts the piece. It serves as a drop area alone:
    // the role is told which equipment slot to clear, not which cell was hit.
    if (!cell || !bag || !bag->hidden) return;
    if (Tzor_Role* role = IfRole()) role->UnequipSlot(cell->id);
}

void Tzor_ItemForm::PocketCellDropped(Tzor_Image* cell, Tzor_Object* target) {
    auto* bag = dynamic_cast<Tzor_ItemImage*>(target);
    // Same rule as for equipment: the bag cell must be empty, and its position is not passed on.
    if (!cell || !bag || !bag->hidden) return;
    if (Tzor_Role* role = IfRole()) role->TakeFromBelt(cell->id);
}

bool Tzor_ItemForm::GroundHasRoom(int32_t n) const {
    const auto* scene = find<Tzor_SceneCtrl>();
    if (!scene) return true;
    const auto* ground = find<Tzor_GdItemManager>();
    // Added in 64 bits so a large n cannot overflow. With 699 items on the ground of a kind 0
    // scene, one more makes 700 and still fits; the next is refused.
    const int64_t after = int64_t(ground ? ground->Count() : 0) + n;
    // The limit is what the ground may hold once the item lies there.
    if (scene->sceneKind == 0) return after <= 700;
    // Scene numbers that are multiples of 100 get the larger limit: 300 allows 360 items, 301
    // allows 80.
    if (scene->sceneKind == 1) return after <= (scene->sceneNumber % 100 == 0 ? 360 : 80);
    return true;
}

// The meaning of the returned number depends on the check asked for, and the order of the tests
// sets which blocker is reported when several apply. 0 means nothing blocks, and is also the
// answer to a check other than 1 or 2.
int32_t Tzor_ItemForm::GetActivityBlocker(int32_t check) const {
    const Tzor_Role* role = IfRole();
    const Tzor_Man* own = IfOwn();
    const ItemFormHooks& h = Hooks();
    if (check == 1) {
        const auto* scene = find<Tzor_SceneCtrl>();
        if (own && own->riding != 0) return 1;
        if (role && role->carriageId > 0) return 2;
        if (role && role->shipId > 0) return 3;
        // A missing scene counts as an unsuitable one.
        if (!scene || (scene->sceneKind != 0 && scene->sceneKind != 1)) return 4;
        return 0;
    }
    if (check == 2) {
        if (h.childOut && h.childOut()) return 1;
        if (h.drivesVehicle && h.drivesVehicle()) return 2;
        if (role && role->HasPetWithPlayer()) return 3;
        if (role && role->currentMercenary != 0) return 4;
        if (role && role->IsCarryingEscortCargo()) return 5;
        if (own && own->companionKind != 0) return 6;
    }
    return 0;
}

void Tzor_ItemForm::PutItemsOnShortcutBar(bool ok, int32_t count) {
    Tzor_Role* role = IfRole();
    if (!ok || count <= 0 || !role) return;
    // The player may type more than was offered; the remembered count is the upper limit.
    count = std::min(count, rememberedCount);
    // Read before any linking, because the same page is put back at the end.
    const int32_t kept = role->ShortcutPageNumber();
    const int32_t page = role->PageOfItem(rememberedItem);
    if (page >= 1 && page <= TabPages) {
        // For class 1 items two slots with the same number can still differ, so on pages 1 and 2
        // value and uses must match the remembered ones too.
        const bool exact = GetSpecialItemClass(rememberedItem) == 1;
        const BagPage& p = role->Page(page);
        int32_t linked = 0;
        // Counts linked slots, not visited ones: asked for 3 with one matching slot busy, the loop
        // goes on to a fourth matching slot.
        for (int32_t i = 0; i < p.length && linked < count; ++i) {
            const InventorySlot& s = p.slots[static_cast<size_t>(i)];
            if (s.item != rememberedItem) continue;
            if (page <= 2 && exact && (s.value != uint16_t(rememberedValue) || s.uses != rememberedUses)) continue;
            const bool free = s.Code() == 0 || (page == 3 && s.state == 4);
            if (!free) continue;
            // A refusal by the bar ends the loop; later slots are not tried.
            if (!role->PutItemOnShortcutBar(page, i)) break;
            ++linked;
        }
    }
    // The links are saved before the page number is set back, since loading follows and reads the
    // kept page.
    role->SaveShortcutPage();
    Tzor_Role::Host().SetShortcutPage(kept);
    role->LoadShortcutPage();
}

bool Tzor_ItemForm::MayPutOnShortcutBar() const {
    const Tzor_Role* role = IfRole();
    return role && role->CanPutOnShortcutBar(static_cast<uint16_t>(doubleClickedItem));
}

void Tzor_ItemForm::BagButtonClicked() {
    if (!IfHolds(PatchBagItem)) return;
    const int32_t map = IfOwnMap();
    if (map == 1744 || map == 1755) return Tzor_Role::ShowRoleNotice("特殊场景不能使用此物品"_gbk);
    IfCall(Hooks().openPatchBagList);
    // The window is queued to hide once the patch bag list has been asked for.
    if (auto* windows = find<Tzor_MenuHandler>()) windows->QueueHide(this);
}

// Only the battle targeting is handled here; outside battle the click handler does nothing.
void Tzor_ItemForm::CloseClicked() {
    if (IfInBattle()) TheBattleServices().ClearTargeting();
}

void Tzor_ItemForm::SetVisible(bool on) {
    Tzor_Form::SetVisible(on);
    // Comes after the base call because it reads the visible flag that call updates; the button
    // shows only while the window does and the patch bag is held.
    bagButton->visible = visible && IfHolds(PatchBagItem);
}

void Tzor_ItemForm::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background, left, top, true);
    IfCall(Hooks().drawBonusTotals, left, top, bagButton->visible, int32_t(layout));
    // A hover value of -1 draws the button's name in a 52 x 19 box, 38 pixels below the button's
    // top and so just under its 36 pixel height.
    if (bagButtonHover == -1) {
        const int32_t x = left + bagButton->left, y = top + bagButton->top + 38;
        paint.FillRect({x, y, x + 52, y + 19}, 0xFFE0);
        paint.DrawText(0, x, y, 0, 0x0841, 0xFFE0, 52, 19, "百纳袋"_gbk, true);
    }
    PlaceBeltRow();
}

void Tzor_ItemForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    const int32_t map = IfOwnMap();
    // Repeated each frame because the character can change maps while the window stays open.
    if ((map == 1750 || map == 1751) && (id == 3 || id == 4)) id = 1;
    Tzor_Form::Update(manager);
}
