/*
 * Draws the bag, equipment and belt cells and turns presses on them into actions. ReadSlot fetches
 * the slot from the role again for each draw or press and gives zeros when the role or the slot is
 * out of reach, so item 0 stands for an empty cell throughout. Draw turns that reading into the
 * hidden and picture fields and ends with the shared hover timer, which FireEnter starts and which
 * opens the tooltip some frames later. The bag cell's double click relies on the hidden flag its
 * last Draw left. The role, the windows and the network link are looked up at the moment of use,
 * and a null result skips the step that needed it.
 */
#include "itemwin/item_icons.h"

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "net/netcommon.h"
#include "net/zor_comm.h"
#include "player/item_ranges.h"
#include "itemwin/zor_itemform.h"
#include "itemwin/zor_iteminfoform.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "world/trade_services.h"

namespace {

constexpr uint16_t IcSummonTokens[] = {23045, 23046};
constexpr uint16_t IcMazeMap = 41004;

bool IcIsSummonToken(uint16_t item) { return item == IcSummonTokens[0] || item == IcSummonTokens[1]; }

void IcNotice(const std::string& text, int32_t colour) {
    notices::Notice(text, static_cast<uint8_t>(colour));
}

// Screen position of the cell's top left corner: its origin plus its own left and top. Icons, the
// tooltip and the pointer test on empty equipment cells share this point.
UiPoint IcScreenCorner(const Tzor_GrBasic& cell) {
    const UiPoint o = cell.Origin();
    return {o.x + cell.left, o.y + cell.top};
}

// The summon request: [155][53], item and value low byte first, the uses byte.
void IcQueueSummonRequest(const ItemCellContent& c) {
    if (auto* link = find<Tzor_Commute>())
        link->QueueMessage(std::string("\x9B\x35", 2) + PackWord(c.item) + PackWord(c.value) + std::string(1, char(c.uses)));
    IcNotice("要求召唤询问讯息已送出"_gbk, 2);
}

void IcHideBagWindow() {
    auto* windows = find<Tzor_MenuHandler>();
    auto* bag = find<Tzor_ItemForm>();
    if (windows && bag) windows->QueueHide(bag);
}

// Called from Draw while a bag or equipment cell is dragged, so the pointer icon is handed over
// again on each of those frames.
void IcGiveDraggedIcon(uint16_t item) {
    if (auto* windows = find<Tzor_MenuHandler>()) windows->draggedIcon = item;
}

// Rings of items that share one count in the quick actions: each counts as a single item.
bool IcCountsAsOne(uint16_t item) {
    return InItemRanges({{11179, 11184}, {12180, 12185}, {13104, 13109}, {14094, 14099}, {15118, 15123}, {15901, 15906},
                         {18119, 18124}},
                        item);
}

}  // namespace

// ---- hover and tooltip --------------------------------------------------------------------------------

void ItemCellHover::Enter() {
    // A repeated enter while the rest is still being timed must not restart the clock, or the
    // tooltip would keep moving out of reach.
    if (hovering) return;
    hoverStart = FrameTick;
    hovering = true;
}

void ItemCellHover::Leave() {
    hovering = false;
    if (auto* windows = find<Tzor_MenuHandler>()) windows->OpenPopup(nullptr);
}

void ItemCellHover::ShowTipWhenRested(const Tzor_Image& cell, const ItemCellContent& c) {
    // The delay has to be exceeded: with hoverStart 1000 nothing opens at tick 1400, and the
    // tooltip opens at 1401. A hidden cell keeps its timer running but shows nothing.
    if (cell.hidden || !hovering || FrameTick - hoverStart <= TooltipDelayMs) return;
    // Ends the timing so that later frames don't open the tooltip again; the next FireEnter arms
    // it anew.
    hovering = false;
    const UiPoint at = IcScreenCorner(cell);
    if (auto* tip = find<Tzor_ItemInfoForm>()) tip->ShowItem(c.item, c.value, c.uses, at.x, at.y, -1);
}

