// The real client in the game stage against the practice server: a post-office job taken and delivered,
// and one cycle of gathering work, each answer reaching the client through the real wiring and leaving
// its bag, money and skill values as the server keeps them.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include "devserver/practice_work.h"
#include "features/stalls/vosk_work.h"
#include "trade/quen_escort.h"
#include "net/msgsender.h"
#include "player/zor_role.h"

namespace {

struct WorkRoad : GameRoad {
    std::vector<std::string> serverLog;
    void SetUp() override {
        ResetPracticeWork();
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
    }
    void TearDown() override {
        destroy<TQuen_PostOfficeHandle>();
        GameRoad::TearDown();
        ResetPracticeWork();
    }
    bool Logged(const std::string& text) const {
        for (const std::string& line : serverLog)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    Tzor_Role& role() { return the<Tzor_Role>(); }
    int32_t Held(uint16_t item) const {
        const auto& r = the<Tzor_Role>();
        int32_t n = 0;
        for (const auto& s : r.Page(r.PageOfItem(item)).slots) n += s.item == item ? 1 : 0;
        return n;
    }
};

TEST_F(WorkRoad, APostJobAndAWorkCycleLeaveTheServersValues) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && find<Tzor_Role>() && find<TVosk_Work>(); }));
    auto& sender = the<Tzor_MsgSender>();
    const int32_t own = role().id;

    // The post office's NPC service runs the job (its window is not part of this road).
    make<TQuen_PostOfficeHandle>();
    sender.SendTakeJob(1, 0);
    ASSERT_TRUE(RunUntil([&] { return Routed(71) == 1; }));
    EXPECT_TRUE(Logged("job taken: kind 1 payment 800"));
    EXPECT_EQ(Held(47073), 1);

    sender.SendPostDeliver({47073, 0, 1});
    ASSERT_TRUE(RunUntil([&] { return Routed(72) == 1; }));
    EXPECT_EQ(Held(47073), 0);
    EXPECT_EQ(find<TQuen_PostOfficeHandle>(), nullptr);
    EXPECT_EQ(int64_t{role().Money()}, PracticeWorkMoney(own));
    EXPECT_TRUE(Logged("delivered: money " + std::to_string(PracticeWorkMoney(own))));

    // A second delivery of the same item is refused and changes nothing.
    const uint32_t money = role().Money();
    sender.SendPostDeliver({47073, 0, 1});
    ASSERT_TRUE(RunUntil([&] { return Logged("delivery refused"); }));
    EXPECT_EQ(role().Money(), money);

    the<TVosk_Work>().activity = 2;
    sender.SendWorkAction(2, 2, 5, {45001, 0, 9});  // one work step
    ASSERT_TRUE(RunUntil([&] { return Routed(100) == 1; }));
    EXPECT_EQ(Held(PracticeWorkYield(2)), 1);
    EXPECT_EQ(role().Attr(190 + 2 * 2), 1);
    EXPECT_EQ(role().Attr(191 + 2 * 2), 5);
}

}  // namespace
