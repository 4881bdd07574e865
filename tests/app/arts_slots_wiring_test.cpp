// The martial-arts slots as the app wires them: the NPC service's pointer practice, the slot limit, the
// flight values and the joint-move invitation's answer.
#include <gtest/gtest.h>

#include <climits>

#include "app/arts_slots_wiring.h"
#include "base/frametick.h"
#include "base/global.h"
#include "featurewin/npc_services.h"
#include "hud/zor_commandform.h"
#include "hud/zor_controlform.h"
#include "player/rule_tables.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// Drives the wired slots through the same hooks the client calls, against a cursor and a scene
// that each test makes afresh. Both are members, so they exist before SetUp wires the slots and
// are still alive when TearDown unwires them. Panels and the role are made inside the tests that
// need them.
struct ArtsSlots : ::testing::Test {
    Made<Tzor_Cursor> cursor;
    Made<Tzor_SceneCtrl> scene;
    void SetUp() override { WireArtsSlots(); }
    void TearDown() override { UnwireArtsSlots(); }
};

TEST_F(ArtsSlots, PointerPracticeRunsForTheServicesSecondsWithinTheCountersRange) {
    struct Case {
        int32_t seconds;
        int32_t counter;
    };
    // Seconds become milliseconds held within 0 and INT32_MAX: 30 gives 30000, -4 gives 0, and
    // INT32_MAX stays put where a plain multiplication by 1000 would overflow.
    for (const Case c : {Case{30, 30'000}, Case{-4, 0}, Case{INT32_MAX, INT32_MAX}}) {
        scene->practiceFlag = false;
        FrameTick = 5000;
        TheServiceHooks().startPointerPractice(c.seconds);
        EXPECT_EQ(cursor->counter, c.counter) << c.seconds;
        EXPECT_EQ(cursor->mode, 53);
        EXPECT_TRUE(cursor->actionMode);
        EXPECT_TRUE(scene->practiceFlag);
        EXPECT_EQ(scene->practiceTick, 5000u);
    }
}

TEST_F(ArtsSlots, TheSlotLimitIsSixteenUntilTheServerSetsIt) {
    EXPECT_EQ(RuleHooks().martialSlotLimit(), 16);
    Made<Tzor_ControlForm> panel;
    EXPECT_EQ(RuleHooks().martialSlotLimit(), 16);
    // A panel whose capacity was never set still answers 16; only a set capacity, here 20,
    // replaces the default.
    panel->skillCapacity = 20;
    EXPECT_EQ(RuleHooks().martialSlotLimit(), 20);
}

TEST_F(ArtsSlots, TheFlightValueFollowsTheFiguresSex) {
    Made<Tzor_Role> role;
    role->StoreAttr(22, 500);
    role->StoreAttr(26, 900);
    const auto& value = Tzor_ManManager::Hooks().ownFlightValue;
    EXPECT_EQ(value(1), 500);
    EXPECT_EQ(value(127), 500);
    // The figure number picks the attribute: 1 and 127 read attribute 22, while 128 is the first
    // to read attribute 26.
    EXPECT_EQ(value(128), 900);
}

TEST_F(ArtsSlots, TheInvitationsAnswerSetsThePracticeBattleOrDropsThePendingSet) {
    Made<Tzor_CommandForm> panel;
    panel->creationSet = 2;
    ArtsClearPendingInvitation();
    EXPECT_EQ(panel->creationSet, 0);
    EXPECT_FALSE(scene->practiceBattle);
    ArtsSetPracticeBattle();
    EXPECT_TRUE(scene->practiceBattle);
}

}  // namespace
