// An item dragged from one item grid to another and back through the game's mouse routing: the press
// starts the drag on the cell under the pointer, the release over the other grid drops it there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/routing_fixture.h"
#include "itemwin/dask_grid.h"
#include "player/zor_items.h"
#include "support/table_writer.h"
#include "ui/ui_fixture.h"

namespace {
using namespace routing;

class GridDrag : public RoutingBench {
protected:
    void SetUp() override {
        RoutingBench::SetUp();
        items->SetRecord(1, fixtures::ItemRecordBytes(fixtures::MakeItem(10001, "sword", 3)));  // a weapon
        window = new Tzor_Form;
        window->SetBounds(100, 100, 500, 300);
        from = MakeGrid(10, 20, 1, "From");
        to = MakeGrid(10, 120, 2, "To");
        windows->AddForm(window);
        window->SetVisible(true);
        from->CellLists[0][0] = {10001, 7, 3, 0, 1, 1, 1};
    }
    void TearDown() override {
        windows->RemoveForm(window);
        delete window;
        RoutingBench::TearDown();
    }
    TDask_Grid* MakeGrid(int32_t l, int32_t t, uint8_t id, std::string name) {
        auto* g = new TDask_Grid(window);
        g->SetBounds(l, t, 200, 60);
        g->Setup(1, 3, 0, id);
        g->caption = std::move(name);
        g->OnDropIn = [this, g](uint16_t item, uint16_t, uint8_t, uint8_t, uint16_t index, const std::string& src) {
            events.push_back(g->caption + " in " + std::to_string(item) + " at " + std::to_string(index) + " from " + src);
            return true;
        };
        g->OnCellClick = [this, g](uint16_t item, uint16_t, uint8_t, uint8_t, uint16_t index, const std::string&) {
            events.push_back(g->caption + " click " + std::to_string(item) + " at " + std::to_string(index));
            return true;
        };
        return g;
    }
    // The centre of cell c of a grid on the screen.
    static UiPoint CellCentre(TDask_Grid* g, int c) {
        const UiRect r = g->CellImages[static_cast<size_t>(c)][0]->ScreenRect();
        return {r.left + 18, r.top + 18};
    }
    void FrameAt(UiPoint p) {
        windows->SetPointer(p.x, p.y);
        windows->FireEnterLeave();
        windows->DrawAll();
    }
    void Drag(UiPoint a, UiPoint b) {
        FrameAt(a);
        windows->MouseDown(0, LeftButton, a.x, a.y);
        windows->MouseMove(LeftButton, b.x, b.y);
        FrameAt(b);
        windows->MouseUp(0, LeftButton, b.x, b.y);
    }
    std::vector<uint16_t> Items(TDask_Grid* g) {
        std::vector<uint16_t> out;
        for (const auto& c : g->CellLists[0]) out.push_back(c.Item);
        return out;
    }

    Made<Tzor_ItemTable> items;
    uitest::RecordingPainter painter;
    Tzor_Form* window = nullptr;
    TDask_Grid* from = nullptr;
    TDask_Grid* to = nullptr;
    std::vector<std::string> events;
};

TEST_F(GridDrag, AnItemGoesOverAndComesBack) {
    // A cell's screen rectangle is where its icon is drawn.
    windows->DrawAll();
    const UiRect first = from->CellImages[0][0]->ScreenRect();
    ASSERT_EQ(painter.icons.size(), 1u);
    EXPECT_EQ(painter.icons[0].x, first.left);
    EXPECT_EQ(painter.icons[0].y, first.top);

    Drag(CellCentre(from, 0), CellCentre(to, 2));
    EXPECT_EQ(Items(from), (std::vector<uint16_t>{0, 0, 0}));
    EXPECT_EQ(Items(to), (std::vector<uint16_t>{10001, 0, 0}));
    EXPECT_EQ(from->CellLists[0][0].Display, 3);
    EXPECT_FALSE(cursor->carrying);
    EXPECT_EQ(events, (std::vector<std::string>{"To in 10001 at 2 from From", "From click 0 at 0"}));

    // Back again: the record made by the drop carries origin 0, so the first grid takes it.
    events.clear();
    Drag(CellCentre(to, 0), CellCentre(from, 1));
    EXPECT_EQ(Items(from), (std::vector<uint16_t>{10001, 0, 0}));
    EXPECT_EQ(Items(to), (std::vector<uint16_t>{0, 0, 0}));
    EXPECT_EQ(events, (std::vector<std::string>{"From in 10001 at 1 from To", "To click 0 at 0"}));

    // A release on its own cell is a plain click.
    events.clear();
    Drag(CellCentre(from, 0), CellCentre(from, 0));
    EXPECT_EQ(events, std::vector<std::string>{"From click 10001 at 0"});
}

}  // namespace
