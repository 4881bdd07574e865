// The road from the login stage into the game against the practice server, driven headless frame by
// frame on the manual tick: the client's own stage controller, routing table, handlers and builders.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include "app/handler_wiring.h"
#include "app/routing.h"
#include "app/scene_wiring.h"
#include "app/stage_wiring.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "devserver/wire_devserver.h"
#include "handlers/account.h"
#include "hud/zor_noteform.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "shell/main_form.h"
#include "shell/zor_stagectrl.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"

namespace {

using RoadIntoGame = GameRoad;

TEST_F(RoadIntoGame, LoginSlotRequestWorldEntryChatAndWalk) {
    ASSERT_EQ(Stage().currentStage, Tzor_StageCtrl::Login);
    Stage().ConnectAndLogin("tester", "secret");

    // The login answer: logged in, own id known, the slot request sent and the game next.
    ASSERT_TRUE(RunUntil([&] { return TheLoginRecord().loggedIn != 0; }));
    EXPECT_EQ(Stage().ownCharacterId, 10001);
    EXPECT_EQ(Stage().nextStage, Tzor_StageCtrl::Game);
    EXPECT_EQ(Stage().skipCreation, 1);
    EXPECT_EQ(TheLoginRecord().characterName, "练习生"_gbk);
    EXPECT_EQ(form->serverKind[0], 1);
    EXPECT_EQ(Stage().connecting, 0);

    // The slot request brings the world entry (30) and the scene ready (49).
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }));
    ASSERT_EQ(Routed(30), 1u);
    EXPECT_EQ(Stage().currentStage, Tzor_StageCtrl::Game);
    Tzor_NoteForm* notes = find<Tzor_NoteForm>();
    ASSERT_NE(notes, nullptr);  // the game stage's windows are made
    EXPECT_TRUE(windows->IsRegistered(notes));

    // Chat goes out and its echo lands in the message window. The own record in the directory stands in
    // for the directory messages.
    auto& players = find<Tzor_PlayerManager>() ? the<Tzor_PlayerManager>() : make<Tzor_PlayerManager>();
    players.GetPlayer(players.AddPlayer(10001))->name = "练习生"_gbk;
    the<Tzor_MsgSender>().SendChatLine(1, {}, "你好"_gbk);
    ASSERT_TRUE(RunUntil([&] { return !notes->chatLines.empty(); }));
    EXPECT_EQ(notes->chatLines[0].text, "<全>练习生: 你好"_gbk);
    EXPECT_EQ(notes->chatLines[0].senderId, 10001);

    // A walk request (7/1: x, y, direction, check byte) is answered with the character's new place.
    std::string walk = bytes::Of({7, 1});
    bytes::PutU16(walk, 700);
    bytes::PutU16(walk, 500);
    walk += bytes::Of({2, 0});
    the<Tzor_Commute>().QueueMessage(walk);
    ASSERT_TRUE(RunUntil([&] { return Routed(7) == 1; }));
    std::string placed;
    for (const auto& m : routed)
        if (m.first == 7) placed = m.second;
    std::string expected;
    bytes::PutI32(expected, 10001);
    bytes::PutU16(expected, 700);
    bytes::PutU16(expected, 500);
    expected.push_back(2);
    EXPECT_EQ(placed, expected);
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

TEST_F(RoadIntoGame, HandOverLogsInAgainOnTheNewLinkAndReentersTheGame) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }));
    ASSERT_EQ(Stage().currentStage, Tzor_StageCtrl::Game);

    EXPECT_EQ(server.HandOverAll(), 1);
    ASSERT_TRUE(RunUntil([&] { return Routed(50) == 1; }));
    EXPECT_NE(form->handOverTicket, HandOverNoTicket);
    EXPECT_EQ(Stage().handOverInputLock, 1);
    // The first link's loss is the hand-over: the second link logs in with the ticket, the answer takes
    // the slot again and the world entry and scene ready follow on the new link.
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 2; }));
    EXPECT_TRUE(the<Tzor_Commute>().OnSecondLink());
    EXPECT_EQ(Routed(1), 2u);
    EXPECT_EQ(Routed(30), 2u);
    EXPECT_EQ(Stage().currentStage, Tzor_StageCtrl::Game);
    EXPECT_EQ(Stage().endedByServer, 0);
    // Unlocking the input and confirming the second link fall to the scene-ready handler (type 49); once
    // the table routes it: EXPECT_EQ(Stage().handOverInputLock, 0) and SecondLinkConfirmed().
}

}  // namespace
