// The famous-sect slot choice between two players through the practice server: the client, driven
// headless frame by frame through the real wiring, and a second player's raw link. The second player
// asks for the slot list; both receive it, the client's slot window opens, and both join slot 1, whose
// opener is the second player. The server reads each join with its own reader and logs the bytes.
#include <gtest/gtest.h>

#include <algorithm>

#include "road_fixture.h"
#include "second_player.h"

#include "base/global.h"
#include "events/windows/rald_selfamousfight.h"
#include "shell/zor_stagectrl.h"

namespace {

using roadpeer::Raw;
using roadpeer::SecondPlayer;

struct FamousSlotsRoad : GameRoad {
    SecondPlayer second;
    std::vector<std::string> serverLog;
    void SetUp() override {
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        afterFrame = [this] { second.Frame(); };
    }
    size_t Logged(const std::string& part) const {
        return static_cast<size_t>(std::count_if(serverLog.begin(), serverLog.end(),
                                                 [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
};

TEST_F(FamousSlotsRoad, BothPlayersJoinTheOpenedSlot) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game; }));
    second.Start(server.Port());
    ASSERT_TRUE(RunUntil([&] { return second.ownId != 0 && !second.received.empty(); }));

    second.link.QueueMessage(Raw({2, 1, 0}, "/sectslots"));
    ASSERT_TRUE(RunUntil([&] { return find<Trald_SelFamousFight_Num>() != nullptr; }));
    auto& w = the<Trald_SelFamousFight_Num>();
    EXPECT_EQ(w.Slot(1).openerId, static_cast<uint32_t>(second.ownId));
    EXPECT_EQ(w.Slot(2).state, 1);  // the client's own slot, already fighting
    ASSERT_TRUE(RunUntil([&] {
        const auto lists = second.OfType(50);
        return std::any_of(lists.begin(), lists.end(), [](const std::string& b) { return !b.empty() && b[0] == 31; });
    }));

    // A known opener makes slot 1 joinable: line 2 joins it and the window closes.
    ASSERT_TRUE(w.Slot(1).Opened());
    w.MouseDown(0, w.left + 20, w.top + 60);
    EXPECT_EQ(find<Trald_SelFamousFight_Num>(), nullptr);
    second.link.QueueMessage(Raw({0x31, 0x17, 0x01}));
    ASSERT_TRUE(RunUntil([&] { return Logged("famous-sect slot 1 joined [31 17 01]") == 2; })) << [&] {
        std::string all;
        for (const std::string& l : serverLog) all += l + "\n";
        return all;
    }();
    EXPECT_EQ(server.Conference().requestsRead, (std::vector<std::string>(2, Raw({0x31, 0x17, 0x01}))));
}

}  // namespace