// ---- shared helpers ---------------------------------------------------------------------------------------

std::string ItemLinkCode(uint16_t item, uint16_t value, uint8_t uses) {
    // Item 23045 (0x5A05) with value 0 and uses 200 gives the bytes 00 05 5A 00 00 C8. The string
    // holds zero bytes, so it must be passed on with its length and not as a C string.
    return std::string(1, '\0') + PackWord(item) + PackWord(value) + std::string(1, char(uses));
}

bool TryLinkItemIntoChat(uint8_t shift, const ItemCellContent& c) {
    const ItemFormHooks& h = Tzor_ItemForm::Hooks();
    // Needs an item, Ctrl held and a chat line that reports itself active; an unset hook counts as
    // inactive, and the press then goes on as an ordinary one.
    if (c.item == 0 || !(shift & CtrlKey) || !h.chatLineActive || !h.chatLineActive()) return false;
    if (GetSpecialItemClass(c.item) == 3 || InItemRanges({{15901, 15906}, {37186, 37191}, {37309, 37313}}, c.item)) {
        IcNotice("此类物品无法使用此功能"_gbk, 0);
        return true;
    }
    if (h.insertChatLink) h.insertChatLink(ItemLinkCode(c.item, c.value, c.uses));
    // False after a successful link as well, so the caller carries on with the rest of the press.
    return false;
}

std::string EquipSlotName(int32_t slot) {
    static const std::string* const names[] = {&"头盔"_gbk, &"颈"_gbk,   &"衣服"_gbk, &"披风"_gbk, &"左手"_gbk,
                                               &"右手"_gbk, &"护腕"_gbk, &"戒子"_gbk, &"靴子"_gbk};
    // Slots are 1-based and the table 0-based, so slot 1 reads names[0] and slot 9 names[8].
    if (slot < 1 || slot > 9) return {};
    return *names[slot - 1];
}

// ---- bag cell -----------------------------------------------------------------------------------------------

Tzor_ItemForm* Tzor_ItemImage::Window() const { return dynamic_cast<Tzor_ItemForm*>(Parent()); }

int32_t Tzor_ItemImage::Page() const {
    const Tzor_ItemForm* w = Window();
    return w ? w->CurrentPage() : 0;
}

// With first visible row 2 and five columns, the cell with id 3 shows slot 2 * 5 + 3 = 13.
// Scrolling therefore changes the slot under a cell while its id stays the same.
int32_t Tzor_ItemImage::SlotIndex() const {
    const Tzor_ItemForm* w = Window();
    return w ? w->FirstRow(w->CurrentPage()) * Tzor_ItemForm::Columns + id : -1;
}

ItemCellContent Tzor_ItemImage::ReadSlot() const {
    const Tzor_Role* role = find<Tzor_Role>();
    const int32_t page = Page(), slot = SlotIndex();
    // The last rows of a long page reach past the page's slots: those cells show nothing.
    if (!role || page < 1 || page > 4 || slot < 0 || slot >= BagPage::Slots) return {};
    const InventorySlot& s = role->Page(page).slots[static_cast<size_t>(slot)];
    return {s.item, s.value, s.uses, s.state};
}

void Tzor_ItemImage::Draw() {
    const UiPoint at = IcScreenCorner(*this);
    const ItemCellContent c = ReadSlot();
    // Returning here leaves hidden and picture as the last normal draw set them, so the dragged
    // cell still counts as filled while its icon is drawn at the pointer.
    if (dragging) return IcGiveDraggedIcon(c.item);
    hidden = true;
    picture = 0;
    const Tzor_Role* role = find<Tzor_Role>();
    // An item that fails this test is not drawn and the cell stays hidden, which also blocks its
    // tooltip and its double click; shownItem still records it below.
    if (c.item != 0 && role && role->IsSlotTradable(Page(), SlotIndex())) {
        Painter().DrawItemIcon(at.x, at.y, c.item, true);
        hidden = false;
        picture = c.item;
    }
    shownItem = c.item;
    hover.ShowTipWhenRested(*this, c);
}

