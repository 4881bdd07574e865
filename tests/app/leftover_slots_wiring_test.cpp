// The control panel's pregnancy status and the child lists' view of the own child, through the wiring.
#include <gtest/gtest.h>

#include <string>

#include "account/feature_choice_child.h"
#include "app/leftover_slots_wiring.h"
#include "base/global.h"
#include "hud/zor_controlform.h"
#include "player/zor_role.h"
#include "world/children/child_manager.h"
#include "world/zor_manmanager.h"

namespace {

struct LeftoverSlotsWiring : ::testing::Test {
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

TEST_F(LeftoverSlotsWiring, TheChildListsSeeOnlyTheOwnChild) {
    Made<Tzor_ManManager> men;
    men->ownId = 9;
    Made<TDask_ChildManager> kids;
    ChildListHooks& h = TheChildListHooks();
    kids->guardianId = 9;
    kids->AddChild(5 + TDask_ChildMan::IdOffset);  // another player's child
    kids->itemGroups[0][0] = {58413, 0, 200, 0};
    EXPECT_FALSE(h.hasOwnChild());
    EXPECT_EQ(h.guardianId(), 0);
    EXPECT_EQ(h.countItems(58413), 0) << "the item data of an absent child is stale";

    kids->AddChild(9 + TDask_ChildMan::IdOffset);
    ASSERT_TRUE(h.hasOwnChild());
    kids->ownChild->state = 5;
    EXPECT_EQ(h.guardianId(), 9);
    EXPECT_EQ(h.workState(), 5);
    kids->itemGroups[2][7] = {58413, 0, 200, 0};
    kids->itemGroups[1][3] = {58413, 0, 10, 0};
    EXPECT_EQ(h.countItems(58413), 2);

    h.setWorkKind(3);
    h.keepInnerForceRefill(450);
    EXPECT_EQ(kids->workKind, 3);
    EXPECT_EQ(kids->innerForceThreshold, 450);
}

}  // namespace
