// The item grid: set-up layouts, content operations and their tab limits, which records show, and the
// drop and swap matrix between two grids with every acceptance event able to refuse.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "itemwin/dask_grid.h"
#include "player/zor_items.h"
#include "support/table_writer.h"
#include "ui/ui_fixture.h"
#include "ui/zor_button.h"
#include "ui/zor_scroll.h"

namespace {
using uitest::UiBench;

// Exercises the grid's two layers: the records in CellLists, a list per tab, and the cells in
// CellImages that show them. The bench puts two free grids of one row and three columns, ids 1 and
// 2, into one window; tests write records or use the content calls, then drop, click or draw and
// read the records back. A drop is handled by the source grid, while the acceptance events are
// those set on the target. A frame is drawn before drops and clicks, since it decides which cells
// are hidden.
class GridBench : public UiBench {
protected:
    void SetUp() override {
        // The bag's pages come from the item table's kinds: a weapon, an armour, an other item, a material.
        int32_t row = 1;
        for (auto [item, kind] : {std::pair<uint16_t, uint8_t>{10001, 3}, {20001, 12}, {30001, 20}, {40001, 34}})
            items->SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(item, "i", kind)));
        window = ShownWindow(100, 100, 400, 300);
        a = Free(10, 30, 1);
        b = Free(10, 130, 2);
    }
    Made<Tzor_ItemTable> items;
    TDask_Grid* Free(int32_t l, int32_t t, uint8_t gridId) {
        auto* g = new TDask_Grid(window);
        g->SetBounds(l, t, 200, 80);
        g->Setup(1, 3, 0, gridId);
        g->SetVisible(true);
        return g;
    }
    TDask_GridImage* Cell(TDask_Grid* g, int c, int r = 0) { return g->CellImages[static_cast<size_t>(c)][static_cast<size_t>(r)]; }
    void Drop(TDask_Grid* from, int fc, TDask_Grid* to, int tc) {
        Frame(0, 0);
        from->HandleDrop(Cell(from, fc), Cell(to, tc));
    }
    // Empty records show as 0 and keep their place. The tab counts from 0 here but from 1 in
    // AddItem, PutItem and RemoveItem.
    std::vector<uint16_t> Items(TDask_Grid* g, int tab = 0) {
        std::vector<uint16_t> out;
        for (const TDask_Grid::GridCell& c : g->CellLists[static_cast<size_t>(tab)]) out.push_back(c.Item);
        return out;
    }
    Tzor_Form* window = nullptr;
    TDask_Grid* a = nullptr;
    TDask_Grid* b = nullptr;
};

TEST_F(GridBench, SetupLayouts) {
    struct Case {
        uint8_t rows, cols, tabs, id;
        uint8_t gridId;
        size_t cells;
    };
    // A zero in rows or columns alone makes a grid without cells that still takes its id; with
    // rows, columns and tabs all 0 the standard layout is built.
    for (const Case& c : {Case{0, 5, 2, 7, 7, 0}, Case{4, 0, 0, 9, 9, 0}, Case{2, 3, 2, 4, 4, 6}}) {
        TDask_Grid g(window);
        g.Setup(c.rows, c.cols, c.tabs, c.id);
        EXPECT_EQ(g.GridId, c.gridId);
        size_t cells = 0;
        for (auto& col : g.CellImages) cells += col.size();
        EXPECT_EQ(cells, c.cells);
    }
    // The standard layout: id 1 for 0, four tabs 50 apart over the grid, 5 x 4 cells, a bar, by kind.
    TDask_Grid bag(window);
    bag.SetBounds(20, 60, 240, 170);
    bag.Setup(0, 0, 0, 0);
    EXPECT_EQ(bag.GridId, 1);
    EXPECT_TRUE(bag.ByKind);
    ASSERT_EQ(bag.TabButtons.size(), 4u);
    // 20 + 2 * 50 = 120 across, and 60 - 20 = 40 down, so the tabs sit above the grid's top edge.
    EXPECT_EQ(bag.TabButtons[2]->left, 120);
    EXPECT_EQ(bag.TabButtons[2]->top, 40);
    EXPECT_TRUE(bag.TabButtons[0]->selected);
    EXPECT_EQ(Cell(&bag, 4, 3)->left, 20 + 4 + 160);
    ASSERT_NE(bag.ScrollBar, nullptr);
    EXPECT_EQ(bag.ScrollBar->left, 225);
}

