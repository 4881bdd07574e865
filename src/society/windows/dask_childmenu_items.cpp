// The item pages of the child window: equipment (3), sale (4), deposit (5) and withdrawal (6).
#include <algorithm>

#include "account/zor_textinput.h"
#include "artwin/fyx_faceoffform.h"
#include "artwin/mirv_cutbbinfoform.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "society/windows/dask_childmenu.h"
#include "hud/hud_button.h"
#include "hud/zor_commandform.h"
#include "itemwin/dask_grid.h"
#include "net/msgsender.h"
#include "player/item_guards.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_edit.h"
#include "ui/zor_scroll.h"
#include "world/children/child_manager.h"
#include "world/children/child_route.h"
#include "world/zor_scene.h"

namespace {

constexpr uint16_t FaceChangeItem = 40759;
// Also the base for the five items after it: EquipClicked subtracts it, so 58012 gives 1 and 58016
// gives 5.
constexpr uint16_t ChildItemRequestItem = 58011;

void ChildNotice(const std::string& text, uint8_t colour = 0) { notices::Notice(text, colour); }

void SendChild(uint8_t sub, std::string_view payload) {
    if (auto* s = find<Tzor_MsgSender>()) s->SendChildCommand(sub, payload);
}

// One entry takes five bytes: item, value, uses. Equipping and unequipping add a position byte
// behind it, while sale and transfer string entries together, so a change here alters all of those
// messages.
void PutEntry(std::string& m, uint16_t item, uint16_t value, uint8_t uses) {
    bytes::PutU16(m, item);
    bytes::PutU16(m, value);
    bytes::PutU8(m, uses);
}

// Refusals other than load and space pass without a notice.
void RefusalNotice(childmenu::Refusal r) {
    if (r == childmenu::Refusal::Load) ChildNotice("负重不足"_gbk);
    else if (r == childmenu::Refusal::Space) ChildNotice("空间不足"_gbk);
}

// Stacks of the bag with this item and uses byte that are free to hand over.
int32_t CountFreeStacks(uint16_t item, uint8_t uses) {
    const auto* role = find<Tzor_Role>();
    if (!role) return 0;
    int32_t n = 0;
    // Pages are numbered from 1. A slot must have code 0, except that page 3 also accepts code 4.
    for (int32_t p = 1; p <= 4; ++p) {
        const BagPage& page = role->Page(p);
        for (const InventorySlot& s : page.slots)
            if (s.item == item && s.uses == uses && (s.Code() == 0 || (p == 3 && s.Code() == 4))) ++n;
    }
    return n;
}

// The input form is shared with other questions. AskCount shortens it to three characters, and
// both count answers set it back to 16 before anything else, so that every way out of them
// restores it.
void SetPromptLength(int32_t n) {
    if (auto* input = find<Tzor_TextInputForm>(); input && input->editor) input->editor->SetMaxLength(n);
}

void ScrollBarOf(TDask_Grid& g, int32_t barX, int32_t barLeftInGrid) {
    // The bar and its buttons stand at fixed offsets from the list's right edge.
    const int32_t bx = barLeftInGrid;
    g.SetUpScrollBar(UiRect{bx, 0, 27, 168}, "scr001", UiRect{bx + 5, 4, 18, 20}, "scr002", UiRect{bx + 5, 144, 18, 20},
                     "scr003", UiRect{bx + 1, 27, 24, 20}, 240, 4);
    if (g.ScrollBar) {
        g.ScrollBar->SetBackgroundPicture("vscrBG1");
        g.ScrollBar->trackWidth = 26;
        g.ScrollBar->heldPictureHeight = 113;
    }
    (void)barX;
}

}  // namespace

