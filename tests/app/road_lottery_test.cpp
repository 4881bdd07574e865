// The number lottery on the road: the keeper's service opens the ticket window, a self pick and a wheel of
// eight are bought, and the practice server's own readers receive exactly the bytes the window built and
// answer them.
#include <gtest/gtest.h>

#include "hall_road.h"

#include "base/bytes.h"
#include "devserver/practice_lottery_sales.h"
#include "events/b_num_lottery.h"
#include "featurewin/npc_services.h"
#include "player/zor_role.h"
#include "ui/kit_listbox.h"

namespace {

struct LotteryRoad : HallRoad {
    TB_SelectNumForm& OpenTickets() {
        RunNpcService(99);
        return the<TB_SelectNumForm>();
    }
    PracticeLottoCounter& Counter() { return PracticeLottoCounterOf(Stage().ownCharacterId); }
};

TEST_F(LotteryRoad, ASelfPickAndAWheelOfEightReachTheCounterByteForByte) {
    ASSERT_TRUE(EnterHall());
    the<Tzor_Role>().SetAttribute(60, 1'000'000);
    const size_t before = Counter().received.size();
    TB_SelectNumForm& w = OpenTickets();
    EXPECT_TRUE(w.visible);
    EXPECT_EQ(windows->modalWindow, &w);

    for (int32_t i = 0; i < 6; ++i) w.SetCellNumber(i, static_cast<uint8_t>(std::array{30, 5, 12, 42, 1, 23}[i]));
    const size_t answered = Routed(151);
    w.BuyClick();
    ASSERT_TRUE(RunUntil([&] { return Routed(151) == answered + 1; }, 200));
    w.FullWheelTabClick();
    for (int32_t i = 0; i < 8; ++i) w.SetCellNumber(i, static_cast<uint8_t>(std::array{9, 3, 40, 1, 2, 8, 7, 6}[i]));
    w.BuyClick();
    ASSERT_TRUE(RunUntil([&] { return Routed(151) == answered + 2; }, 200));

    const auto& got = Counter().received;
    ASSERT_EQ(got.size(), before + 2);
    EXPECT_EQ(got[before], bytes::Of({0xA2, 0x15, 30, 5, 12, 42, 1, 23}));
    EXPECT_EQ(got[before + 1], bytes::Of({0xA2, 0x17, 9, 3, 40, 1, 2, 8, 7, 6}) + std::string(41, '\0'));
    ASSERT_GE(Counter().bought.size(), 2u);
    EXPECT_EQ(Counter().bought.back().groups, 28u);
}

// Waits for the number lottery's message handler (type 151, sub-codes 31..50), which adds the server's
// confirmed ticket to the list.
TEST_F(LotteryRoad, TheTicketListShowsTheServersConfirmedTicket) {
    ASSERT_TRUE(EnterHall());
    the<Tzor_Role>().SetAttribute(60, 1'000'000);
    TB_SelectNumForm& w = OpenTickets();
    for (int32_t i = 0; i < 6; ++i) w.SetCellNumber(i, static_cast<uint8_t>(std::array{30, 5, 12, 42, 1, 23}[i]));
    w.BuyClick();
    ASSERT_TRUE(RunUntil([&] { return w.TicketList->LineCount == 1; }, 200));
    EXPECT_EQ(w.TicketList->GetLine(0).Text, "30 ,05 ,12 ,42 ,01 ,23");
    EXPECT_EQ(w.OwnPickCount, Counter().ownPicks);
}

}  // namespace