TEST_F(GridBench, AFreeGridWithoutTabsStartsWithOneRowOfEmptyRecords) {
    EXPECT_EQ(Items(a), (std::vector<uint16_t>{0, 0, 0}));
    a->PutItem(1, 10001, 5, 1, 1);
    a->AddItem(1, 10002, 5, 1, 0);
    EXPECT_EQ(Items(a), (std::vector<uint16_t>{10001, 10002, 0}));
    EXPECT_EQ(a->CellLists[0][0].OriginId, 0);  // PutItem keeps the empty record's origin
    EXPECT_EQ(a->CellLists[0][1].OriginId, 1);
    // Tabs outside the lists change nothing.
    a->AddItem(0, 10003, 0, 0, 0);
    a->AddItem(2, 10003, 0, 0, 0);
    a->PutItem(2, 10003, 0, 0, 1);
    a->RemoveItem(10001, 5, 1, 2, -1);
    EXPECT_EQ(Items(a), (std::vector<uint16_t>{10001, 10002, 0}));
    // Removing leaves a hole the next add reuses; the list never shrinks.
    a->RemoveItem(10001, 5, 1, 1, -1);
    a->AddItem(1, 10004, 0, 0, 0);
    a->AddItem(1, 10005, 0, 0, 0);
    a->AddItem(1, 10006, 0, 0, 0);
    // 10004 fills the hole at 0 and 10005 the empty record at 2; with no empty record left, 10006
    // makes the list longer.
    EXPECT_EQ(Items(a), (std::vector<uint16_t>{10004, 10002, 10005, 10006}));
}

TEST_F(GridBench, TheBarCountsRowsOfTheListPlusFour) {
    a->SetUpScrollBar({200, 0, 15, 80}, "up", {200, 0, 15, 15}, "down", {200, 65, 15, 15}, "thumb", {200, 15, 15, 10}, 50, 1);
    for (int i = 0; i < 21; ++i) a->AddItem(1, static_cast<uint16_t>(10000 + i), 0, 0, 0);
    // The three starting records are filled first, so 21 adds make 21 records: 7 rows plus 4 gives
    // 11.
    EXPECT_EQ(a->ScrollBar->rowCount, 21 / 3 + 4);
}