// Builds the grids for the current page and hangs the page's work on their right clicks. The
// handlers skip item 0, an empty cell, and otherwise call the click method for that side.
void TDask_ChildMenu::MakeItemPage() {
    auto grid = [this](int32_t x, int32_t y, int32_t w, int32_t h) {
        auto* g = new TDask_Grid(this);
        g->SetBounds(x, y, w, h);
        g->visible = g->enabled = true;
        return g;
    };
    scrollTrackPicture = Painter().FindPic("itmscrl");
    switch (page) {
        case EquipPage: {
            leftGrid = grid(76, 159, 202, 185);
            leftGrid->SetupForChild();
            leftGrid->DragLocked = true;
            // These places are listed by slot index, not by position number; SlotPositions
            // translates between the two.
            static constexpr std::array<std::pair<int32_t, int32_t>, 8> at = {
                {{318, 126}, {367, 129}, {375, 217}, {321, 246}, {323, 185}, {395, 174}, {394, 257}, {388, 297}}};
            for (size_t s = 0; s < slotGrids.size(); ++s) {
                TDask_Grid* g = grid(at[s].first, at[s].second, 36, 36);
                g->Setup(1, 1, 0, static_cast<uint8_t>(10 + s));
                g->DragLocked = true;
                g->OnCellRightClick = [this](uint16_t item, uint16_t value, uint8_t uses, uint8_t, uint16_t, const std::string&) {
                    if (item != 0) UnequipClicked(item, value, uses);
                    return false;
                };
                slotGrids[s] = g;
            }
            leftGrid->OnCellRightClick = [this](uint16_t item, uint16_t value, uint8_t uses, uint8_t, uint16_t cell, const std::string&) {
                if (item != 0) EquipClicked(item, value, uses, cell);
                return false;
            };
            if (const auto* kids = find<TDask_ChildManager>()) {
                for (size_t s = 0; s < slotGrids.size(); ++s) {
                    // The manager stores worn items by position, counted from 1, so the slot index
                    // is turned into a position and lowered by one. A worn item of 0 leaves its
                    // slot empty.
                    const ChildWornItem& e = kids->equipment[static_cast<size_t>(childmenu::SlotPositions[s] - 1)];
                    if (e.item != 0) slotGrids[s]->AddItem(1, e.item, static_cast<uint16_t>(e.value), e.uses, 0);
                }
            }
            return;
        }
        case SalePage: {
            leftGrid = grid(30, 120, 202, 185);
            leftGrid->SetPicture("market03");
            leftGrid->SetupForChild();
            rightGrid = grid(330, 120, 85, 164);
            rightGrid->SetPicture("advskl02");
            rightGrid->Setup(4, 2, 1, 2);
            ScrollBarOf(*rightGrid, 415, 85);
            // Dragging is not locked on this page, so the check made in SellClicked is needed here
            // too; otherwise a restricted item could be dragged into the sale list.
            rightGrid->OnDropIn = [this](uint16_t item, uint16_t, uint8_t, uint8_t, uint16_t, const std::string&) {
                if (!IsRestricted(item)) return true;
                ChildNotice("此物品不可存放"_gbk);
                return false;
            };
            // Dropping onto an occupied cell is refused, so a listed item is not swapped out by a
            // drag.
            rightGrid->OnDropReplace = [](uint16_t, uint16_t, uint8_t, uint8_t, uint16_t, const std::string&) { return false; };
            leftGrid->OnCellRightClick = [this](uint16_t item, uint16_t value, uint8_t uses, uint8_t, uint16_t cell, const std::string&) {
                if (item != 0) SellClicked(item, value, uses, cell);
                return false;
            };
            rightGrid->OnCellRightClick = [this](uint16_t item, uint16_t value, uint8_t uses, uint8_t, uint16_t cell, const std::string&) {
                if (item != 0) UnsellClicked(item, value, uses, cell);
                return false;
            };
            confirmButton = MakeHudButton(this, 160, 310, 56, 30, "Buy002", [this] { ConfirmSale(); });
            secondButton = MakeHudButton(this, 290, 310, 56, 30, "Buy003", [this] { ResetTransferList(); });
            return;
        }
        case DepositPage:
        case WithdrawPage: {
            leftGrid = grid(77, 121, 202, 185);
            // The left grid is the source: the player's own bag for a deposit, the child's items
            // for a withdrawal. The right grid collects what is to be moved in both cases.
            if (page == DepositPage) leftGrid->Setup(0, 0, 0, 1);
            else leftGrid->SetupForChild();
            leftGrid->DragLocked = true;
            rightGrid = grid(330, 121, 202, 185);
            rightGrid->Setup(4, 5, 1, 2);
            rightGrid->DragLocked = true;
            ScrollBarOf(*rightGrid, 538, 208);
            leftGrid->OnCellRightClick = [this](uint16_t item, uint16_t value, uint8_t uses, uint8_t, uint16_t cell, const std::string&) {
                if (item != 0) TransferClicked(item, value, uses, cell);
                return false;
            };
            rightGrid->OnCellRightClick = [this](uint16_t item, uint16_t value, uint8_t uses, uint8_t, uint16_t cell, const std::string&) {
                if (item != 0) ReturnClicked(item, value, uses, cell);
                return false;
            };
            confirmButton = MakeHudButton(this, 170, 332, 74, 32, "pad020", [this] { ConfirmTransfer(); });
            secondButton = MakeHudButton(this, 377, 332, 74, 32, "pad021", [this] { ResetTransferList(); });
            return;
        }
        default: return;
    }
}

