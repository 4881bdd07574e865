// The famous-sect event between two players through the practice server: the client, driven headless
// frame by frame through the real wiring, and a second player's raw link. The second player opens a
// match; the client's camp window opens in the member form, the player picks camp 2 and joins before
// the countdown ends, and the server's log holds the exact bytes the window sent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "road_fixture.h"
#include "second_player.h"

#include "base/gbk.h"
#include "base/global.h"
#include "events/event_lobby.h"
#include "events/windows/rald_famousfight.h"
#include "ui/zor_button.h"

namespace {

using roadpeer::Raw;
using roadpeer::SecondPlayer;

struct FamousRoad : GameRoad {
    SecondPlayer second;
    std::vector<std::string> serverLog;
    void SetUp() override {
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        afterFrame = [this] { second.Frame(); };
    }
    bool Logged(const std::string& line) const {
        for (const std::string& l : serverLog)
            if (l.find(line) != std::string::npos) return true;
        return false;
    }
};

TEST_F(FamousRoad, BothPlayersTakeCampsBeforeTheCountdownEnds) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game; }));
    second.Start(server.Port());
    ASSERT_TRUE(RunUntil([&] { return second.ownId != 0 && !second.received.empty(); }));
    ASSERT_TRUE(RunUntil([&] { return Stage().ownCharacterId != 0; }));

    // The second player opens match 1 and is its camp 1; the client is shown the camps.
    second.link.QueueMessage(Raw({2, 1, 0}, "/famousopen"));
    ASSERT_TRUE(RunUntil([&] { return find<Trald_FamousFight>() != nullptr; }));
    Trald_FamousFight& w = *find<Trald_FamousFight>();
    EXPECT_FALSE(w.IsOpener());
    EXPECT_EQ(TheEventLobby().match.camps[0][0].id, second.ownId);
    ASSERT_TRUE(RunUntil([&] { return !second.OfType(50).empty(); }));
    EXPECT_EQ(second.OfType(50).front().substr(0, 3), std::string("\x20\x01\x01", 3)) << "the opener's result";

    // The player picks camp 2 and joins.
    w.campButtons[1]->MouseDown(LeftButton, 0, 0);
    EXPECT_EQ(w.chosenCamp, 2);
    EXPECT_TRUE(w.joinButton->enabled && w.joinButton->visible);
    w.joinButton->MouseDown(LeftButton, 0, 0);
    EXPECT_EQ(w.joinButton->pressed, 1);
    ASSERT_TRUE(RunUntil([&] { return TheEventLobby().match.camps[1][0].id == Stage().ownCharacterId; })) << [&] {
        std::string all;
        for (const std::string& l : serverLog) all += l + "\n";
        return all;
    }();
    std::string join = "famous join 31 18 01 02";
    EXPECT_TRUE(Logged(join));
    ASSERT_TRUE(RunUntil([&] { return second.OfType(50).size() >= 2; }));
    EXPECT_EQ(second.OfType(50)[1].substr(0, 2), std::string("\x22\x01", 2)) << "the opener hears of the join";
    EXPECT_GT(TheEventLobby().match.countdownSeconds, 0);
    EXPECT_FALSE(TheEventLobby().match.commonButton);
    windows->DrawAll();  // the window lays itself out again when it is drawn (a headless frame draws nothing)
    EXPECT_FALSE(w.joinButton->visible);
    EXPECT_TRUE(w.campButtons[1]->visible);
    EXPECT_FALSE(w.campButtons[0]->visible);

    // The opener changes the battlefield, then starts: the client's window closes with its goodbye.
    second.link.QueueMessage(Raw({49, 0x1A, 1, 0xD7, 0x06}));
    ASSERT_TRUE(RunUntil([&] { return TheEventLobby().match.battlefield == 2; }));
    second.link.QueueMessage(Raw({49, 0x1B, 1, 2}));
    ASSERT_TRUE(RunUntil([&] { return find<Trald_FamousFight>() == nullptr; }));
    EXPECT_TRUE(Logged("famous start 31 1b 01 02"));
    ASSERT_TRUE(RunUntil([&] { return Logged("31 19 01"); })) << "the member's leave reaches the server";
}

}  // namespace
