// A hand-over ends the game stage and enters it again on the new link. What start-up wired for the whole
// run must still be wired on the second entry: the command panel's windows open from their commands as
// they did before the hand-over.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

#include "base/hook.h"
#include "artwin/dask_drillwugon.h"
#include "hud/zor_commandform.h"
#include "net/zor_comm.h"

namespace {

std::multiset<std::string> SlotsSet() {
    std::multiset<std::string> set;
    for (const HookSlot* slot : HookSlot::All())
        if (slot->Set()) set.insert(slot->Name());
    return set;
}

std::string Missing(const std::multiset<std::string>& from, const std::multiset<std::string>& in) {
    std::multiset<std::string> gone;
    std::set_difference(from.begin(), from.end(), in.begin(), in.end(), std::inserter(gone, gone.end()));
    std::string names;
    for (const std::string& n : gone) names += n + "\n";
    return names;
}

using HandOverRoad = GameRoad;

TEST_F(HandOverRoad, TheSecondGameStageKeepsEverySlotAndTheCommandPanelStillOpensItsWindows) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }));
    std::multiset<std::string> firstEntry = SlotsSet();
    // The system buttons are made only on the first link: their two slots go with them.
    for (const char* name : {"Tzor_PanelSysButton.Frozen", "Tzor_PanelSysButton.Press"}) {
        ASSERT_EQ(firstEntry.count(name), 1u) << name;
        firstEntry.erase(name);
    }

    ASSERT_EQ(server.HandOverAll(), 1);
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 2; }));
    ASSERT_TRUE(the<Tzor_Commute>().OnSecondLink());
    ASSERT_EQ(Stage().currentStage, Tzor_StageCtrl::Game);
    const std::multiset<std::string> secondEntry = SlotsSet();
    EXPECT_EQ(Missing(firstEntry, secondEntry), "") << "slots emptied by the stage end and not wired again";
    EXPECT_EQ(Missing(secondEntry, firstEntry), "") << "slots the second entry wired twice or anew";

    // The martial tab's practice command (position 3001) opens the practice window through the panel's
    // window dispatch, as it did on the first link.
    ASSERT_EQ(find<TDask_DrillWugon>(), nullptr);
    the<Tzor_CommandForm>().RunCommand(3001);
    auto* drill = find<TDask_DrillWugon>();
    ASSERT_NE(drill, nullptr);
    EXPECT_TRUE(drill->visible);
    TDask_DrillWugon::CloseInstance();
}

}  // namespace