void TDask_ChildMenu::DrawItemPage() {
    UiPainter& paint = Painter();
    auto big = [&](int32_t x, int32_t y, uint16_t colour, const std::string& text) {
        paint.DrawText(2, left + x, top + y, 0, colour, 0, 300, 26, text, true);
    };
    switch (page) {
        case EquipPage:
            ChildMenuText(left + 105, top + 345, 0xFFE0, "(请按滑鼠右键装备)"_gbk);
            // The number shown beside a slot is its position, which differs from the loop index.
            for (size_t s = 0; s < slotGrids.size(); ++s)
                if (slotGrids[s])
                    ChildMenuText(slotGrids[s]->left - 10, slotGrids[s]->top, 0xFFFF,
                                  std::to_string(childmenu::SlotPositions[s]));
            return;
        case SalePage:
            paint.DrawPic(scrollTrackPicture, left + 415, top + 120, true);
            big(200, 35, 0x07FF, KidsMenuLabel(2));
            ChildMenuText(left + 354, top + 100, 0xFFFF, "欲卖物品"_gbk);
            return;
        case DepositPage:
        case WithdrawPage: {
            paint.DrawPic(scrollTrackPicture, left + 282, top + 120, true);
            paint.DrawPic(scrollTrackPicture, left + 538, top + 120, true);
            const bool deposit = page == DepositPage;
            // The two pages share one layout with the sides exchanged: the player stands left and
            // the child right for a deposit, the reverse for a withdrawal.
            big(265, 43, deposit ? 0x0015 : 0xA815, KidsMenuLabel(deposit ? 4 : 10));
            big(123, 75, deposit ? 0x001F : 0xF81F, deposit ? "本身物品"_gbk : "小孩物品"_gbk);
            big(407, 75, deposit ? 0x001F : 0xF81F, deposit ? "小孩"_gbk : "本身"_gbk);
            return;
        }
        default: return;
    }
}

bool TDask_ChildMenu::IsRestricted(uint16_t item) const {
    const auto& test = TheChildMenuHooks().isRestricted;
    // Without the hook no item counts as restricted.
    return test && test(item);
}

bool TDask_ChildMenu::WithinEquipClock() const {
    // Equipping and unequipping share this clock, so a request of one kind also holds back the
    // other. requestMade is needed because the time means nothing before the first request.
    return requestMade && FrameTick - lastRequestTime < EquipClockMs;
}

// ---- equipment ----

