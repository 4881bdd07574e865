// The prize choice window: filling the cells from the server's numbers, swapping by drag and drop, and
// the confirmation that needs all three order cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "events/windows/prize_choice.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "ui/form_instance.h"
#include "ui/ui_fixture.h"

namespace {

// Drives the prize choice window over a fake link: Fill lays out the prizes, SwapCells moves them
// as a drop would, and ConfirmClick sends the three chosen ones. All cells share one numbering: 0
// to 17 are the grid, running down each column of three, and 18 to 20 are the order cells. A cell
// holding 0 is empty and hidden. Every test works on the form that FormInstance hands out, so the
// fixture closes it again when it is destroyed.
class PrizeChoice : public uitest::UiBench {
protected:
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView view{*commute};
    Made<Tzor_MsgSender> sender;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    Tzor_PrizeForm& form = FormInstance<Tzor_PrizeForm>();

    // The closing is only queued, so the queues must run here, while the link and the sender,
    // which are members, still exist.
    ~PrizeChoice() override {
        CloseFormLater(find<Tzor_PrizeForm>());
        manager->ProcessQueues();
    }
    std::vector<uint16_t> Order() const { return {form.Item(18), form.Item(19), form.Item(20)}; }
    // Cells run down the columns, so row 1 is cells 1, 4, 7, 10, 13 and 16.
    std::vector<uint16_t> GridRow(int r) const {
        std::vector<uint16_t> v;
        for (int c = 0; c < 6; ++c) v.push_back(form.Item(3 * c + r));
        return v;
    }
};

TEST_F(PrizeChoice, FillVectors) {
    struct Case {
        const char* what;
        uint8_t place;
        std::vector<uint16_t> numbers;
        std::vector<uint16_t> order, row0, row1, row2;
    };
    // Known numbers go to the order cells in the sequence given; the place's other prizes keep
    // their own sequence and fill the rows from the top left. Place 1 has 15 prizes: two numbers
    // leave 13 for the grid, three leave 12. With no numbers at all the order cells are still
    // filled, from the place's own prizes.
    const std::vector<Case> cases = {
        {"place 2, no numbers", 2, {}, {12170, 11173, 12172}, {14090, 15114, 12174, 11175, 12176, 27172},
         {18111, 13100, 11195, 11196, 18134, 18135}, {0, 0, 0, 0, 0, 0}},
        {"place 1, two numbers", 1, {11198, 12020}, {11198, 12020, 0}, {11025, 12021, 14013, 15016, 12044, 11024},
         {12023, 27003, 18031, 13061, 11197, 18136}, {18137, 0, 0, 0, 0, 0}},
        {"unknown, repeated and zero numbers are skipped", 3, {1, 12169, 12169, 0, 11172}, {12169, 11172, 0},
         {12171, 14089, 15113, 12173, 11174, 12175}, {27171, 18110, 13099, 11193, 11194, 18132}, {18133, 0, 0, 0, 0, 0}},
        {"more than three matches stop at three", 1, {12020, 11025, 12021, 14013, 15016}, {12020, 11025, 12021},
         {14013, 15016, 12044, 11024, 12023, 27003}, {18031, 13061, 11197, 11198, 18136, 18137}, {0, 0, 0, 0, 0, 0}},
        {"a place outside 1..3 leaves the window empty", 4, {12020}, {0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same form is filled again for each row, so nothing of the previous filling may
        // remain; the last row would show it.
        form.Fill(static_cast<int32_t>(c.numbers.size()), c.numbers, c.place, 7);
        EXPECT_EQ(Order(), c.order);
        EXPECT_EQ(GridRow(0), c.row0);
        EXPECT_EQ(GridRow(1), c.row1);
        EXPECT_EQ(GridRow(2), c.row2);
        for (int cell = 0; cell < Tzor_PrizeForm::CellCount; ++cell)
            EXPECT_EQ(form.Cell(cell)->hidden, form.Item(cell) == 0) << cell;
    }
}

TEST_F(PrizeChoice, OkNeedsThreePreferencesAndADropSwapsTheCells) {
    const std::vector<uint16_t> two{11198, 12020};
    form.Fill(2, two, 1, 7);
    // Two numbers leave cell 20 empty, so the click gives a notice and sends nothing.
    form.ConfirmClick();
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"请设定前三顺位奖品"}));
    EXPECT_TRUE(view.normalList.empty());

    // A grid prize dropped onto the empty third order cell moves there and leaves its cell empty.
    form.SwapCells(form.Cell(0), form.Cell(20));
    EXPECT_EQ(form.Item(20), 11025);
    EXPECT_EQ(form.Item(0), 0);
    EXPECT_TRUE(form.Cell(0)->hidden);
    EXPECT_FALSE(form.Cell(20)->hidden);
    // Dropping outside the window's cells changes nothing.
    uitest::Box outside;
    form.SwapCells(form.Cell(18), &outside);
    form.SwapCells(form.Cell(18), nullptr);
    EXPECT_EQ(form.Item(18), 11198);
    // An order cell dropped onto a grid cell swaps the two prizes.
    form.SwapCells(form.Cell(19), form.Cell(3));
    EXPECT_EQ(form.Item(19), 12021);
    EXPECT_EQ(form.Item(3), 12020);

    form.ConfirmClick();
    // Each prize takes two bytes, low byte first, in the sequence of the order cells: 11198 is
    // 0x2BBE, 12021 is 0x2EF5 and 11025 is 0x2B11. The two leading bytes are cut off before the
    // search, so only the prizes are compared.
    const std::string expected = bytes::Of({155, 6, 0xBE, 0x2B, 0xF5, 0x2E, 0x11, 0x2B});
    ASSERT_EQ(view.normalList.size(), 1u);
    EXPECT_NE(view.normalList[0].find(expected.substr(2)), std::string::npos) << bytes::Hex(view.normalList[0]);
}

}  // namespace
