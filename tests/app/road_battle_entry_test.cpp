// The game stage against the practice server, into battles from the map: the Bright Peak guard's join
// choice walks toward the peak and asks to join (the server reads a whole 48 and logs it); a team member
// choosing it is refused and nothing goes out; a click on an NPC that is fought sends the 48 that names
// it, and the server's battle start follows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hall_road.h"

#include "base/frametick.h"
#include "base/notices.h"
#include "battle/entry_requests.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "ui/zor_cursor.h"
#include "world/zor_manmanager.h"
#include "world/zor_npc.h"

namespace {

struct RoadBattleEntry : HallRoad {
    std::vector<std::string> serverLog;
    void SetUp() override {
        HallRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
    }
    void TearDown() override {
        server.log = nullptr;
        HallRoad::TearDown();
    }
    bool Logged(const std::string& text) const {
        for (const std::string& line : serverLog)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(RoadBattleEntry, TheBrightPeakChoiceReachesTheServerAsAWholeEntryRequest) {
    ASSERT_TRUE(EnterHall());
    Tzor_Man* own = the<Tzor_ManManager>().OwnCharacter();
    ASSERT_NE(own, nullptr);

    // In a team the guard refuses: no walk, no request.
    own->groupLeader = own->id;
    ChooseGuardTalkOption(GuardTalk::BrightPeak, 1);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FALSE(Logged("entry request"));
    EXPECT_FALSE(Logged("to 6111"));

    own->groupLeader = 0;
    ChooseGuardTalkOption(GuardTalk::BrightPeak, 1);
    EXPECT_TRUE(the<Tzor_SceneCtrl>().battlePending);
    ASSERT_TRUE(RunUntil([&] { return Logged("entry request"); }, 50));
    EXPECT_TRUE(Logged("entry request side 1 mode 7 entry 8 battleground 611100"));
    // The walk onto the peak's map went first; the practice world has no door there.
    EXPECT_TRUE(Logged("no door from scene 103 to 6111"));

    // The siege watch of the guard's dialogue names its headquarters battle.
    ChooseGuardTalkOption(GuardTalk::Siege, 3, 4);
    ASSERT_TRUE(RunUntil([&] { return Logged("battleground 9609"); }, 50));
    EXPECT_TRUE(Logged("entry request side 1 mode 5 entry 6 battleground 9609"));
}

TEST_F(RoadBattleEntry, AClickOnAFoughtNpcAsksForItsBattleAndTheServerStartsIt) {
    ASSERT_TRUE(EnterHall());
    for (int i = 0; i < 45; ++i) Frame();  // past the NPC's selection gap
    // The pointer the shared dialogs make at start-up; headless the test makes it.
    Made<Tzor_Cursor> cursor;
    Tzor_NPC npc;
    npc.FKind = 40001;
    npc.FNumber = 5;
    npc.data.FTag = 20;
    cursor->mode = 1;  // the attack pointer
    npc.DoSelect();
    ASSERT_TRUE(RunUntil([&] { return Routed(209) == 1; }, 100));
    EXPECT_NE(find<TKesh_Fight>(), nullptr);
    // It names the NPC by its number (the builder then sends no target): a battle of its own, not one
    // to join.
    EXPECT_TRUE(Logged("battle request target 0 object 5 kind 1"));
    EXPECT_FALSE(Logged("entry request"));
}

}  // namespace