void TDask_ChildMenu::EquipClicked(uint16_t item, uint16_t value, uint8_t uses, int32_t cell) {
    // A wearable item is only requested here. The grids stay as they are until EquipConfirmed
    // brings the answer.
    if (WithinEquipClock()) return;
    auto* kids = find<TDask_ChildManager>();
    if (item == FaceChangeItem) {
        if (kids && kids->ownChild)
            TRald_FaceOffForm::OpenInstance(kids->ownChild->GetFace(), kids->ownChild->GetFigure(), 2);
        Close();
        return;
    }
    // Items without a position from 1 to 9 skip this block and are compared with the special items
    // below.
    if (const int32_t position = ChildItemPosition(item); position >= 1 && position <= 9) {
        std::string m;
        PutEntry(m, item, value, uses);
        bytes::PutU8(m, static_cast<uint8_t>(position));
        SendChild(10, m);
        // The mark is set on the manager's local record at once, before the answer. The sale uses
        // 16 in the same place.
        if (kids) kids->SetItemMark(item, static_cast<int16_t>(value), 18, uses);
        lastRequestTime = FrameTick;
        requestMade = true;
        // The tab is stored counted from 1, so that 0 can mean that no click is pending. The cell
        // is clamped to fit its byte.
        pendingEquipTab = static_cast<uint8_t>(leftGrid ? leftGrid->CurrentTab() + 1 : 0);
        pendingEquipCell = static_cast<uint8_t>(std::clamp(cell, 0, 255));
    }
    if (item == ChildItemRequestItem) {
        // The window closes first; what follows uses parameters and local pointers, not the
        // window's own fields. The item is then taken from the local stock without waiting for a
        // reply.
        Close();
        if (auto* s = find<Tzor_MsgSender>()) s->SendChildItemRequest(std::string{1, 0, static_cast<char>(uses)});
        if (kids) kids->TakeItem(1, item, uses, static_cast<int16_t>(value));
    } else if (item >= 58012 && item <= 58016) {
        // The uses byte is left with the command panel, since the form opened below receives only
        // the item's offset.
        if (auto* panel = find<Tzor_CommandForm>()) panel->pendingItemUses = uses;
        Close();
        Tmirv_CutBBInfoForm::OpenInstance(item - ChildItemRequestItem, Tmirv_CutBBInfoForm::ChildMenu);
    }
}

void TDask_ChildMenu::UnequipClicked(uint16_t item, uint16_t value, uint8_t uses) {
    if (WithinEquipClock()) return;
    const auto* kids = find<TDask_ChildManager>();
    // A worn item that comes off has to fit among the carried ones, so load and slots are tested
    // before the request is sent. Without a manager both amounts count as 0.
    const int32_t weight = kids ? kids->TotalItemWeight() : 0;
    const int32_t used = kids ? kids->CountUsedSlots() : 0;
    const childmenu::Refusal r = childmenu::UnequipRefusal(Capacity(), weight, ChildItemWeight(item), used);
    if (r != childmenu::Refusal::None) return RefusalNotice(r);
    const int32_t position = ChildItemPosition(item);
    if (position < 1 || position > 9) return;
    std::string m;
    PutEntry(m, item, value, uses);
    bytes::PutU8(m, static_cast<uint8_t>(position));
    SendChild(11, m);
    // The slot keeps its item until UnequipConfirmed arrives; this just starts the shared clock.
    lastRequestTime = FrameTick;
    requestMade = true;
}

void TDask_ChildMenu::EquipConfirmed(uint16_t item, uint16_t value, int32_t p, uint8_t uses) {
    // p counts from 0 and positions from 1, so p = 0 looks up position 1. A position with no slot
    // on the page gives a negative number and is ignored, as is an answer that arrives while
    // another page is open.
    const int32_t slot = childmenu::SlotOfPosition(p + 1);
    if (page != EquipPage || slot < 0 || !leftGrid) return;
    TDask_Grid* g = slotGrids[static_cast<size_t>(slot)];
    // Without a pending click (an answer to another window) the item is found by its kind.
    if (pendingEquipTab != 0) leftGrid->RemoveItem(item, value, uses, pendingEquipTab, pendingEquipCell);
    else leftGrid->RemoveItemsByKind(item, value, uses, 1);
    // The order is a swap: the new item has already left the bag, then the item worn so far goes
    // back into the bag, and last the new one takes the emptied slot.
    if (TDask_Grid::GridCell* c = g ? g->CellAt(0, 0) : nullptr) {
        if (c->Item != 0) {
            // After a click the old item returns to the tab that was clicked; otherwise its kind
            // decides the tab.
            if (pendingEquipTab != 0) leftGrid->PutItem(pendingEquipTab, c->Item, c->Value, c->Uses, 1);
            else leftGrid->AddItemByKind(c->Item, c->Value, c->Uses, 0, 1);
            g->RemoveItem(c->Item, c->Value, c->Uses, 1, 0);
        }
        g->AddItem(1, item, value, uses, 0);
    }
    // Clearing the click keeps a later answer, meant for another window, from using this tab and
    // cell.
    pendingEquipTab = 0;
    pendingEquipCell = 0;
}

