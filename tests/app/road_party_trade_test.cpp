// Two players against the practice server: the road's client and a second player's link form a party,
// trade under the secure trade and both hear the scripted bulletins.
#include <gtest/gtest.h>

#include "road_fixture.h"
#include "second_player.h"

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "battle/kesh_fight.h"
#include "base/gbk.h"
#include "base/global.h"
#include "trade/windows/quen_playertrade.h"
#include "trade/handlers/trade.h"
#include "hud/zor_noteform.h"
#include "hud/zor_noteform2.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "world/zor_directory.h"

namespace {

using roadpeer::Raw;

// Runs the client and a raw second link against one practice server in a single loop. The fixture
// hooks the link's frame to the client's, EnterBoth brings both into the world, and a test then
// acts from either end. It waits on counts of routed messages or on bodies the link collected
// before it checks what the client holds.
std::string RptId(int32_t id) {
    std::string s;
    bytes::PutI32(s, id);
    return s;
}

struct PartyTradeRoad : GameRoad {
    roadpeer::SecondPlayer second;
    void SetUp() override {
        GameRoad::SetUp();
        afterFrame = [this] { second.Frame(); };
        // The shared question the trade's last step asks, as start-up makes it.
        make<Tzor_OKCancelForm>().SetVisible(false);
        windows->AddForm(&the<Tzor_OKCancelForm>());
    }
    void TearDown() override {
        destroy<TQuen_PlayerTradeHandle>();
        // The script ends in a battle start; its battle must not outlive the test.
        if (find<TKesh_Fight>()) destroy<TKesh_Fight>();
        // SetUp gave the window list this form's address, so the form leaves the list before it is
        // destroyed; otherwise the list would keep a dangling pointer.
        windows->RemoveForm(&the<Tzor_OKCancelForm>());
        destroy<Tzor_OKCancelForm>();
        GameRoad::TearDown();
    }
    // Both players in the world, each known to the client's directory.
    void EnterBoth() {
        Stage().ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_NoteForm>(); }));
        second.Start(server.Port());
        auto& players = the<Tzor_PlayerManager>();
        // An ownId of 0 means the link has no character yet; a negative index means the client's
        // directory does not know it yet.
        ASSERT_TRUE(RunUntil([&] { return second.ownId != 0 && players.IndexOfId(second.ownId) >= 0; }));
        ASSERT_TRUE(RunUntil([&] { return Routed(123) >= 1; }));  // the bag is in
    }
};

TEST_F(PartyTradeRoad, AnInvitationAnsweredFormsThePartyOnBothSides) {
    EnterBoth();
    const int32_t first = Stage().ownCharacterId;
    the<Tzor_MsgSender>().SendTeamInvite(second.ownId);
    ASSERT_TRUE(RunUntil([&] { return !second.OfType(46).empty(); }));
    EXPECT_EQ(second.OfType(46).back(), RptId(first));
    // The answer carries 1 for yes, or 0 as in the refusal test, and then the inviter's id.
    second.link.QueueMessage(Raw({45, 1}) + RptId(first));
    ASSERT_TRUE(RunUntil([&] { return Routed(42) >= 1 && Routed(47) >= 2 && !second.OfType(42).empty(); }));
    // The party id is the leader's id cut to its low 16 bits: 70000 would give 4464.
    const auto partyId = static_cast<uint16_t>(first);
    const Tzor_Party* party = the<Tzor_PartyManager>().FindParty(partyId);
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(party->leaderId, first);
    EXPECT_NE(std::find(party->members.begin(), party->members.end(), second.ownId), party->members.end());
    auto& players = the<Tzor_PlayerManager>();
    // The player's field is signed, so the same 16 bits are compared as int16_t; a party id of
    // 40000 would read as -25536 here.
    EXPECT_EQ(players.GetPlayer(players.IndexOfId(second.ownId))->partyId, static_cast<int16_t>(partyId));
    EXPECT_EQ(players.titleHolders[0], first);
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

TEST_F(PartyTradeRoad, ARefusedInvitationTellsTheInviter) {
    EnterBoth();
    const int32_t first = Stage().ownCharacterId;
    the<Tzor_MsgSender>().SendTeamInvite(second.ownId);
    ASSERT_TRUE(RunUntil([&] { return !second.OfType(46).empty(); }));
    second.link.QueueMessage(Raw({45, 0}) + RptId(first));
    ASSERT_TRUE(RunUntil([&] { return Routed(47) >= 1; }));
    // The zero carries weight because the refusal's 47 has already been routed.
    EXPECT_EQ(Routed(42), 0u);
    const auto& notices = the<Tzor_NoteForm>().notices;
    ASSERT_FALSE(notices.empty());
    EXPECT_NE(notices.back().text.find("拒绝加入你的队伍"_gbk), std::string::npos);
}

TEST_F(PartyTradeRoad, BulletinsReachBothPlayersAndShowInTheMessageWindows) {
    EnterBoth();
    // Made before the announcement so that it is there to take its line, one of the three
    // bulletins.
    Made<Tzor_NoteForm2> secondWindow;
    const size_t before = the<Tzor_NoteForm>().messages.size();
    // The 2 matches the two players in the world, not the three bulletins that reach both ends.
    EXPECT_EQ(server.AnnounceScript(), 2);
    ASSERT_TRUE(RunUntil([&] { return Routed(20) >= 3 && second.OfType(20).size() >= 3; }));
    EXPECT_GT(the<Tzor_NoteForm>().messages.size(), before);
    EXPECT_EQ(secondWindow->lines.size(), 1u);
    EXPECT_EQ(second.OfType(20), std::vector<std::string>({Raw({1}, "欢迎来到练习场"_gbk), Raw({3}, "练习场每日维护"_gbk),
                                                          Raw({5}, "练习场公告"_gbk)}));
}

}  // namespace
