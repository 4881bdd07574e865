/*
 * Moves items between two grids of one window and turns the second grid into a single request when
 * OK is pressed. Fill has to come first: it sets the mode, builds fresh grids whose callbacks
 * depend on that mode, and takes the stored list from which the free places are worked out. A
 * right click goes through a Pick or Return method, which takes the cell out of one grid and adds
 * it to the other, while a CheckDrop method only answers whether a drop may land. Confirm reads
 * whatever the chosen grid holds at that moment, so the grid itself is the record of the choice.
 */
#include "trade/windows/dask_superpili.h"

#include <array>

#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "features/events/feature_event_state.h"
#include "trade/windows/home_storage_rules.h"
#include "hud/hud_button.h"
#include "itemwin/dask_grid.h"
#include "net/msgsender.h"
#include "player/item_guards.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"

namespace {

// Confirm picks between these two by mode; the payload has the same layout for both.
constexpr uint8_t SpStoreCommand = 173, SpTakeCommand = 174;

const Tzor_ItemTable* SpTable() { return find<Tzor_ItemTable>(); }

// Counts occupied cells over all lists of the grid, where item 0 marks an empty cell. A null grid
// counts as 0, so the counts can be asked for before Fill has built anything.
int32_t SpOccupied(const TDask_Grid* grid) {
    if (!grid) return 0;
    int32_t n = 0;
    for (const auto& list : grid->CellLists)
        for (const TDask_Grid::GridCell& c : list)
            if (c.Item != 0) ++n;
    return n;
}

// The tab buttons and the scroll bar carry flags of their own, so they are switched off along with
// the grid. The grid is only hidden here, not deleted.
void SpHide(TDask_Grid* grid) {
    if (!grid) return;
    grid->visible = grid->enabled = false;
    for (Tzor_TabButton* t : grid->TabButtons)
        if (t) t->visible = t->enabled = false;
    if (grid->ScrollBar) grid->ScrollBar->visible = grid->ScrollBar->enabled = false;
}

// Shared by the chosen grid in every mode and by the left grid outside store mode, so both lists
// look alike. GridId must be set before the call, because it is passed on to Setup.
void SpListGrid(TDask_Grid& g) {
    g.Setup(4, 5, 1, g.GridId);
    g.SetUpScrollBar(UiRect{204, 0, 27, 185}, "scr001", UiRect{209, 4, 18, 20}, "scr003", UiRect{209, 160, 18, 20},
                     "scr002", UiRect{205, 27, 24, 20}, 120, 4);
}

}  // namespace

TDask_SuperPiLi::TDask_SuperPiLi() {
    SetBounds(170, 80, Width, Height);
    background_ = Painter().FindPic("cwugon3");
    MakeHudButton(this, 175, 300, 56, 30, "yes001", [this] { Confirm(); });
    MakeHudButton(this, 300, 300, 56, 30, "yes002", [this] { ReturnAll(); });
    MakeHudButton(this, 490, 15, 16, 16, "cls002", [this] { Close(); });
    // The grids are first made by Fill, so until then this button finds no left grid and does
    // nothing.
    MakeHudButton(this, 236, 100, 12, 12, "scr009", [this] {
        if (leftGrid) leftGrid->SortCells();
    });
    visible = true;
}

TDask_SuperPiLi::~TDask_SuperPiLi() { forget<TDask_SuperPiLi>(this); }

// The callbacks are chosen by the mode at the time of the call, so mode must be set before it.
// Each call makes a new pair of grids and points leftGrid and chosenGrid at them.
void TDask_SuperPiLi::BuildGrids() {
    // A refill in another mode leaves the earlier grids hidden: a window never holds two live pairs.
    SpHide(leftGrid);
    SpHide(chosenGrid);
    leftGrid = new TDask_Grid(this);
    leftGrid->SetBounds(23, 118, 202, 185);
    leftGrid->GridId = 1;
    chosenGrid = new TDask_Grid(this);
    chosenGrid->SetBounds(264, 118, 202, 185);
    chosenGrid->GridId = 2;
    SpListGrid(*chosenGrid);
    // Store mode: the left grid has pages with tabs, unlike the single list of the other modes,
    // and Fill adds no stored items to it.
    if (mode == 1) {
        leftGrid->Setup(0, 0, 0, 1);
        leftGrid->OnCellRightClick = [this](uint16_t item, uint16_t value, uint8_t uses, uint8_t, uint16_t cell, const std::string&) {
            if (item != 0) PickToStore(item, value, uses, cell);
            return false;
        };
        chosenGrid->OnCellRightClick = [this](uint16_t item, uint16_t value, uint8_t uses, uint8_t, uint16_t cell, const std::string&) {
            if (item != 0) ReturnChosen(item, value, uses, cell);
            return false;
        };
        // A drop passes the same two checks as PickToStore, in the same order. The activated-item
        // check runs only when the first one lets the item through, so one drop does not collect
        // refusals from both.
        chosenGrid->OnDropIn = [this](uint16_t item, uint16_t value, uint8_t uses, uint8_t, uint16_t, const std::string&) {
            return CheckDropToStore(item) && !RefuseActivatedItem(item, value, uses);
        };
    } else {
        SpListGrid(*leftGrid);
        if (mode == 2) {
            leftGrid->OnCellRightClick = [this](uint16_t item, uint16_t value, uint8_t uses, uint8_t, uint16_t cell, const std::string&) {
                if (item != 0) PickToTake(item, value, uses, cell);
                return false;
            };
            chosenGrid->OnCellRightClick = [this](uint16_t item, uint16_t value, uint8_t uses, uint8_t, uint16_t cell, const std::string&) {
                if (item != 0) ReturnTaken(item, value, uses, cell);
                return false;
            };
            chosenGrid->OnDropIn = [this](uint16_t item, uint16_t, uint8_t, uint8_t, uint16_t, const std::string&) {
                return CheckDropToTake(item);
            };
        } else {
            // Show-only mode: no callbacks are attached and dragging is locked on both sides, so
            // the lists stay as Fill made them.
            leftGrid->DragLocked = chosenGrid->DragLocked = true;
        }
    }
    // PickToTake and CheckDropToTake add the chosen weight to this figure. It is read once per
    // Fill, so a later change in the carried weight does not enter their checks until the next
    // Fill. Without a role it is 0.
    const auto* role = find<Tzor_Role>();
    carriedWeight = role ? role->GetCarriedWeight() : 0;
}