void TDask_ChildMenu::UnequipConfirmed(int32_t p) {
    const int32_t slot = childmenu::SlotOfPosition(p + 1);
    if (page != EquipPage || slot < 0 || !leftGrid) return;
    TDask_Grid* g = slotGrids[static_cast<size_t>(slot)];
    TDask_Grid::GridCell* c = g ? g->CellAt(0, 0) : nullptr;
    if (!c || c->Item == 0) return;
    // A copy is taken because the removal changes the cell that c points to, and the values are
    // still needed to put the item into the bag.
    const TDask_Grid::GridCell was = *c;
    g->RemoveItem(was.Item, was.Value, was.Uses, 1, 0);
    leftGrid->AddItemByKind(was.Item, was.Value, was.Uses, 0, 1);
}

// ---- sale ----

void TDask_ChildMenu::SellClicked(uint16_t item, uint16_t value, uint8_t uses, int32_t cell) {
    // Selling moves the item between the grids and no further; nothing is sent or marked before
    // ConfirmSale, so UnsellClicked and the reset button can undo it.
    if (!leftGrid || !rightGrid) return;
    if (IsRestricted(item)) return ChildNotice("此物品不可存放"_gbk);
    leftGrid->RemoveItem(item, value, uses, leftGrid->CurrentTab() + 1, cell);
    rightGrid->PutItem(1, item, value, uses, 1);
}

void TDask_ChildMenu::UnsellClicked(uint16_t item, uint16_t value, uint8_t uses, int32_t cell) {
    if (!leftGrid || !rightGrid) return;
    rightGrid->RemoveItem(item, value, uses, 1, cell);
    // The item is filed by its kind and need not return to the cell it came from.
    leftGrid->AddItemByKind(item, value, uses, 0, 1);
}

void TDask_ChildMenu::ConfirmSale() {
    auto* kids = find<TDask_ChildManager>();
    std::string entries;
    int32_t count = 0;
    // The loop ends at 255 entries because the count travels in one byte. Empty cells are passed
    // over and do not add to it.
    for (int32_t i = 0; rightGrid && i < rightGrid->CountOf(0) && count < 255; ++i) {
        const TDask_Grid::GridCell* c = rightGrid->CellAt(0, i);
        if (!c || c->Item == 0) continue;
        if (kids) kids->SetItemMark(c->Item, static_cast<int16_t>(c->Value), 16, c->Uses);
        PutEntry(entries, c->Item, c->Value, c->Uses);
        ++count;
    }
    // This must come before the message is built, which begins with the trip's first line. Three
    // items give 2 + 1 + 3 * 5 = 18 bytes. With an empty list no message goes out, yet the trip is
    // stored and its line copied.
    const uint16_t firstLine = StoreChildTrip(TDask_ChildManager::RouteCity());
    if (count > 0) {
        std::string m;
        bytes::PutU16(m, firstLine);
        bytes::PutU8(m, static_cast<uint8_t>(count));
        SendChild(15, m + entries);
    }
    CopyChildTripLine(firstLine);
    Close();
}

// Setting the stage to 0 starts the stored journey from its first line. The line is returned even
// without a manager, since the sale message needs it.
uint16_t StoreChildTrip(int32_t city) {
    const childmenu::SaleRoute route = childmenu::SaleRouteOf(city);
    if (auto* kids = find<TDask_ChildManager>()) {
        kids->journeyLines = {static_cast<int16_t>(route.first), static_cast<int16_t>(route.second),
                              static_cast<int16_t>(route.third)};
        kids->journeyStage = 0;
    }
    return route.first;
}

void CopyChildTripLine(uint16_t firstLine) {
    auto* kids = find<TDask_ChildManager>();
    const auto* routes = find<TChild_Route>();
    if (!kids || !kids->ownChild || !routes || firstLine == 0) return;
    const ChildLineResult line = routes->GetLine(firstLine);
    if (line.Empty()) return;
    const std::string raw = line.Bytes();
    // The copy stops at the shorter of the two lengths, so a long line cannot run past the child's
    // buffer.
    std::copy_n(raw.begin(), std::min(raw.size(), kids->ownChild->routeLine.size()), kids->ownChild->routeLine.begin());
}