void Tzor_ItemImage::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_Image::MouseDown(shift, x, y);
    // A press ends the rest, so no tooltip opens over a click or the start of a drag.
    hover.hovering = false;
    if (!Window()) return;
    const ItemCellContent c = ReadSlot();
    Tzor_Role::Host().SetPointerPickedEntry(255);
    if (TryLinkItemIntoChat(shift, c)) return;
    Tzor_Role* role = find<Tzor_Role>();
    if (IcIsSummonToken(c.item) && role) {
        if (role->CanUseSummonToken()) {
            // A token with value 0 and uses 200 takes the other branch, which arms the choice of a
            // recipient; any other combination sends the summon request at once.
            if (c.value != 0 || c.uses != 200) {
                IcQueueSummonRequest(c);
            } else {
                if (const ItemFormHooks& h = Tzor_ItemForm::Hooks(); h.armGiveTarget) h.armGiveTarget(c.item);
                IcNotice("请选择要赠与的对象"_gbk, 2);
            }
        }
        // The window hides for either token branch, and also when the role refuses the token.
        IcHideBagWindow();
    }
    if (c.item == IcMazeMap) {
        if (auto* windows = find<Tzor_MenuHandler>()) windows->mazeMapOpen = true;
        if (const ItemFormHooks& h = Tzor_ItemForm::Hooks(); h.focusMazeMap) h.focusMazeMap();
        IcHideBagWindow();
    }
}

void Tzor_ItemImage::RightMouseDown(uint8_t, int32_t, int32_t) {
    // A right click uses the item: the rest that led to it opens no tooltip.
    hover.hovering = false;
    Tzor_ItemForm* w = Window();
    if (w && w->OnItemRightClick) w->OnItemRightClick(Page(), SlotIndex());
}

void Tzor_ItemImage::DoubleClick() {
    Tzor_Image::DoubleClick();
    Tzor_ItemForm* w = Window();
    if (hidden || !w) return;
    const ItemCellContent c = ReadSlot();
    // Value and uses are stored before the empty check, while item, page and count are stored
    // further down, once the remaining conditions hold.
    w->rememberedValue = static_cast<int16_t>(c.value);
    w->rememberedUses = c.uses;
    if (c.item == 0) return;
    const ItemFormHooks& h = Tzor_ItemForm::Hooks();
    const Tzor_Role* role = find<Tzor_Role>();
    // Quick actions need a visible control panel and a role that has neither a carriage nor a ship
    // id; an unset hook counts as not visible.
    if (!role || !h.controlPanelVisible || !h.controlPanelVisible() || role->carriageId > 0 || role->shipId > 0) return;
    w->rememberedItem = c.item;
    w->rememberedPage = static_cast<uint8_t>(Page());
    const int32_t special = GetSpecialItemClass(c.item);
    // Classes 1 and 2 count entries that match in item, value and uses; other items are counted by
    // item number alone. The result becomes the upper limit offered in the quick actions.
    int32_t count = special == 1 || special == 2 ? role->CountMatchingItems(c.item, c.value, c.uses)
                                                 : role->CountNormalItemSlots(c.item);
    if (IcCountsAsOne(c.item)) count = 1;
    w->rememberedCount = count;
    if (TheTradeServices().QuickActionsOpen()) return;
    const Tzor_ItemTable* table = find<Tzor_ItemTable>();
    const std::string name = table ? table->NameOf(c.item) : std::string();
    // The text carries the name and the permitted range: a count of 3 gives the name followed by
    // "#@#(1..3)".
    TheTradeServices().OpenQuickActions(name + "#@#(1.." + std::to_string(count) + ")");
}

