// The slots wired beside the feature lists, driven through the real wiring: the control panel's
// pregnancy status, the child lists' view of the own child, the alms pick's NPC, the sect contest's
// registration flag and the station battle's token holders.
#include <gtest/gtest.h>

#include <string>

#include "app/helper_host.h"
#include "app/leftover_slots_wiring.h"
#include "handlers/helper_host.h"
#include "world/zor_man.h"
#include "base/global.h"
#include "battle/kesh_fight.h"
#include "hud/vosk_grouppicform.h"
#include "hud/zor_commandform.h"
#include "hud/zor_controlform.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "support/battle_door.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"
#include "player/zor_role.h"
#include "world/zor_manmanager.h"

namespace {

struct LeftoverSlotsWiring : ::testing::Test {
    ScopedBattleDoor battleDoor;  // the group strip asks the battle door about the running battle
    Made<Tzor_Role> role;
    void SetUp() override {
        role->id = 9;
        WireLeftoverSlots();
    }
    void TearDown() override { UnwireLeftoverSlots(); }
};

TEST_F(LeftoverSlotsWiring, OnlyARunningPregnancyShowsInTheStatusLine) {
    const std::string mark = "怀孕中"_gbk;
    struct Case { double since, due; bool shown; };
    // A pregnancy time without an expected birth is the date a new pregnancy becomes possible.
    for (const Case& c : {Case{0, 0, false}, Case{46000.5, 0, false}, Case{46000.5, 46270.0, true}}) {
        role->pregnancyTime = c.since;
        role->dueTime = c.due;
        EXPECT_EQ(Tzor_ControlForm::GetStatusText().find(mark) != std::string::npos, c.shown) << c.since << " " << c.due;
    }
}

TEST_F(LeftoverSlotsWiring, TheAlmsPickSendsTheNpcKindAndTurnsAwayMonks) {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView view{*commute};
    Made<Tzor_MsgSender> sender{4'000'000u};
    Made<Tzor_MenuHandler> windows;
    Made<Tzor_CommandForm> panel;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    Tzor_NPC npc;
    npc.FNumber = 3;  // the scene number is not what the server asks for

    struct Case { uint16_t kind; uint8_t sect; bool sent; bool refused; };
    for (const Case& c : {Case{500, 0, true, false}, Case{500, 10, false, true}, Case{500, 37, false, true},
                          Case{500, 38, true, false}, Case{41288, 0, false, false}}) {
        npc.FKind = c.kind;
        npc.data.FTag = c.sect;
        windows->SetUnderPointer(&npc);
        notes.texts.clear();
        const size_t before = view.Outgoing().size();
        panel->PickAlms();
        ASSERT_EQ(view.Outgoing().size() - before, c.sent ? 1u : 0u) << c.kind << "/" << int(c.sect);
        if (c.sent) {
            EXPECT_NE(view.Outgoing().back().find(std::string(1, char(154)) + Tzor_MsgSender::PackDWord(c.kind)),
                      std::string::npos);
        }
        EXPECT_EQ(!notes.texts.empty(), c.refused) << c.kind << "/" << int(c.sect);
    }
    windows->SetUnderPointer(nullptr);
    const size_t before = view.Outgoing().size();
    panel->PickAlms();
    EXPECT_EQ(view.Outgoing().size(), before) << "a pick that is no NPC is ignored";
}

TEST_F(LeftoverSlotsWiring, TheContestSwitchAndTheStationTokensComeFromTheirRecords) {
    Made<Tzor_FactionManager> factions;
    Made<Tzor_SceneCtrl> scene;
    EXPECT_TRUE(scene->IsSectContestNpc(21, "门派比武"_gbk));
    factions->switches[0].on = true;  // registration is open
    EXPECT_FALSE(scene->IsSectContestNpc(21, "门派比武"_gbk));

    Made<TKesh_Fight> fight;
    fight->battleKind = 14;
    fight->setup.map = 1739700;
    fight->markers[2][3].value = 77;
    fight->markers[1][0].value = 88;  // a station, not a holder
    EXPECT_TRUE(TVosk_GroupPicForm::IsBattleCommandHolder(77));
    EXPECT_FALSE(TVosk_GroupPicForm::IsBattleCommandHolder(88));
}

}  // namespace

namespace {

// Leaving a sect through the client's own helper host clears the own directory record's sect standing.
TEST(SectStanding, LeavingASectClearsTheOwnRecord) {
    Made<Tzor_Role> role;
    Made<Tzor_PlayerManager> players;
    role->id = 12;
    Tzor_Player* own = players->GetPlayer(players->AddPlayer(12));
    ASSERT_NE(own, nullptr);
    own->sectId = 5;
    own->SetSectName("ab");
    own->SetTitle("cd");
    InstallHelperHost(nullptr);
    TheHelperHost().ClearSectStanding();
    UninstallHelperHost();
    EXPECT_EQ(own->sectId, 0);
    EXPECT_EQ(own->sectName, "");
    EXPECT_EQ(own->sectTitle, "");
}

}  // namespace