// ---- deposit and withdrawal ----

int32_t TDask_ChildMenu::ListedWeight() const {
    int32_t sum = 0;
    // CellAt is not const, hence the cast; the cell is only read. Without a grid the sum is 0.
    for (int32_t i = 0; rightGrid && i < rightGrid->CountOf(0); ++i)
        if (const auto* c = const_cast<TDask_Grid*>(rightGrid)->CellAt(0, i); c && c->Item != 0) sum += ChildItemWeight(c->Item);
    return sum;
}

int32_t TDask_ChildMenu::CountInRight(uint16_t item, uint8_t uses) const {
    int32_t n = 0;
    // Value is not compared, so stacks that differ only there are counted together, as in
    // CountFreeStacks and CountInLeft.
    for (int32_t i = 0; rightGrid && i < rightGrid->CountOf(0); ++i)
        if (const auto* c = const_cast<TDask_Grid*>(rightGrid)->CellAt(0, i); c && c->Item == item && c->Uses == uses) ++n;
    return n;
}

int32_t TDask_ChildMenu::CountInLeft(uint16_t item, uint8_t uses, int32_t tab) const {
    int32_t n = 0;
    for (int32_t t = 0; leftGrid && t < 4; ++t) {
        // The tab counts from 0 here and a negative one means all four, whereas RemoveItem and
        // PutItem are given tabs counted from 1. Passing 2 therefore looks at the third tab.
        if (tab >= 0 && t != tab) continue;
        for (int32_t i = 0; i < leftGrid->CountOf(t); ++i)
            if (const auto* c = const_cast<TDask_Grid*>(leftGrid)->CellAt(t, i); c && c->Item == item && c->Uses == uses) ++n;
    }
    return n;
}

int32_t TDask_ChildMenu::LeftWeight() const {
    int32_t sum = 0;
    // Items already moved to the right are gone from this grid, so on the withdrawal page the sum
    // is what would stay with the child.
    for (int32_t t = 0; leftGrid && t < 4; ++t)
        for (int32_t i = 0; i < leftGrid->CountOf(t); ++i)
            if (const auto* c = const_cast<TDask_Grid*>(leftGrid)->CellAt(t, i); c && c->Item != 0) sum += ChildItemWeight(c->Item);
    return sum;
}

bool TDask_ChildMenu::IsOverweight(int32_t added) const {
    // Listed items have not been sent yet, so their weight is added up afresh at every test and
    // handed over beside baseLoad.
    return childmenu::DepositOverweight(Capacity(), ListedWeight(), baseLoad, added);
}

int32_t TDask_ChildMenu::SlotCapacity() const { return Capacity().slots; }

void TDask_ChildMenu::AskCount(const std::string& prompt, bool forReturn) {
    auto* input = find<Tzor_TextInputForm>();
    if (!input) return;
    // Three characters allow numbers up to 999.
    SetPromptLength(3);
    // The call does not wait for the player; the answer reaches the window through the callback,
    // which looks it up again in case it has closed. Hence the click has to be kept in pending
    // meanwhile.
    input->AskNumber(prompt, 0, [forReturn](bool ok, int32_t n) {
        if (auto* w = find<TDask_ChildMenu>()) {
            if (forReturn) w->ReturnCountEntered(ok, n);
            else w->TransferCountEntered(ok, n);
        }
    });
}