// ---- equipment cell -------------------------------------------------------------------------------------------

ItemCellContent Tzor_EquipImage::ReadSlot() const {
    const Tzor_Role* role = find<Tzor_Role>();
    // The id indexes the equipment array directly, without the shift by one that the name table
    // uses, so element 0 is not read here.
    if (!role || id < 1 || id > 9) return {};
    const EquipmentSlot& s = role->equipment[static_cast<size_t>(id)];
    return {s.item, s.value, s.uses, s.state};
}

void Tzor_EquipImage::Draw() {
    const UiPoint at = IcScreenCorner(*this);
    const ItemCellContent c = ReadSlot();
    hidden = true;
    if (c.item != 0) {
        // Unlike the bag cell, a dragged equipment cell doesn't return early: it hands its icon to
        // the pointer, stays unhidden and has its picture refreshed.
        if (dragging) IcGiveDraggedIcon(c.item);
        else Painter().DrawItemIcon(at.x, at.y, c.item, true);
        hidden = false;
    } else if (const auto* windows = find<Tzor_MenuHandler>();
               windows && UiRect{at.x, at.y, at.x + 40, at.y + 40}.Holds(windows->pointerX, windows->pointerY)) {
        // An empty cell shows its slot name while the pointer is inside its 40 x 40 square. The
        // test uses the pointer position directly and so doesn't depend on the hover timer, which
        // may already have ended.
        Painter().DrawText(0, at.x + 2, at.y + 8, 0, 0xFFFF, 0xF800, 100, 15, EquipSlotName(id), true);
    }
    picture = c.item;
    hover.ShowTipWhenRested(*this, c);
}

void Tzor_EquipImage::DoubleClick() {
    if (Tzor_Role* role = find<Tzor_Role>()) role->UnequipSlot(id);
}

// Same action as the double click: either gesture takes the item off.
void Tzor_EquipImage::RightMouseDown(uint8_t, int32_t, int32_t) {
    if (Tzor_Role* role = find<Tzor_Role>()) role->UnequipSlot(id);
}

void Tzor_EquipImage::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_Image::MouseDown(shift, x, y);
    const ItemCellContent c = ReadSlot();
    if (TryLinkItemIntoChat(shift, c)) return;
    Tzor_Role* role = find<Tzor_Role>();
    if (!IcIsSummonToken(c.item) || !role || !role->CanUseSummonToken()) return;
    // A worn token sends its request when it has a value or exactly one use left; otherwise a
    // notice appears and the bag stays open. There is no recipient choice here, unlike in the bag
    // cell.
    if (c.value != 0 || c.uses == 1) {
        IcQueueSummonRequest(c);
        IcHideBagWindow();
    } else {
        IcNotice("尚未指定召唤对象"_gbk, 0);
    }
}

// ---- belt-bag cell -------------------------------------------------------------------------------------------

ItemCellContent TDask_PocketImage::ReadSlot() const {
    const Tzor_Role* role = find<Tzor_Role>();
    // Belt ids are 0-based, 0 to 6, and index the belt directly.
    if (!role || id < 0 || id > 6) return {};
    const BeltSlot& s = role->belt[static_cast<size_t>(id)];
    return {s.item, s.value, s.uses, s.state};
}

void TDask_PocketImage::Draw() {
    // A dragged belt item shows no picture at all, neither here nor at the pointer.
    if (dragging) return;
    const UiPoint at = IcScreenCorner(*this);
    const ItemCellContent c = ReadSlot();
    hidden = true;
    if (c.item != 0) {
        Painter().DrawItemIcon(at.x, at.y, c.item, true);
        hidden = false;
    }
    picture = c.item;
    hover.ShowTipWhenRested(*this, c);
}

void TDask_PocketImage::DoubleClick() {
    if (Tzor_Role* role = find<Tzor_Role>()) role->TakeFromBelt(id);
}
