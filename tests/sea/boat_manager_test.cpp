// The ship manager's slots and ships: adding up to capacity, the slot top, the boarded ship, moves,
// sinking, stepping, the shake, and the clean-up of a map change.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/global.h"
#include "base/random.h"
#include "sea/dask_boatmanager.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_mapctrl.h"
#include "world/zor_manmanager.h"
#include "deck_scenes.h"

namespace {

constexpr int32_t BmOwnId = 700;

struct BoatManagerTest : ::testing::Test {
    Made<TDask_BoatManager> boats{ShipTables{}};
    void SetUp() override { FrameTick = 10'000; }
};

TEST_F(BoatManagerTest, The2401stShipIsRefusedAndNothingChanges) {
    for (int32_t id = 1; id <= TDask_BoatManager::BoatCapacity; ++id) ASSERT_EQ(boats->AddBoat(id, 1, "s", 100, 100, 10, 10), id - 1);
    EXPECT_EQ(boats->boatTop, 2400);
    EXPECT_EQ(boats->AddBoat(5000, 1, "late", 100, 100, 10, 10), -1);
    EXPECT_EQ(boats->IndexOfBoat(5000), -1);
    // A ship already afloat is found, not added again, even with every slot taken.
    EXPECT_EQ(boats->AddBoat(1234, 1, "s", 0, 0, 0, 0), 1233);
    boats->RemoveBoat(17);
    EXPECT_EQ(boats->AddBoat(5000, 2, "late", 100, 100, 10, 10), 16) << "a freed slot is taken again";
}

TEST_F(BoatManagerTest, EveryShipAfloatIsFoundAfterRemovalsInAnyOrder) {
    // Ids spread over the whole range and a third that share one home in the id index (the low bits of
    // the id with the block of 8,192 it lies in folded in), a full manager, then half of them gone in a
    // shuffled order: each survivor keeps its slot, each removed id is gone, and the freed slots take new
    // ships that are found too.
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < TDask_BoatManager::BoatCapacity; ++i)
        ids.push_back(i % 3 == 0 ? (5 ^ i) + i * 8192 : 7 + i * 40'009);
    std::vector<int32_t> slots;
    for (const int32_t id : ids) slots.push_back(boats->AddBoat(id, 1, "s", 0, 0, 1, 1));
    std::vector<size_t> order(ids.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    for (size_t i = order.size() - 1; i > 0; --i) std::swap(order[i], order[ClientRandom(static_cast<uint32_t>(i + 1))]);
    std::set<size_t> gone(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(order.size() / 2));
    for (const size_t i : gone) boats->RemoveBoat(ids[i]);
    for (size_t i = 0; i < ids.size(); ++i) {
        ASSERT_EQ(boats->IndexOfBoat(ids[i]), gone.count(i) ? -1 : slots[i]) << "ship " << ids[i];
        if (!gone.count(i)) {
            ASSERT_EQ(boats->FindBoat(ids[i])->id, ids[i]);
        }
    }
    for (int32_t k = 0; k < 100; ++k) {
        const int32_t slot = boats->AddBoat(900'000 + k, 1, "new", 0, 0, 1, 1);
        ASSERT_GE(slot, 0);
        EXPECT_EQ(boats->IndexOfBoat(900'000 + k), slot);
    }
}

TEST_F(BoatManagerTest, RemovingLowersTheTopToTheNextUsedSlot) {
    for (int32_t id : {11, 12, 13, 14}) boats->AddBoat(id, 1, "", 0, 0, 0, 0);
    boats->RemoveBoat(13);
    EXPECT_EQ(boats->boatTop, 4) << "a hole below the top leaves it";
    boats->RemoveBoat(14);
    EXPECT_EQ(boats->boatTop, 2);
    boats->RemoveBoat(99);  // absent: ignored
    boats->RemoveBoat(12);
    boats->RemoveBoat(11);
    EXPECT_EQ(boats->boatTop, 0);
    EXPECT_EQ(boats->BoatAt(-1), nullptr);
    EXPECT_EQ(boats->BoatAt(2400), nullptr);
}

TEST_F(BoatManagerTest, BadTypesMakeNoShip) {
    EXPECT_THROW(boats->AddBoat(1, 0, "", 0, 0, 0, 0), RangeError);
    EXPECT_THROW(boats->AddBoat(1, 9, "", 0, 0, 0, 0), RangeError);
    EXPECT_THROW(boats->AddNpcBoat(100000007, 10, 0, 0, 0), RangeError) << "NPC ships are types 1..6";
    EXPECT_EQ(boats->boatTop, 0);
    EXPECT_EQ(boats->npcCount, 0);
}

TEST_F(BoatManagerTest, TheBoardedShipTakesOnlyNewHullValues) {
    boats->boardedShipId = 42;
    ASSERT_EQ(boats->AddBoat(42, 3, "first", 500, 600, 100, 200), 0);
    EXPECT_EQ(boats->boardedShip, boats->BoatAt(0));
    EXPECT_EQ(boats->AddBoat(42, 5, "second", 1, 2, 20, 300), 0);
    const TDask_Boat& b = *boats->boardedShip;
    EXPECT_EQ(b.type, 3);
    EXPECT_EQ(b.name, "first");
    EXPECT_EQ(b.x, 500);
    EXPECT_EQ(b.hull, 20);
    EXPECT_EQ(b.maxHull, 300);
    boats->RemoveBoat(42);
    EXPECT_EQ(boats->boardedShip, nullptr) << "a freed boarded ship leaves no reference behind";
}

TEST_F(BoatManagerTest, PicturesFollowTheHullShare) {
    struct Case {
        uint8_t type;
        uint16_t hull, max;
        int32_t picture;
    };
    for (const Case& c : {Case{1, 31, 100, 20601}, Case{1, 30, 100, 20609}, Case{4, 10, 100, 20608}, Case{6, 1, 100, 20607},
                          Case{8, 5, 100, 20609}, Case{7, 1, 100, 20602}, Case{5, 1, 0, 20605}}) {
        TDask_Boat ship(c.type);
        boats->UpdateBoatPicture(ship, c.hull, c.max);
        EXPECT_EQ(ship.picture, c.picture) << int(c.type) << " " << c.hull << "/" << c.max;
    }
    boats->boardedShipId = 9;
    boats->AddBoat(9, 1, "", 0, 0, 100, 100);
    boats->SetHull(9, 30);
    EXPECT_TRUE(boats->damaged);
    boats->SetHull(9, 31);
    EXPECT_FALSE(boats->damaged);
}

TEST_F(BoatManagerTest, MovesApplyUnlessTheShipSinks) {
    boats->AddBoat(5, 1, "", 100, 100, 50, 100);
    ShipMove m{5, 100, -30, 2000, 3000, 2100, 2900, 7};
    FrameTick = 12'345;
    boats->ApplyMove(m);
    const TDask_Boat& b = *boats->FindBoat(5);
    EXPECT_EQ(b.state, TDask_Boat::Sailing);
    EXPECT_EQ(b.x, 2000);
    EXPECT_EQ(b.stepY, 3000);
    EXPECT_EQ(b.destX, 2100);
    EXPECT_EQ(b.velocityY, -30);
    EXPECT_EQ(b.stepClock, 12'345u);
    EXPECT_EQ(b.heading, 45);
    boats->SinkBoat(5, 400, 500);
    EXPECT_EQ(b.state, TDask_Boat::Sinking);
    EXPECT_EQ(b.y, 570);
    EXPECT_EQ(b.picture, 41095);
    boats->ApplyMove(m);
    EXPECT_EQ(b.x, 400) << "a sinking ship ignores moves";
    boats->ApplyMove(ShipMove{77, 1, 1, 1, 1, 1, 1, 0});  // absent: nothing
}

TEST(BoatStep, StepsRoundTheirSumsAndKeepTheirClock) {
    TDask_Boat b(1);
    b.state = TDask_Boat::Sailing;
    b.stepX = b.x = 1000;
    b.destX = 5000;
    b.velocityX = 100;
    b.stepClock = 0;
    for (int32_t expected : {1013, 1026, 1039}) {
        b.Step(b.stepClock + 100);
        EXPECT_EQ(b.x, expected);
    }
    // A late frame takes one step and leaves the clock behind by the rest, so the next frame catches up.
    const uint32_t base = b.stepClock;
    b.Step(base + 250);
    EXPECT_EQ(b.stepClock, base + 100);
    b.Step(base + 270);
    EXPECT_EQ(b.stepClock, base + 200);
    EXPECT_EQ(b.x, 1065);
}

TEST(BoatStep, AClockAheadOfTheTickSkipsTheShip) {
    TDask_Boat b(1);
    b.state = TDask_Boat::Sailing;
    b.destX = 5000;
    b.velocityX = 100;
    b.stepClock = 50'000;
    EXPECT_FALSE(b.Step(49'000));
    EXPECT_EQ(b.x, 0);
    EXPECT_EQ(b.stepClock, 50'000u);
    b.velocityX = -100;
    b.stepClock = 0;
    EXPECT_TRUE(b.Step(100));
    EXPECT_EQ(b.x, 0) << "pushed back to the edge";
    EXPECT_EQ(b.state, TDask_Boat::Idle);
}

TEST_F(BoatManagerTest, AShakeMovesTheViewElevenTimesAndStops) {
    Made<Tzor_MapCtrl> map;
    SeedClientRandom(3);
    boats->StartShake(1000);
    int moves = 0;
    for (uint32_t t = 1000; t < 4000; t += 20) {
        const int32_t vx = map->viewX, vy = map->viewY;
        const uint32_t clock = boats->shakeClock;
        boats->Update(t);
        if (boats->shakeClock != clock) {
            ++moves;
            EXPECT_GT(t - clock, 100u);
        } else {
            EXPECT_EQ(map->viewX, vx);
            EXPECT_EQ(map->viewY, vy);
        }
    }
    EXPECT_EQ(moves, 11);
    EXPECT_FALSE(boats->shaking);
}

TEST_F(BoatManagerTest, AMapChangeKeepsOnlyTheOwnShip) {
    Made<Tzor_Role> role;
    role->shipId = BmOwnId;
    boats->AddBoat(301, 1, "", 0, 0, 0, 0);
    boats->AddBoat(BmOwnId, 2, "own", 0, 0, 0, 0);
    boats->AddBoat(302, 1, "", 0, 0, 0, 0);
    boats->AddNpcBoat(100000013, 100, 10, 10, 0);
    boats->ClearForSceneChange();
    EXPECT_EQ(boats->IndexOfBoat(301), -1);
    EXPECT_EQ(boats->IndexOfBoat(302), -1);
    EXPECT_EQ(boats->IndexOfBoat(BmOwnId), 1);
    EXPECT_EQ(boats->boardedShipId, BmOwnId);
    EXPECT_EQ(boats->boardedShip, boats->BoatAt(1));
    EXPECT_EQ(boats->boatTop, 2);
    EXPECT_EQ(boats->npcCount, 0);
    EXPECT_EQ(boats->npcTop, 0);
}

TEST_F(BoatManagerTest, NpcShipsTakeTheirSlotsAndHomes) {
    std::string rec;
    bytes::PutI32(rec, 100000123);
    rec += std::string(1, '\x02') + "NP";
    rec.resize(27, '\0');
    bytes::PutU16(rec, 12000);
    bytes::PutU16(rec, 300);
    ShipTables t;
    t.servers = ReadServerShips(rec);
    TDask_BoatManager own(std::move(t));
    ASSERT_EQ(own.AddNpcBoatAtHome(100000123), 0);
    const TDask_NpcBoat& n = *own.NpcBoatAt(0);
    EXPECT_EQ(n.type, 3);
    EXPECT_EQ(n.maxHull, 1500);
    EXPECT_EQ(n.gunCount, 2);
    EXPECT_EQ(n.hull, 1500);
    EXPECT_EQ(n.name, "NP");
    EXPECT_EQ(n.x, 12000);
    EXPECT_EQ(n.zone.left, 11150);
    EXPECT_EQ(n.zone.right, 12750);
    EXPECT_EQ(n.zone.top, 0);
    // The same id again stays one ship; a 51st is refused.
    EXPECT_EQ(own.AddNpcBoat(100000123, 10, 5, 5, 42), 0);
    EXPECT_EQ(own.npcCount, 1);
    for (int32_t i = 1; i < TDask_BoatManager::NpcCapacity; ++i) ASSERT_EQ(own.AddNpcBoat(100000001 + i * 10, 1, 0, 0, 0), i);
    EXPECT_EQ(own.AddNpcBoat(100009991, 1, 0, 0, 0), -1);
    EXPECT_EQ(own.npcCount, 50);
}

TEST_F(BoatManagerTest, ShotsAndFiresAreRefusedWhenFull) {
    for (int32_t i = 0; i < TDask_BoatManager::ShotCapacity; ++i)
        ASSERT_EQ(boats->AddShot(i, 1, 30, 0, 0, 500, 0, false, false, 1), i);
    EXPECT_EQ(boats->AddShot(5000, 1, 30, 0, 0, 500, 0, false, false, 1), -1) << "the 1,001st shot";
    boats->RemoveShots(999);
    EXPECT_EQ(boats->shotTop, 999);
    for (int32_t i = 0; i < TDask_BoatManager::FireCapacity; ++i) ASSERT_EQ(boats->AddFireEffect(i, 4, 0, 0, 0), i);
    EXPECT_EQ(boats->AddFireEffect(1, 4, 0, 0, 0), -1);
    // Finished fires go on the update; the flag falls with the last.
    // Six frames of 100 ms each (the first from the start), then the fire ends.
    for (int step = 0; step < 5; ++step) {
        FrameTick += 101;
        boats->Update(FrameTick);
        ASSERT_EQ(boats->fireTop, 1000) << step;
    }
    FrameTick += 101;
    boats->Update(FrameTick);
    EXPECT_EQ(boats->fireTop, 0);
    EXPECT_FALSE(boats->fireEffects);
}

TEST_F(BoatManagerTest, DeckSpotsAndDecksByType) {
    seatest::DeckScenes decks;
    Made<Tzor_MapCtrl> map;
    boats->boardedShipId = 1;
    boats->AddBoat(1, 7, "", 0, 0, 0, 0);
    EXPECT_TRUE(boats->IsPointOnDeckSpot(430, 820));
    EXPECT_FALSE(boats->IsPointOnDeckSpot(1060, 360));
    boats->GoOnDeck();
    EXPECT_FALSE(boats->onDeck) << "type 7 has no deck to go to";
    boats->RemoveBoat(1);
    boats->AddBoat(1, 4, "", 0, 0, 0, 0);
    EXPECT_TRUE(boats->IsPointOnDeckSpot(1060, 360));
    boats->GoOnDeck();
    EXPECT_TRUE(boats->onDeck);
}

TEST_F(BoatManagerTest, VisibleShipsLieInTheWidenedView) {
    boats->AddBoat(1, 1, "", 1000 - 151, 500, 0, 0);  // just left of the margin
    boats->AddBoat(2, 1, "", 1000 - 150, 500, 0, 0);
    boats->AddBoat(3, 1, "", 1500, 500 + 739, 0, 0);
    boats->AddBoat(4, 1, "", 1500, 499, 0, 0);  // above the view
    std::set<int32_t> slots;
    for (const auto& e : boats->VisibleEntries(1000, 500, 0)) slots.insert(e.slot);
    EXPECT_EQ(slots, (std::set<int32_t>{1, 2}));
    EXPECT_TRUE(boats->VisibleEntries(1000, 500, 1).empty());
}

}  // namespace

namespace {

TEST_F(BoatManagerTest, OnDeckTheFishingPointerMarksTheDeckSpots) {
    Made<Tzor_MapCtrl> map;
    Made<Tzor_MenuHandler> windows;
    Made<Tzor_Cursor> cursor;
    boats->boardedShipId = BmOwnId;
    boats->AddBoat(BmOwnId, 3, "own", 500, 500, 100, 100);
    boats->onDeck = true;
    map->viewX = 1000;
    map->viewY = 300;
    struct Case {
        int32_t mode, pointerX, pointerY;
        int32_t wantMode;
    };
    // The first spot of the large deck is (1057, 351)-(1100, 400).
    const Case cases[] = {
        {20, 70, 70, 21},   // the fishing pointer over a spot
        {21, 70, 70, 21},   // stays while it rests there
        {21, 0, 0, 20},    // off the spot
        {0, 70, 70, 0},    // another pointer is left alone
        {20, 100, 100, 20},  // (1100, 400) lies outside the spot
    };
    for (const Case& c : cases) {
        cursor->SetMode(c.mode);
        windows->SetPointer(c.pointerX, c.pointerY);
        boats->Update(FrameTick);
        EXPECT_EQ(cursor->mode, c.wantMode) << c.mode << " at " << c.pointerX;
    }
    boats->onDeck = false;
    cursor->SetMode(20);
    windows->SetPointer(70, 70);
    boats->Update(FrameTick);
    EXPECT_EQ(cursor->mode, 20) << "off the deck nothing changes";
}

}  // namespace