void TDask_ChildMenu::TransferClicked(uint16_t item, uint16_t value, uint8_t uses, int32_t cell) {
    if (!leftGrid || !rightGrid) return;
    // Raised by one because RemoveItem counts tabs from 1.
    const int32_t tab = leftGrid->CurrentTab() + 1;
    const std::string itemName = ChildItemName(item);
    int32_t n = 0;
    if (page == DepositPage) {
        if (RefuseActivatedItem(item, value, uses)) return;
        // The count comes from the bag itself, not from the left grid, so it still includes stacks
        // already moved to the right.
        n = CountFreeStacks(item, uses);
        transferMaximum = n;
        if (n == 1) {
            if (IsRestricted(item)) return ChildNotice("此物品不可存放"_gbk);
            if (IsOverweight(ChildItemWeight(item))) return ChildNotice("负重不足"_gbk);
            if (SlotCapacity() < baseUsedSlots + 1) return ChildNotice("空间不足"_gbk);
            leftGrid->RemoveItem(item, value, uses, tab, cell);
            rightGrid->PutItem(1, item, value, uses, 1);
            return;
        }
        // Those moved stacks are taken off here: with 5 free stacks and 2 already listed, the
        // player may enter up to 3.
        transferMaximum = n - CountInRight(item, uses);
    } else {
        const auto* scene = find<Tzor_SceneCtrl>();
        // Without a scene the number is 0, which is not among the special ones, so the withdrawal
        // ban does not apply.
        const int32_t map = scene ? scene->sceneNumber : 0;
        const bool special = map == 1744 || map == 1755 || (map >= 1706 && map <= 1721);
        if (special && item >= 58404 && item <= 58406) return ChildNotice("特殊场景,不能取出此物品"_gbk);
        n = CountInLeft(item, uses, -1);
        // Bags go one at a time. This sends them down the single-item path below, where removing a
        // bag is checked against the weight the child would still have to carry; the counted path
        // has no such check.
        if ((item == childmenu::LargeBag || item == childmenu::SmallBag) && n > 0) n = 1;
        transferMaximum = n;
        if (n == 1) {
            // For a large bag the other one is the small bag, and for everything else it is the
            // large one. The check gets the counts of both in the third tab.
            const uint16_t other = item == childmenu::LargeBag ? childmenu::SmallBag : childmenu::LargeBag;
            if (childmenu::BagWithdrawalRefused(item, CountInLeft(item, uses, 2), CountInLeft(other, uses, 2), LeftWeight()))
                return ChildNotice("取出后负重将不足,请先取出其它物品"_gbk);
            // A withdrawn item lands on the player, so the player's load and item count decide
            // here. Without a role every figure is 0.
            const auto* role = find<Tzor_Role>();
            const childmenu::Refusal r =
                childmenu::WithdrawalRefusal(role ? role->GetMaxLoad() : 0, role ? role->GetCarriedWeight() : 0,
                                             ChildItemWeight(item), role ? role->CountAllItems() : 0);
            if (r != childmenu::Refusal::None) return RefusalNotice(r);
            leftGrid->RemoveItem(item, value, uses, tab, cell);
            rightGrid->PutItem(1, item, value, uses, 1);
            return;
        }
    }
    // The result stays 0 until TransferCountEntered has really moved something, when it becomes 1.
    promptResult = 0;
    pending = {item, value, uses, tab, cell};
    if (page == DepositPage) {
        if (const auto* kids = find<TDask_ChildManager>()) {
            const int32_t weight = kids->TotalItemWeight();
            // The large bag is looked for first, so it decides if both are carried. With a small
            // bag and 120 in use the notice says 200 - 120 = 80; without a bag none appears.
            if (kids->CountItems(childmenu::LargeBag, childmenu::BagUses) > 0)
                ChildNotice("小孩剩余负重:"_gbk + std::to_string(300 - weight), 2);
            else if (kids->CountItems(childmenu::SmallBag, childmenu::BagUses) > 0)
                ChildNotice("小孩剩余负重:"_gbk + std::to_string(200 - weight), 2);
        }
    }
    const std::string head = page == DepositPage ? "请输入要存放於小孩身上「"_gbk : "请输入要取出「"_gbk;
    AskCount(head + itemName + "」"_gbk + "物品的数量"_gbk + "(1.." + std::to_string(transferMaximum) + ")", false);
}

