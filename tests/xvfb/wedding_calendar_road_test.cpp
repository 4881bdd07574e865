// The wedding calendar in a real window, as a new user reaches it: through the door into the hall, a
// click on the matchmaker 红娘 runs her service, the client asks the server for the calendar (138/1)
// and the server's answer (174/1) opens it for booking, drawn on its ground with the eight dates in
// yellow along its head. Booking a free slot there (its confirmation, then OK: 138/2) is answered with
// the prize window (174/2), where a click on a bag item lays it into the first prize cell and OK sends
// the prizes (138/3); the booking also puts the couple's invitation cards into the bag. Coming back to
// her, the booked couple gets its prizes to change (174/9, then 138/8).
#include "wedding_road.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/gbk.h"
#include "platform/surface.h"
#include "player/zor_role.h"
#include "society/windows/dask_bookwedding.h"
#include "society/windows/dask_wedgift.h"

namespace {

int32_t WcrColourCount(uint16_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const platform::PixelView v = platform::BackSurface().View();
    int32_t n = 0;
    for (int32_t y = std::max(top, 0); y < std::min(bottom, v.height); ++y)
        for (int32_t x = std::max(left, 0); x < std::min(right, v.width); ++x) n += v.Row(y)[x] == colour;
    return n;
}

struct WeddingRoad : XvfbRoad {
    void SetUp() override {
        XvfbRoad::SetUp();
        wedroad::EmptyBook();
    }
    void ToTheCalendar() { wedroad::ToTheCalendar(*this); }
    void Book() { wedroad::Book(*this); }
};

TEST_F(WeddingRoad, TheMatchmakerOpensTheWeddingCalendarForBooking) {
    ToTheCalendar();
    Do("the calendar drawn", [this] {
        EXPECT_TRUE(ServerLogged("wedding request 8a 01: calendar")) << "the service asks for the calendar";
        const TDask_BookWedding& w = the<TDask_BookWedding>();
        EXPECT_EQ(w.mode, 1) << "the server's answer opens it for booking";
        // The eight dates in yellow along the head, one in each column.
        for (int32_t i = 0; i < 8; ++i)
            EXPECT_GT(WcrColourCount(0xFFE0, w.left + 102 + 72 * i, w.top + 99, w.left + 166 + 72 * i, w.top + 117), 15)
                << "the date of column " << i;
        // The ground covers the window: its middle is not the black of an empty screen.
        EXPECT_LT(WcrColourCount(0x0000, w.left + 100, w.top + 124, w.left + 670, w.top + 290), 570 * 166 / 2);
    });
    EXPECT_EQ(Run(), 0);
}

// The prize window at (210, 25): prize cell 1 at (94, 103), the bag cells from (70, 184), OK at (112, 363).
constexpr int32_t GiftLeft = 210, GiftTop = 25;

std::vector<uint16_t> PrizeCellPixels() {
    std::vector<uint16_t> out;
    const platform::PixelView v = platform::BackSurface().View();
    for (int32_t y = GiftTop + 103; y < GiftTop + 139; ++y)
        for (int32_t x = GiftLeft + 94; x < GiftLeft + 130; ++x) out.push_back(v.Row(y)[x]);
    return out;
}

TEST_F(WeddingRoad, ABookingOpensThePrizeWindowWhereABagItemBecomesAPrize) {
    auto emptyCell = std::make_shared<std::vector<uint16_t>>();
    ToTheCalendar();
    Book();
    Then("the prize window open", [] {
        const auto* w = find<TDask_WedGift>();
        return w && w->visible && w->mode == 1;
    });
    Do("the invitation cards in the bag", [] { EXPECT_GT(the<Tzor_Role>().CountItemSlots(40386), 0); });
    Do("the empty prize cell drawn", [emptyCell] { *emptyCell = PrizeCellPixels(); });
    // The first bag item the window offers on its first page.
    auto firstItem = [] {
        for (const TDask_WedImage* c : the<TDask_WedGift>().bagCells)
            if (!c->hidden) return std::pair{GiftLeft + 70 + 40 * c->column + 18, GiftTop + 184 + 40 * c->row + 18};
        return std::pair{0, 0};
    };
    Then("an item offered", [firstItem] { return firstItem().first != 0; });
    ClickLive("the first bag item", firstItem);
    Then("the item laid into the first prize cell", [] { return the<TDask_WedGift>().prizeCells[0]->item != 0; });
    Do("its icon drawn in the cell", [emptyCell] {
        const std::vector<uint16_t> now = PrizeCellPixels();
        int32_t changed = 0;
        for (size_t i = 0; i < now.size(); ++i) changed += now[i] != (*emptyCell)[i];
        EXPECT_GT(changed, 36 * 36 / 4);
    });
    Click("OK", GiftLeft + 112 + 24, GiftTop + 363 + 10);
    Then("the window gone", [] { return find<TDask_WedGift>() == nullptr; });
    Then("the prizes kept", [this] { return ServerLogged(": prizes kept"); });
    Do("one prize and two empty cells sent", [this] {
        EXPECT_TRUE(ServerLogged("wedding request 8a 03")) << "the set-prizes request";
        EXPECT_TRUE(ServerLogged("00 00 00 00 00 00 00 00 00 00: prizes kept")) << "cells 2 and 3 empty";
    });
    EXPECT_EQ(Run(), 0);
}

// Back at the matchmaker, the booked couple is sent its prizes (174/9): the window opens in its second
// mode with the kept item drawn in the first prize cell; a second bag item changes the set, and OK sends
// the change (138/8).
TEST_F(WeddingRoad, TheMatchmakerShowsABookedCoupleItsPrizesToChange) {
    auto emptyCell = std::make_shared<std::vector<uint16_t>>();
    ToTheCalendar();
    Book();
    Then("the prize window open", [] {
        const auto* w = find<TDask_WedGift>();
        return w && w->visible && w->mode == 1;
    });
    Do("the empty prize cell drawn", [emptyCell] { *emptyCell = PrizeCellPixels(); });
    auto freeItem = [] {
        for (const TDask_WedImage* c : the<TDask_WedGift>().bagCells)
            if (!c->hidden) return std::pair{GiftLeft + 70 + 40 * c->column + 18, GiftTop + 184 + 40 * c->row + 18};
        return std::pair{0, 0};
    };
    Then("an item offered", [freeItem] { return freeItem().first != 0; });
    ClickLive("the first bag item", freeItem);
    Then("the item laid into the first prize cell", [] { return the<TDask_WedGift>().prizeCells[0]->item != 0; });
    Click("OK", GiftLeft + 112 + 24, GiftTop + 363 + 10);
    Then("the prizes kept", [this] { return ServerLogged(": prizes kept"); });
    Then("the window gone", [] { return find<TDask_WedGift>() == nullptr; });
    ClickLive("the matchmaker again", [] { return XvfbRoad::NpcLabel("红娘"_gbk); });
    Then("the prize window open with the kept prizes", [] {
        const auto* w = find<TDask_WedGift>();
        return w && w->visible && w->mode == 2 && w->prizeCells[0]->item != 0;
    });
    Do("the kept prize drawn", [this, emptyCell] {
        EXPECT_TRUE(ServerLogged("wedding request 8a 01: prizes sent"));
        EXPECT_EQ(find<TDask_BookWedding>(), nullptr) << "no calendar for a booked couple";
        const std::vector<uint16_t> now = PrizeCellPixels();
        int32_t changed = 0;
        for (size_t i = 0; i < now.size() && i < emptyCell->size(); ++i) changed += now[i] != (*emptyCell)[i];
        EXPECT_GT(changed, 36 * 36 / 4);
        EXPECT_EQ(the<TDask_WedGift>().prizeCells[1]->item, 0);
    });
    Then("another item offered", [freeItem] { return freeItem().first != 0; });
    ClickLive("another bag item", freeItem);
    Then("the item laid into the second prize cell", [] { return the<TDask_WedGift>().prizeCells[1]->item != 0; });
    Click("OK", GiftLeft + 112 + 24, GiftTop + 363 + 10);
    Then("the window gone", [] { return find<TDask_WedGift>() == nullptr; });
    Then("the change sent", [this] { return ServerLogged("wedding request 8a 08"); });
    EXPECT_EQ(Run(), 0);
}

}  // namespace
