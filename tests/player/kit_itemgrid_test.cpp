// The kit's light item grid: icons only for the items there are, the pointer's item index, and the
// tooltip after two seconds of rest on one item.
#include <gtest/gtest.h>

#include "itemwin/kit_itemgrid.h"
#include "itemwin/zor_iteminfoform.h"
#include "ui/ui_fixture.h"

namespace {

class KitItemGrid : public uitest::UiBench {
protected:
    void SetUp() override {
        window = ShownWindow(100, 100, 400, 300);
        grid = new TB_ItemGrid(window);
        grid->SetLayout(5, 4);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 5; ++c) *grid->Cell(r, c) = {10 + 40 * c, 10 + 40 * r, 36, 36};
        for (int i = 0; i < 7; ++i) grid->AddItem({static_cast<uint16_t>(500 + i), 1, 2});
    }
    Made<Tzor_ItemInfoForm> info;
    Tzor_Form* window = nullptr;
    TB_ItemGrid* grid = nullptr;
};

TEST_F(KitItemGrid, SevenItemsInTwentyCells) {
    Frame(0, 0);
    EXPECT_EQ(painter.icons.size(), 7u);
    EXPECT_EQ(painter.icons[6].x, 100 + 10 + 40);
    EXPECT_EQ(painter.icons[6].y, 100 + 10 + 40);
    manager->SetPointer(100 + 10 + 80 + 5, 100 + 10 + 40 + 5);  // the eighth cell
    EXPECT_EQ(grid->ItemIndexAtPointer(), -1);
    manager->SetPointer(100 + 10 + 40 + 5, 100 + 10 + 40 + 5);
    EXPECT_EQ(grid->ItemIndexAtPointer(), 6);
    EXPECT_EQ(grid->GetItem(9), TB_ItemGrid::Item{});
    grid->RemoveAt(0);
    EXPECT_EQ(grid->GetItem(0).number, 501);
}

TEST_F(KitItemGrid, TooltipAfterTwoSecondsOnOneItem) {
    Frame(0, 0);  // the hover index starts at 0, as if item 0 had been under the pointer forever
    Frame(115, 115);
    EXPECT_EQ(grid->HoverIndex, 0);
    Advance(2000);
    Frame(115, 115);
    EXPECT_FALSE(info->visible);
    Advance(1);
    Frame(115, 115);
    EXPECT_TRUE(info->visible);
    EXPECT_EQ(info->shownItem, 500);
    Frame(155, 115);
    EXPECT_FALSE(info->visible);
    EXPECT_EQ(grid->HoverIndex, 1);
    int pressed = -1;
    grid->OnMouseDown = [&](int32_t i) { pressed = i; };
    grid->MouseDown(0, 0, 0);
    EXPECT_EQ(pressed, 1);
    Frame(0, 0);
    EXPECT_EQ(grid->HoverIndex, -1);
}

}  // namespace