void TDask_ChildMenu::TransferCountEntered(bool ok, int32_t count) {
    SetPromptLength(16);
    promptResult = 0;
    // The maximum is the one worked out at the click, the same number shown in the prompt.
    if (count < 1 || count > transferMaximum) {
        ChildNotice("请输入正确数量"_gbk);
        return TakeModalBack();
    }
    if (ok && leftGrid && rightGrid) {
        const uint16_t item = pending.item;
        const int32_t weight = ChildItemWeight(item);
        if (page == DepositPage) {
            if (IsRestricted(item)) {
                ChildNotice("此物品不可存放"_gbk);
                return TakeModalBack();
            }
            // The whole amount is weighed at once, so 3 pieces of weight 20 are tested as 60.
            // These tests come before the first move, so a refusal leaves both grids untouched.
            if (IsOverweight(count * weight)) {
                ChildNotice("负重不足"_gbk);
                return TakeModalBack();
            }
            if (childmenu::DepositOutOfSlots(Capacity(), baseUsedSlots, count)) {
                ChildNotice("空间不足"_gbk);
                return TakeModalBack();
            }
        } else if (childmenu::CountedWithdrawalOutOfSlots(baseUsedSlots)) {
            ChildNotice("空间不足"_gbk);
            return TakeModalBack();
        }
        for (int32_t i = 0; i < count; ++i) {
            // The clicked cell identifies one stack, while several may have to go, so -1 is passed
            // in place of a cell.
            leftGrid->RemoveItem(item, pending.value, pending.uses, pending.tab, -1);
            rightGrid->PutItem(1, item, pending.value, pending.uses, 1);
        }
        promptResult = 1;
    }
    TakeModalBack();
}

void TDask_ChildMenu::ReturnClicked(uint16_t item, uint16_t value, uint8_t uses, int32_t cell) {
    if (!leftGrid || !rightGrid) return;
    if (IsRestricted(item)) return ChildNotice("此物品不可存放"_gbk);
    // The limit is what stands in the right list. Load and slots are not tested, as the items go
    // back to the side they came from.
    const int32_t n = CountInRight(item, uses);
    returnMaximum = n;
    if (n == 1) {
        rightGrid->RemoveItem(item, value, uses, 1, cell);
        leftGrid->AddItemByKind(item, value, uses, 0, 1);
        return;
    }
    // The tab is fixed at 1, the one the transfer list uses, and not the tab shown on the left.
    pending = {item, value, uses, 1, cell};
    // The wording is the reverse of TransferClicked: giving back on the withdrawal page means
    // leaving the item with the child.
    const std::string head = page == WithdrawPage ? "请输入要存放於小孩身上「"_gbk : "请输入要取出「"_gbk;
    AskCount(head + ChildItemName(item) + "」"_gbk + "物品的数量"_gbk + "(1.." + std::to_string(n) + ")", true);
}

void TDask_ChildMenu::ReturnCountEntered(bool ok, int32_t count) {
    SetPromptLength(16);
    if (count < 1 || count > returnMaximum) {
        ChildNotice("请输入正确数量"_gbk);
    } else if (ok && leftGrid && rightGrid) {
        // Each turn moves one matching stack back and files it by its kind. Unlike
        // TransferCountEntered, this leaves promptResult alone.
        for (int32_t i = 0; i < count; ++i) {
            rightGrid->RemoveItem(pending.item, pending.value, pending.uses, 1, -1);
            leftGrid->AddItemByKind(pending.item, pending.value, pending.uses, 0, 1);
        }
    }
    TakeModalBack();
}

void TDask_ChildMenu::ConfirmTransfer() {
    std::string entries;
    for (int32_t i = 0; rightGrid && i < rightGrid->CountOf(0); ++i) {
        const TDask_Grid::GridCell* c = rightGrid->CellAt(0, i);
        if (c && c->Item != 0) PutEntry(entries, c->Item, c->Value, c->Uses);
    }
    // The message is the bare row of five-byte entries without a count, so its length tells their
    // number. An empty list sends nothing, but the window closes all the same.
    if (!entries.empty()) SendChild(page == DepositPage ? 8 : 9, entries);
    Close();
}

void TDask_ChildMenu::ResetTransferList() {
    // Serves the second button of the sale, deposit and withdrawal pages. The list goes back to
    // the left grid, nothing is sent and the window stays open.
    if (leftGrid && rightGrid) rightGrid->MoveAllItemsTo(1, *leftGrid);
}