void TDask_SuperPiLi::Fill(uint8_t aMode, std::vector<BeltBagEntry> aEntries) {
    mode = aMode;
    entries = std::move(aEntries);
    BuildGrids();
    storedKeys.clear();
    for (const BeltBagEntry& e : entries) {
        storedKeys.push_back(storagebag::StoredKey(e.item, e.value, e.uses));
        // In store mode the stored items are not shown; they only count against the free places
        // through storedKeys.
        if (mode != 1) leftGrid->AddItem(1, e.item, e.value, e.uses, 0);
    }
    // Must follow the loop, since the count is taken from storedKeys.
    RecountFree();
    visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

// Chosen items use up places only in store mode. With 3 stored and 2 chosen, store mode leaves
// Places - 5 and the other modes Places - 3; a result below zero becomes 0.
void TDask_SuperPiLi::RecountFree() {
    const int32_t stored = static_cast<int32_t>(storedKeys.size());
    freePlaces = storagebag::Places - stored - (mode == 1 ? CountChosen() : 0);
    if (freePlaces < 0) freePlaces = 0;
}

int32_t TDask_SuperPiLi::CountLeft() const { return SpOccupied(leftGrid); }
int32_t TDask_SuperPiLi::CountChosen() const { return SpOccupied(chosenGrid); }

// Adds one unit's weight for each occupied cell. Without the item table the sum is 0.
int32_t TDask_SuperPiLi::ChosenWeight() const {
    const Tzor_ItemTable* table = SpTable();
    if (!chosenGrid || !table) return 0;
    int32_t weight = 0;
    for (const auto& list : chosenGrid->CellLists)
        for (const TDask_Grid::GridCell& c : list)
            if (c.Item != 0) weight += table->WeightOf(c.Item);
    return weight;
}

// Both checks come before the first change, so a refused item leaves the two grids as they were.
// The return value tells whether the item moved.
bool TDask_SuperPiLi::PickToStore(uint16_t item, uint16_t value, uint8_t uses, int32_t cell) {
    if (mode != 1 || !leftGrid || !chosenGrid) return false;
    const auto refusal = storagebag::StoreRefusal(item, static_cast<int32_t>(storedKeys.size()), CountChosen(), SpTable());
    if (refusal) {
        notices::Notice(*refusal, 0);
        return false;
    }
    if (RefuseActivatedItem(item, value, uses)) return false;
    // The item leaves the tab on show. Lists are numbered from 1 in these calls, as the
    // single-list calls with 1 show, hence the + 1 on the tab index.
    leftGrid->RemoveItem(item, value, uses, leftGrid->CurrentTab() + 1, cell);
    chosenGrid->AddItem(1, item, value, uses, 0);
    RecountFree();
    return true;
}

bool TDask_SuperPiLi::CheckDropToStore(uint16_t item) {
    const auto refusal = storagebag::StoreRefusal(item, static_cast<int32_t>(storedKeys.size()), CountChosen(), SpTable());
    if (refusal) notices::Notice(*refusal, 0);
    return !refusal;
}

// The chosen cell does not remember which page its item came from, so the page is found again from
// the item's kind.
void TDask_SuperPiLi::ReturnChosen(uint16_t item, uint16_t value, uint8_t uses, int32_t cell) {
    if (!leftGrid || !chosenGrid) return;
    chosenGrid->RemoveItem(item, value, uses, 1, cell);
    leftGrid->AddItemByKind(item, value, uses, 0, 1);
    RecountFree();
}

// Like PickToStore, but weighed against the role's load and carried count. No recount follows,
// because chosen items do not change the free places in this mode.
bool TDask_SuperPiLi::PickToTake(uint16_t item, uint16_t value, uint8_t uses, int32_t cell) {
    const auto* role = find<Tzor_Role>();
    if (mode != 2 || !leftGrid || !chosenGrid || !role) return false;
    const Tzor_ItemTable* table = SpTable();
    const auto refusal = storagebag::TakeClickRefusal(carriedWeight, ChosenWeight(), table ? table->WeightOf(item) : 0,
                                                      role->GetMaxLoad(), role->CountCarriedItems(false), CountChosen());
    if (refusal) {
        notices::Notice(*refusal, 0);
        return false;
    }
    leftGrid->RemoveItem(item, value, uses, 1, cell);
    chosenGrid->AddItem(1, item, value, uses, 0);
    return true;
}

// The drop has its own rule and passes true to CountCarriedItems where the click passes false, so
// the two paths can answer differently for the same item.
bool TDask_SuperPiLi::CheckDropToTake(uint16_t item) {
    const auto* role = find<Tzor_Role>();
    if (!role) return false;
    const Tzor_ItemTable* table = SpTable();
    const auto refusal = storagebag::TakeDropRefusal(carriedWeight, ChosenWeight(), table ? table->WeightOf(item) : 0,
                                                     role->GetMaxLoad(), role->CountCarriedItems(true), CountChosen());
    if (refusal) notices::Notice(*refusal, 0);
    return !refusal;
}

void TDask_SuperPiLi::ReturnTaken(uint16_t item, uint16_t value, uint8_t uses, int32_t cell) {
    if (!leftGrid || !chosenGrid) return;
    chosenGrid->RemoveItem(item, value, uses, 1, cell);
    leftGrid->AddItem(1, item, value, uses, 0);
}

void TDask_SuperPiLi::Confirm() {
    if ((mode == 1 || mode == 2) && chosenGrid) {
        std::string payload;
        for (const auto& list : chosenGrid->CellLists)
            for (const TDask_Grid::GridCell& c : list) {
                // Each item becomes five bytes: item and value with the low byte first, then uses.
                // Item 1000, value 2, uses 5 gives E8 03 02 00 05.
                if (c.Item == 0) continue;
                payload += static_cast<char>(c.Item & 0xFF);
                payload += static_cast<char>(c.Item >> 8);
                payload += static_cast<char>(c.Value & 0xFF);
                payload += static_cast<char>(c.Value >> 8);
                payload += static_cast<char>(c.Uses);
            }
        // With nothing chosen no command goes out, yet the window still closes below.
        if (!payload.empty()) {
            if (auto* sender = find<Tzor_MsgSender>())
                sender->SendGameCommand(mode == 1 ? SpStoreCommand : SpTakeCommand, payload);
            if (mode == 2) {
                // Set at sending time from what is left in the stored list: taking out the last
                // item makes it false.
                if (auto* state = find<FeatureEventState>()) state->beltBagUsed = CountLeft() > 0;
            }
        }
    }
    Close();
}

// Empties the chosen grid into the left one and leaves the window open.
void TDask_SuperPiLi::ReturnAll() {
    if (!leftGrid || !chosenGrid) return;
    // Store mode: each item back to the bag page of its kind. Take mode: back to the one stored list (by
    // kind would aim at tabs the list does not have, and the item would vanish from the window).
    for (auto& list : chosenGrid->CellLists)
        for (TDask_Grid::GridCell& c : list) {
            if (c.Item == 0) continue;
            if (mode == 1) leftGrid->AddItemByKind(c.Item, c.Value, c.Uses, 0, 1);
            else leftGrid->AddItem(1, c.Item, c.Value, c.Uses, 0);
            // Cleared after its values were handed over; cleared earlier, the left grid would be
            // given item 0.
            c = {};
        }
    RecountFree();
}

void TDask_SuperPiLi::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(background_, left, top, true);
    for (int32_t dx : {0, 243})
        for (auto [y0, y1, at] : {std::array<int32_t, 3>{125, 150, 85}, {125, 150, 110}, {195, 230, 157}, {271, 311, 225}})
            paint.DrawPicRect(background_, left + 27 + dx, top + at, UiRect{27 + dx, y0, 247 + dx, y1}, true);
    const auto big = [&](int32_t x, int32_t y, const std::string& text, uint16_t colour) {
        paint.DrawText(2, left + x, top + y, 0, colour, 0, 300, 26, text, true);
    };
    if (mode == 1) {
        big(206, 50, "存放物品"_gbk, 0xFFFF);
        paint.DrawText(0, left + 330, top + 101, 0, 0x0841, 0, 200, 15, "剩余空间："_gbk + std::to_string(freePlaces), true);
    } else {
        big(106, 50, "百纳袋"_gbk, 0xFFFF);
        big(330, 50, "取出物品"_gbk, 0xFFFF);
    }
}

void TDask_SuperPiLi::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