TEST_F(GridBench, OnlyShownRecordsDrawAndTakeClicks) {
    // The second record is hidden by the 3 in its fifth field, the third by the 16 in its fourth;
    // apart from the item number they match the first.
    a->CellLists[0] = {{10001, 0, 0, 0, 1, 1, 1}, {10002, 0, 0, 0, 3, 1, 1}, {10003, 0, 0, 16, 1, 1, 1}};
    Frame(0, 0);
    ASSERT_EQ(painter.icons.size(), 1u);
    EXPECT_EQ(painter.icons[0].pic, 10001);
    EXPECT_EQ(painter.icons[0].x, 100 + 10 + 4);
    EXPECT_FALSE(Cell(a, 0)->hidden);
    EXPECT_TRUE(Cell(a, 1)->hidden);
    EXPECT_TRUE(Cell(a, 2)->hidden);
    int clicks = 0;
    a->OnCellRightClick = [&](uint16_t, uint16_t, uint8_t, uint8_t, uint16_t, const std::string&) { return ++clicks, true; };
    Cell(a, 1)->RightMouseDown(0, 0, 0);
    Cell(a, 0)->RightMouseDown(0, 0, 0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(GridBench, ADropOnAnEmptyCellLandsInTheFirstEmptyRecordAndEmptiesTheSource) {
    a->CellLists[0][0] = {10001, 7, 3, 0, 1, 1, 1};
    // Cell 2 is the target but record 1 is the first empty one, so the item lands there and the
    // list has no gap before it.
    b->CellLists[0] = {{20001, 0, 0, 0, 1, 1, 2}, {0, 0, 0, 0, 0, 0, 2}, {0, 0, 0, 0, 0, 0, 2}};
    std::vector<std::string> seen;
    b->OnDropIn = [&](uint16_t item, uint16_t, uint8_t, uint8_t flag, uint16_t index, const std::string& name) {
        seen.push_back("in " + std::to_string(item) + " " + std::to_string(flag) + " " + std::to_string(index) + " " + name);
        return true;
    };
    a->caption = "GivenItems";
    b->caption = "Target";
    b->OnDropInFromCell = [&](uint16_t, uint16_t, uint8_t, uint8_t, uint16_t index, const std::string& name) {
        seen.push_back("from " + std::to_string(index) + " " + name);
        return true;
    };
    Drop(a, 0, b, 2);
    EXPECT_EQ(Items(b), (std::vector<uint16_t>{20001, 10001, 0}));
    // The emptied record keeps its origin 1 and takes 3 in the fifth field, the value that keeps a
    // record from showing.
    EXPECT_EQ(a->CellLists[0][0], (TDask_Grid::GridCell{0, 0, 0, 0, 3, 0, 1}));
    // OnDropIn is called first, with the target cell and the source's caption, then
    // OnDropInFromCell with the source cell and the target's caption.
    EXPECT_EQ(seen, (std::vector<std::string>{"in 10001 0 2 GivenItems", "from 0 Target"}));
}

TEST_F(GridBench, EveryEventMayRefuseAndThenNothingChanges) {
    enum Refuser { CanDrop, Replace, In, FromCell };
    for (bool occupied : {false, true}) {
        for (Refuser r : {CanDrop, Replace, In, FromCell}) {
            // An empty target has nothing to replace, so that event cannot refuse there; seven
            // combinations remain.
            if (!occupied && r == Replace) continue;
            a->CellLists[0] = {{10001, 0, 0, 0, 1, 1, 1}, {}, {}};
            b->CellLists[0] = {{occupied ? uint16_t{20001} : uint16_t{0}, 0, 0, 0, 1, 1, 2}, {}, {}};
            const auto before = std::make_pair(a->CellLists, b->CellLists);
            auto no = [](auto...) { return false; };
            // One event refuses at a time and the rest are unset, which counts as consent: the
            // swap test moves items with none set.
            b->OnCanDrop = r == CanDrop ? std::function<bool(uint16_t, int32_t)>(no) : nullptr;
            b->OnDropReplace = r == Replace ? TDask_Grid::CellEvent(no) : nullptr;
            b->OnDropIn = r == In ? TDask_Grid::CellEvent(no) : nullptr;
            b->OnDropInFromCell = r == FromCell ? TDask_Grid::CellEvent(no) : nullptr;
            Drop(a, 0, b, 0);
            EXPECT_EQ(std::make_pair(a->CellLists, b->CellLists), before) << occupied << " " << r;
        }
    }
}

TEST_F(GridBench, SwapsExchangeTheRecordsUnlessLockedOrFromTheSameOrigin) {
    auto reset = [&] {
        a->CellLists[0] = {{10001, 1, 1, 0, 1, 1, 1}, {}, {}};
        b->CellLists[0] = {{20001, 2, 2, 0, 1, 1, 2}, {}, {}};
    };
    reset();
    Drop(a, 0, b, 0);
    EXPECT_EQ(Items(a), (std::vector<uint16_t>{20001, 0, 0}));
    EXPECT_EQ(Items(b), (std::vector<uint16_t>{10001, 0, 0}));

    for (int refusal = 0; refusal < 4; ++refusal) {
        // All four settings are written in each round, so only one refuses at a time; round 3
        // gives b the id of a, which makes both grids one origin.
        reset();
        b->SwapLocked = refusal == 0;
        b->DragLocked = refusal == 1;
        a->DragLocked = refusal == 2;
        b->GridId = refusal == 3 ? 1 : 2;
        Drop(a, 0, b, 0);
        EXPECT_EQ(Items(a), (std::vector<uint16_t>{10001, 0, 0})) << refusal;
        EXPECT_EQ(Items(b), (std::vector<uint16_t>{20001, 0, 0})) << refusal;
    }
    // Within one grid nothing moves.
    reset();
    b->SwapLocked = b->DragLocked = a->DragLocked = false;
    b->GridId = 2;
    Drop(a, 0, a, 1);
    EXPECT_EQ(Items(a), (std::vector<uint16_t>{10001, 0, 0}));
}

TEST_F(GridBench, ASwapIntoAByKindGridAddsByKindAndClearsTheSourceSoNoItemShowsTwice) {
    TDask_Grid bag(window);
    bag.SetBounds(10, 200, 240, 170);
    bag.Setup(0, 0, 0, 5);  // no role made: empty pages
    bag.SetVisible(true);
    bag.AddItem(1, 10009, 0, 0, 0);
    ASSERT_EQ(bag.CurrentTab(), 0);
    a->CellLists[0] = {{10001, 0, 0, 0, 1, 1, 1}, {}, {}};
    Frame(0, 0);
    a->HandleDrop(Cell(a, 0), Cell(&bag, 0, 0));
    // 10001 goes to the page of its kind, behind 10009, and 10009 does not move to the source as
    // it would in a plain swap.
    EXPECT_EQ(Items(&bag), (std::vector<uint16_t>{10009, 10001}));
    EXPECT_EQ(a->CellLists[0][0], (TDask_Grid::GridCell{0, 0, 0, 0, 3, 0, 1}));
}

TEST_F(GridBench, TabsKeepTheirOwnFirstRowAndTheSortPutsEmptyCellsLast) {
    TDask_Grid bag(window);
    bag.SetBounds(10, 200, 240, 170);
    bag.Setup(0, 0, 0, 0);
    bag.SetVisible(true);
    for (int i = 0; i < 40; ++i) bag.AddItem(2, static_cast<uint16_t>(20040 - i), 0, 0, 0);
    // TabClick finds the chosen tab in the window's id, counted from 0, so it has to be set before
    // the call.
    window->id = 1;
    bag.TabClick();
    EXPECT_EQ(bag.CurrentTab(), 1);
    EXPECT_TRUE(bag.TabButtons[1]->selected);
    EXPECT_FALSE(bag.TabButtons[0]->selected);
    EXPECT_EQ(bag.ScrollBar->rowCount, 40 / 5 + 4);
    // This leaves a hole at the front; the list keeps 40 records, so the hole can be looked for at
    // index 39 after the sort.
    bag.RemoveItem(20040, 0, 0, 2, -1);
    bag.CellLists[1][3].SlotState = 17;
    bag.SortCells();
    EXPECT_EQ(bag.CellLists[1].front().Item, 20001);
    EXPECT_EQ(bag.CellLists[1][39].Item, 0);
}

TEST_F(GridBench, AddingByKindChoosesTheBagPage) {
    TDask_Grid bag(window);
    bag.SetBounds(10, 200, 240, 170);
    bag.Setup(0, 0, 0, 0);
    bag.AddItemByKind(10001, 0, 0, 0, 1);
    bag.AddItemByKind(20001, 0, 0, 0, 1);
    bag.AddItemByKind(30001, 0, 0, 0, 1);
    bag.AddItemByKind(40001, 0, 0, 0, 1);
    bag.AddItemByKind(50001, 0, 0, 0, 1);  // unknown to the table: nowhere
    for (int t = 0; t < 4; ++t) EXPECT_EQ(Items(&bag, t), std::vector<uint16_t>{static_cast<uint16_t>(10001 + 10000 * t)});
    bag.RemoveItemsByKind(30001, 0, 0, 5);
    // The record stays as a hole, so the list is one 0 and not empty.
    EXPECT_EQ(Items(&bag, 2), std::vector<uint16_t>{0});
}

}  // namespace
