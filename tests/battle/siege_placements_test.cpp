// The zone records as the headquarters pieces the battlefield's object drawing reads: the pieces in table
// order, each record's fields as the drawer wants them, ruins from the battle pictures, and the bars.
#include <gtest/gtest.h>

#include "base/global.h"
#include "battle/battle_slice.h"
#include "battle/field_objects.h"
#include "battle/kesh_fight.h"
#include "battle/siege_placements.h"
#include "player/battle_services.h"
#include "support/battle_art.h"

namespace {

struct SiegePieces : ::testing::Test {
    TKesh_Fight* fight = nullptr;
    void SetUp() override {
        fight = &make<TKesh_Fight>();
        fight->battleKind = 5;
        fight->siegeBuildingCount = 4;
        auto set = [&](size_t z, uint16_t kind, uint16_t code, uint16_t row, uint8_t state, int32_t hits) {
            SiegeBuilding& b = fight->siegeBuildings[z];
            b.present = 1;
            b.kind = kind;
            b.code = code;
            b.anchorRow = row;
            b.anchorColumn = 7;
            b.state = state;
            b.hits = hits;
            b.height = 9;
            b.frame = 1;
        };
        set(0, 45006, 1, 10, 0, 35);
        set(1, 45023, 0, 10, 0, 35);  // an empty place of the layout
        set(2, 45023, 3, 10, 2, 0);   // fallen
        set(3, 45001, 4, 95, 3, 40);  // in the safe zone (rows above 89), more hits than a bar holds
        fight->siegeBuildings[4].present = 1;  // beyond the used records
    }
    void TearDown() override { destroy<TKesh_Fight>(); }
};

TEST_F(SiegePieces, EveryHeldRecordWithAValueIsAPieceInTableOrder) {
    // As the headquarters drawer asks the battle door for the placed pieces.
    const BattleServices& door = TheBattleSlice();
    EXPECT_EQ(door.PlacedPieceZones(), (std::vector<int32_t>{0, 2, 3}));
    fight->siegeBuildingCount = 99999;  // a count past the table is held to it
    EXPECT_EQ(door.PlacedPieceZones(), (std::vector<int32_t>{0, 2, 3}));
}

TEST_F(SiegePieces, ARecordReadsAsTheDrawerWantsIt) {
    BattleZonePiece p;
    ASSERT_TRUE(BattleSiegeZonePiece(*fight, 0, p));
    EXPECT_EQ(p.kind, 45006);
    EXPECT_EQ(p.value, 1);
    EXPECT_EQ(p.row, 10);
    EXPECT_EQ(p.column, 7);
    EXPECT_EQ(p.height, 9);
    EXPECT_EQ(p.frame, 1);
    EXPECT_EQ(p.pictureFlag, 0);
    EXPECT_EQ(p.life, 35);
    EXPECT_EQ(p.barFlag, 0);
    EXPECT_FALSE(p.inSafeZone);
    // Pointed at: highlighted with its bar; aimed at: targetable with its bar.
    fight->siegeBuildings[0].underPointer = 1;
    ASSERT_TRUE(BattleSiegeZonePiece(*fight, 0, p));
    EXPECT_EQ(p.highlight, 1);
    EXPECT_EQ(p.barFlag, 1);
    fight->siegeBuildings[0].underPointer = 0;
    fight->siegeBuildings[0].inArea = 1;
    ASSERT_TRUE(BattleSiegeZonePiece(*fight, 0, p));
    EXPECT_EQ(p.targetable, 1);
    EXPECT_EQ(p.barFlag, 1);

    ASSERT_TRUE(BattleSiegeZonePiece(*fight, 2, p));
    EXPECT_EQ(p.pictureFlag, 2) << "a fallen piece lies as its ruin picture";
    ASSERT_TRUE(BattleSiegeZonePiece(*fight, 3, p));
    EXPECT_TRUE(p.inSafeZone);
    EXPECT_EQ(p.life, 35);
    EXPECT_EQ(p.look, 3);

    for (int32_t zone : {-1, 4, 1500, 1501}) EXPECT_FALSE(BattleSiegeZonePiece(*fight, zone, p)) << zone;
}

// The data kit's art holds every picture the headquarters pieces draw from, with room for the three
// frames (0..2) of each piece's cell and for the bar's frame.
TEST(SiegePieceArt, EveryPictureThePiecesDrawIsInTheKit) {
    struct Need {
        const char* name;
        int32_t width, height;
    };
    for (const Need n : {Need{"t00920", 3 * 96, 48}, Need{"t00921", 3 * 190, 97}, Need{"t00923", 3 * 190, 96},
                         Need{"Break3", 3 * 108, 57}, Need{"Bar1", 46, 10}}) {
        bool found = false;
        for (const fixtures::BattleArtSheet& s : fixtures::BattleArtSheets()) {
            if (s.name != n.name) continue;
            found = true;
            EXPECT_GE(s.width, n.width) << n.name;
            EXPECT_GE(s.height, n.height) << n.name;
        }
        EXPECT_TRUE(found) << n.name;
    }
}

}  // namespace
