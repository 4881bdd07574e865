// The handler core as the client runs it against the practice server: a battle the client cannot show
// and a trade whose table it cannot draw are refused with a notice instead of a dead screen, the pigeon
// hears of new mail, and the chat menu's spar invitation and the game-master builders reach the state
// they mark.
#include <gtest/gtest.h>

#include "road_fixture.h"
#include "devserver/practice_battle.h"
#include "second_player.h"

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "featurewin/form3.h"
#include "trade/windows/quen_playertrade.h"
#include "hud/dask_notepop.h"
#include "hud/zor_channelpop.h"
#include "hud/zor_commandform.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "ui/zor_cursor.h"
#include "support/wire_fake_socket.h"
#include "world/zor_scene.h"

namespace {

using roadpeer::Raw;

std::string HwId(int32_t id) {
    std::string s;
    bytes::PutI32(s, id);
    return s;
}

struct HandlersRoad : GameRoad {
    roadpeer::SecondPlayer second;
    void SetUp() override {
        GameRoad::SetUp();
        afterFrame = [this] { second.Frame(); };
    }
    void TearDown() override {
        destroy<TQuen_PlayerTradeHandle>();
        if (find<TKesh_Fight>()) destroy<TKesh_Fight>();
        if (find<TQuen_GMForm>()) destroy<TQuen_GMForm>();
        GameRoad::TearDown();
    }
    void EnterBoth() {
        Stage().ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_NoteForm>(); }));
        second.Start(server.Port());
        auto& players = the<Tzor_PlayerManager>();
        ASSERT_TRUE(RunUntil([&] { return second.ownId != 0 && players.IndexOfId(second.ownId) >= 0; }));
        ASSERT_TRUE(RunUntil([&] { return Routed(123) >= 1; }));  // the bag is in
    }
    bool Noticed(const std::string& text) const {
        for (const auto& n : the<Tzor_NoteForm>().notices)
            if (n.text.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(HandlersRoad, ABattleTheServerStartsIsEnteredAndItsSceneChangeBringsThePlayerBack) {
    EnterBoth();
    auto& scene = the<Tzor_SceneCtrl>();
    const auto kindBefore = scene.sceneKind;
    ASSERT_NE(kindBefore, 2);
    EXPECT_EQ(server.AnnounceScript(), 2);
    ASSERT_TRUE(RunUntil([&] { return Routed(209) >= 1; }));
    EXPECT_EQ(scene.sceneKind, 2);
    ASSERT_NE(find<TKesh_Fight>(), nullptr);
    // The practice server ends the battle it started: the client is never left inside it.
    ASSERT_TRUE(RunUntil([&] { return find<TKesh_Fight>() == nullptr; }, PracticeBattleMs / 20 + 50));
    EXPECT_EQ(scene.sceneKind, kindBefore);
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

TEST_F(HandlersRoad, TheNewMailNoticeNamesTheGameMasterAndSendsThePigeon) {
    EnterBoth();
    Tzor_BirdButton* pigeon = the<Tzor_ControlForm>().pigeon;
    ASSERT_NE(pigeon, nullptr);
    ASSERT_EQ(pigeon->mailAnnounced, 0);
    server.AnnounceScript();
    ASSERT_TRUE(RunUntil([&] { return Routed(63) >= 1; }));
    EXPECT_TRUE(Noticed("客服中心 GM5寄信给你"_gbk));
    EXPECT_EQ(pigeon->mailAnnounced, 1);
    EXPECT_EQ(pigeon->animation, 1);
    EXPECT_EQ(pigeon->allRead, 0);
}

TEST_F(HandlersRoad, TheSparInvitationMarksTheWaitOnTheStageAndThePanel) {
    EnterBoth();
    auto& notes = the<Tzor_NoteForm>();
    ASSERT_NE(notes.menu, nullptr);
    if (auto* panel = find<Tzor_CommandForm>()) panel->sparDialogId = 2;
    notes.clickedSender = second.ownId;
    // A player on his own, the pointer in its normal mode: the invitation goes out by itself.
    if (auto* cursor = find<Tzor_Cursor>()) cursor->mode = 0;
    auto& players = the<Tzor_PlayerManager>();
    if (Tzor_Player* own = players.GetPlayer(players.IndexOfId(Stage().ownCharacterId))) own->partyId = 0;
    notes.menu->RunEntry(4);
    EXPECT_EQ(Stage().sparWaiting, 1);
    if (auto* panel = find<Tzor_CommandForm>()) { EXPECT_EQ(panel->sparDialogId, 0); }
}

TEST_F(HandlersRoad, TheGameMasterBuildersReachTheWindowTheBattleScreenAndTheScene) {
    EnterBoth();
    auto& sender = the<Tzor_MsgSender>();
    make<TQuen_GMForm>().text = "bad words";
    BattleScreen().watch[2] = 7;
    auto& link = the<Tzor_Commute>();
    link.ClearSendLists();
    sender.SendGmCommand(42, 0);
    sender.SendWatchCommand(2, 42);
    sender.SendHeadquartersTimer(9613, 60);
    const auto sent = Tzor_CommuteTestView(link).Outgoing();
    ASSERT_GE(sent.size(), 1u);
    EXPECT_EQ(sent.front(), Raw({115}) + HwId(42) + Raw({0}) + "bad words");
    EXPECT_EQ(BattleScreen().watch[2], 0);
    EXPECT_TRUE(the<Tzor_SceneCtrl>().headquartersTimerSent);
}

}  // namespace
