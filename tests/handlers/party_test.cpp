// Parties and honour lists: the party directory, the walking groups and the players' party ids move
// together; invitations from afar are refused without a dialog.
#include "account/zor_dialogs.h"
#include "artwin/dask_studywugon.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "handlers/directory.h"
#include "handlers/party.h"
#include "handlers/routing.h"
#include "items_fixture.h"
#include "world/zor_directory.h"
#include "world/zor_manmanager.h"
#include "ui/zor_menuhandler.h"

namespace {

using namespace itemstest;

struct Parties : ItemBench {
    void SetUp() override {
        ItemBench::SetUp();
        for (auto [id, name] : {std::pair{scenetest::OwnId, "me"}, {OtherId, "lead"}, {600, "far"}}) {
            auto& players = the<Tzor_PlayerManager>();
            players.GetPlayer(players.AddPlayer(id))->SetName(name);
        }
    }
    std::string Formed(int32_t leader, uint16_t party, std::string_view name) {
        return Id(leader) + std::string{char(party & 0xFF), char(party >> 8)} + std::string(name);
    }
    std::string Sub(uint8_t sub, const std::string& rest = {}) { return std::string(1, char(sub)) + rest; }
};

TEST_F(Parties, FormingJoiningAndLeavingKeepTheDirectoriesInStep) {
    HandlePartyFormed(Formed(OtherId, 9, "tigers"));
    const Tzor_Party* party = the<Tzor_PartyManager>().FindParty(9);
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(party->name, "tigers");
    EXPECT_EQ(party->leaderId, OtherId);
    EXPECT_EQ(Player(OtherId)->partyId, 9);
    auto& groups = the<Tzor_GroupManager>();
    ASSERT_GE(groups.IndexOfGroup(OtherId), 0);

    HandlePartyAndHonours(Sub(1, Id(scenetest::OwnId) + Id(OtherId)));
    EXPECT_EQ(Player(scenetest::OwnId)->partyId, 9);
    EXPECT_EQ(Man(scenetest::OwnId)->groupLeader, OtherId);
    EXPECT_EQ(Notices().back(), "你已经加入队伍"_gbk);

    HandlePartyExpelled(Id(scenetest::OwnId));
    EXPECT_EQ(Player(scenetest::OwnId)->partyId, 0);
    EXPECT_EQ(Man(scenetest::OwnId)->groupLeader, 0);
    EXPECT_EQ(Notices().back(), "你已被踢出队伍"_gbk);
    // The player hears it even when he was in no known party.
    HandlePartyExpelled(Id(scenetest::OwnId));
    EXPECT_EQ(Notices().back(), "你已被踢出队伍"_gbk);

    // A leader who leaves takes the party with him.
    HandlePartyLeft(Id(OtherId));
    EXPECT_EQ(the<Tzor_PartyManager>().FindParty(9), nullptr);
    EXPECT_LT(groups.IndexOfGroup(OtherId), 0);
    EXPECT_EQ(Player(OtherId)->partyId, 0);
    EXPECT_THROW(HandlePartyLeft(Id(-1)), RangeError);
}

// A party keeps six members besides its leader, and so does its walking group: a seventh joiner takes the
// party's id but no place. A departing leader's group goes with his party even when he is not on the scene.
TEST_F(Parties, SixMembersBesideTheLeaderAndTheGroupGoesWithTheParty) {
    auto& players = the<Tzor_PlayerManager>();
    RouteMessage(42, Formed(OtherId, 9, "tigers"));
    for (int32_t id = 700; id <= 706; ++id) {
        players.GetPlayer(players.AddPlayer(id))->SetName("m");
        men().AddMan(id);
        RouteMessage(47, Sub(1, Id(id) + Id(OtherId)));
    }
    const Tzor_Party* party = the<Tzor_PartyManager>().FindParty(9);
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(party->members, (std::vector<int32_t>{700, 701, 702, 703, 704, 705}));
    EXPECT_EQ(Player(706)->partyId, 9);
    auto& groups = the<Tzor_GroupManager>();
    const Tzor_Group* group = groups.GetGroup(groups.IndexOfGroup(OtherId));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->members, (std::vector<int32_t>{OtherId, 700, 701, 702, 703, 704, 705}));
    EXPECT_EQ(std::make_pair(Man(705)->groupLeader, Man(706)->groupLeader), std::make_pair(OtherId, 0));
    // The leader leaves the scene, taking the group along; a member seen again forms it anew without
    // him, and it stays until his party is dissolved.
    RouteMessage(98, Id(OtherId));
    ASSERT_EQ(Man(OtherId), nullptr);
    RouteMessage(97, scenetest::CompactEntry(700, 1, 100, 100));
    ASSERT_GE(groups.IndexOfGroup(OtherId), 0);
    EXPECT_EQ(Man(700)->groupLeader, OtherId);
    RouteMessage(43, Id(OtherId));
    EXPECT_LT(groups.IndexOfGroup(OtherId), 0);
    EXPECT_EQ(Man(700)->groupLeader, 0);
    EXPECT_EQ(the<Tzor_PartyManager>().FindParty(9), nullptr);
}

