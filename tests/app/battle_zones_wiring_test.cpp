// The zone records as the battle drawing sees them: one record at a time through a view whose changes
// (hit byte, flash, state) reach the record before anything else reads it, without overwriting what a
// message changed in the meantime.
#include <gtest/gtest.h>

#include "base/global.h"
#include "battle/battle_frame.h"
#include "battle/hit_lists.h"
#include "battle/kesh_fight.h"

void WireBattleZones();
void UnwireBattleZones();

namespace {

struct ZonesWiring : ::testing::Test {
    TKesh_Fight* fight = nullptr;
    void SetUp() override {
        fight = &make<TKesh_Fight>();
        fight->siegeBuildingCount = 2;
        for (SiegeBuilding& b : fight->siegeBuildings) b.present = 1;
        WireBattleZones();
    }
    void TearDown() override {
        UnwireBattleZones();
        destroy<TKesh_Fight>();
    }
};

TEST_F(ZonesWiring, DrawingChangesReachTheRecord) {
    SiegeBuilding& first = fight->siegeBuildings[0];
    first.activity = 2;
    first.hits = 0;
    BattleFrameHooks& frame = TheBattleFrameHooks();
    BattleZoneState* z = frame.zoneRecord(0);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->hit, 2);
    z->flash = 21;
    z->state = 2;
    z->hit = 0;
    // A message clears the second record's hit byte while the drawing holds the first.
    fight->siegeBuildings[1].activity = 0;
    EXPECT_EQ(frame.zoneCount(), 2);
    EXPECT_EQ(first.activity, 0);
    EXPECT_EQ(first.state, 2);
    EXPECT_EQ(first.flashCounter, 21);

    // Fields the drawing left alone keep what a message wrote after the view was taken.
    z = frame.zoneRecord(1);
    fight->siegeBuildings[1].activity = 2;
    EXPECT_EQ(frame.zoneRecord(5000), nullptr);
    EXPECT_EQ(fight->siegeBuildings[1].activity, 2);

    HitListZone zone;
    EXPECT_TRUE(TheHitListHooks().zone(1, zone));
    EXPECT_EQ(zone.type, 2);
    EXPECT_FALSE(TheHitListHooks().zone(-1, zone));
}

// The shot's landing: the drawing reads the hit byte, a hit list is sent (which writes the view back) and
// only then is the hit byte cleared through the same view. The clearing must reach the record, or the
// tower reports its landing again every frame.
TEST_F(ZonesWiring, AChangeAfterAHitListIsSentReachesTheRecord) {
    SiegeBuilding& tower = fight->siegeBuildings[0];
    tower.activity = 2;
    BattleZoneState* z = TheBattleFrameHooks().zoneRecord(0);
    ASSERT_NE(z, nullptr);
    HitListZone zone;
    ASSERT_TRUE(TheHitListHooks().zone(0, zone));
    EXPECT_EQ(zone.type, 2);
    z->hit = 0;
    // A message sets the second record's hit byte meanwhile; the first view's write-back leaves it alone.
    fight->siegeBuildings[1].activity = 2;
    EXPECT_EQ(TheBattleFrameHooks().zoneCount(), 2);
    EXPECT_EQ(tower.activity, 0);
    EXPECT_EQ(fight->siegeBuildings[1].activity, 2);
    // A message that sets the first record again after the write-back is not undone by the view either.
    tower.activity = 2;
    EXPECT_EQ(TheBattleFrameHooks().zoneCount(), 2);
    EXPECT_EQ(tower.activity, 2);
}

}  // namespace