// Joining a party whose leader is not on this scene: no group to enter, but the player is told.
TEST_F(Parties, TheOwnJoiningIsToldWithoutTheLeadersGroupInView) {
    RouteMessage(42, Formed(600, 4, "far team"));
    ASSERT_LT(the<Tzor_GroupManager>().IndexOfGroup(600), 0);
    RouteMessage(47, Sub(1, Id(scenetest::OwnId) + Id(600)));
    EXPECT_EQ(Player(scenetest::OwnId)->partyId, 4);
    EXPECT_EQ(Notices().back(), "你已经加入队伍"_gbk);
}

TEST_F(Parties, PartyNamesAreCutByWholeCharacters) {
    HandlePartyFormed(Formed(OtherId, 3, "abc" + "青岚青岚青岚青岚青岚"_gbk));
    EXPECT_EQ(the<Tzor_PartyManager>().FindParty(3)->name, "abc" + "青岚青岚青岚青岚"_gbk);
    HandlePartyDissolved(Id(OtherId));
    EXPECT_EQ(the<Tzor_PartyManager>().FindParty(3), nullptr);
}

TEST_F(Parties, AnInvitationFromAfarIsRefusedAtOnce) {
    HandlePartyInvitation(Id(600));
    EXPECT_EQ(Sent(), std::vector<std::string>{bytes::Of({45}) + std::string(1, '\0') + Id(600)});
    EXPECT_TRUE(Notices().empty());
}

// An invitation's OK waits while the inviter on the scene is busy: nothing goes out; once free, the
// acceptance goes out and closes the martial-arts study window.
TEST_F(Parties, AnAcceptedInvitationWaitsWhileTheInviterIsBusy) {
    Made<Tzor_MenuHandler> windows;
    Made<Tzor_OKCancelForm> ask;
    the<Tzor_GroupManager>().AddGroup(OtherId, "tigers");
    Tzor_Man& inviter = *men().FindMan(OtherId);
    inviter.actionState = 3;
    HandlePartyInvitation(Id(OtherId));
    ASSERT_FALSE(ask->prompt.empty());
    ask->OKClick();
    EXPECT_TRUE(Sent().empty());
    inviter.actionState = 0;
    TDask_StudyWugon::Create();
    ASSERT_NE(find<TDask_StudyWugon>(), nullptr);
    HandlePartyInvitation(Id(OtherId));
    ask->OKClick();
    const auto sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], bytes::Of({45, 1}) + Id(OtherId));
    EXPECT_EQ(find<TDask_StudyWugon>(), nullptr);
    windows->ProcessQueues();
}

TEST_F(Parties, RefusalsAndHonourLists) {
    HandlePartyAndHonours(Sub(2, Id(OtherId) + Id(scenetest::OwnId)));
    EXPECT_EQ(Notices().back(), "lead"_gbk + " 拒绝加入你的队伍"_gbk);
    auto& players = the<Tzor_PlayerManager>();
    HandlePartyAndHonours(Sub(4, Id(0)));
    EXPECT_EQ(players.titleHolders[0], 1);
    HandlePartyAndHonours(Sub(3, std::string{char(7), 0}));
    EXPECT_EQ(the<Tzor_OrgManager>().topGuildId, 7);

    // The sect honours: code 33's first place is a title the labels show; code 101 (its count byte, then
    // one id) names the self-made champion and ends the list.
    HandlePartyAndHonours(Sub(5, std::string{3, char(33), 1} + Id(77) + std::string{char(101), 1} + Id(4242) +
                                     std::string{char(10), 1} + Id(5)));
    EXPECT_EQ(players.selfMadeChampion, 4242);
    EXPECT_EQ(the<Tzor_FactionManager>().GetHonourTitle(77, 0x10), "大师兄"_gbk);
    EXPECT_EQ(the<Tzor_FactionManager>().GetHonourTitle(5, 0x10), "");
    // A cut list is refused.
    EXPECT_THROW(HandlePartyAndHonours(Sub(5, std::string{1, char(33), 2} + Id(77))), RangeError);

    HandlePartyAndHonours(Sub(11, Id(1) + Id(2) + Id(3)));
    HandlePartyAndHonours(Sub(12, Id(3) + Id(9) + Id(1)));
    EXPECT_EQ(players.commonHonourList, (std::vector<int32_t>{1, 3, 0}));

    // The sect switches: sect 15 is the fourth of the twelve, sect 300 none of them.
    auto& factions = the<Tzor_FactionManager>();
    HandlePartyAndHonours(Sub(7, std::string{1, char(15), 0}));
    HandlePartyAndHonours(Sub(7, std::string{1, char(300 & 0xFF), char(300 >> 8)}));
    std::vector<bool> on;
    for (const auto& s : factions.switches) on.push_back(s.on);
    EXPECT_EQ(on, (std::vector<bool>{false, false, false, true, false, false, false, false, false, false, false, false}));
    HandlePartyAndHonours(Sub(7, std::string{2, char(15), 0}));
    EXPECT_FALSE(factions.switches[3].on);
    HandlePartyAndHonours(Sub(6, std::string{1}));
    EXPECT_EQ(factions.competitionClosed, 1);
    HandlePartyAndHonours(Sub(6, std::string{2}));
    EXPECT_EQ(factions.competitionClosed, 0);
    EXPECT_THROW(HandlePartyAndHonours(""), RangeError);
}

}  // namespace
