// The sea base's facilities on the siege map: the facility list, the gate areas and footprints, the siege
// messages' strengths, bunkers and sides, and the refusal of records naming no facility.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "sea_base_records.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/global.h"
#include "sea/dask_boatmanager.h"
#include "sea/sea_base.h"
#include "sea/sea_base_edit.h"
#include "sea_terrain.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// The value is 0x384, so it shows up as the bytes 0x84, 0x03, 0, 0 in the request the bunker test
// expects. Change both together.
constexpr int32_t SsOwnId = 900;

// The count comes from the vector, so a message shortened afterwards still announces the full
// number of records. The cut-record case depends on that.
std::string SsList(const std::vector<std::string>& records) {
    std::string m;
    bytes::PutU16(m, static_cast<uint16_t>(records.size()));
    for (const std::string& r : records) m += r;
    return m;
}

// One 6-byte record without a count in front, so several can be joined with + into a longer
// message. The number is 1-based: number 1 means table slot 0.
std::string SsStrength(uint16_t number, int32_t value) {
    std::string m;
    bytes::PutU16(m, number);
    bytes::PutI32(m, value);
    return m;
}

// Members are built in this order and destroyed in reverse. The link must stay ahead of the
// commute object, which takes its factory. Tests feed raw message bytes to the seabase handlers,
// then read the result from the ship manager's equipment table, the sea base state or the bytes
// sent.
struct SeaBaseSiege : ::testing::Test {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_ManManager> men;
    Made<Tzor_SceneCtrl> scene;
    Made<TDask_BoatManager> boats{ShipTables{}};
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    SeaBaseSiege() {
        FrameTick = 50'000;
        men->ownId = SsOwnId;
        men->AddMan(SsOwnId);
        scene->sceneNumber = seabase::SiegeMap;
    }
    // The sea base state is global and outlives the fixture. Without the reset a flag such as
    // siegeBattle would leak into the next test. This body runs before the members are destroyed,
    // so the managers still exist here.
    ~SeaBaseSiege() override { ResetSeaBaseState(); }
    // Taking the messages also empties the queue, so each expectation covers just what was sent
    // since the previous call.
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(*commute).TakeOutgoing(); }
    // Takes the 0-based slot, one less than the number in the messages, and dereferences it
    // unchecked. An emptied slot has to be tested through boats->equipment instead.
    Tmirv_SeaZoneEqu& At(int32_t slot) { return *boats->equipment[static_cast<size_t>(slot)]; }
    TDask_Boat& OwnShip(uint8_t type = 3) { return *boats->BoatAt(boats->AddBoat(SsOwnId, type, "", 5000, 5000, 100, 100)); }
};

TEST_F(SeaBaseSiege, TheListFillsTheTableAndOnlyTheTwoGatesGetAreas) {
    // Three records share kind 20 and differ in position, which decides the gate area: the first
    // two points give areas 1 and 2.
    seabase::HandleSeaZoneFacilities(SsList({SeaBaseRecord(20, 5344, 5584, 10000), SeaBaseRecord(20, 4816, 5966, 6000),
                                             SeaBaseRecord(20, 5000, 5000, 10000), SeaBaseRecord(30, 7000, 4000, 5000),
                                             SeaBaseRecord(10, 7300, 3900, 50000)}));
    ASSERT_EQ(boats->equipmentCount, 5);
    EXPECT_EQ(At(0).number, 1);
    EXPECT_EQ(At(4).number, 5);
    EXPECT_EQ(At(0).gateArea, 1);
    EXPECT_EQ(At(1).gateArea, 2);
    EXPECT_EQ(At(2).gateArea, 0) << "a gate elsewhere has no area";
    EXPECT_EQ(At(3).picture, 41201);
    EXPECT_EQ(At(3).maxStrength, 5000);
    EXPECT_EQ(At(4).picture, 0) << "the headquarters flag is never drawn";
    EXPECT_TRUE(TheSeaBaseState().facilitiesLoaded);
    // A second list replaces the first; a count of 0 changes nothing.
    seabase::HandleSeaZoneFacilities(SsList({SeaBaseRecord(40, 100, 100, 2000)}));
    EXPECT_EQ(boats->equipmentCount, 1);
    EXPECT_EQ(At(0).picture, 41200);
    // The old entries are released, not just left behind the lower count.
    EXPECT_FALSE(boats->equipment[1]);
    seabase::HandleSeaZoneFacilities(SsList({}));
    EXPECT_EQ(boats->equipmentCount, 1);
    // A cut record ends the list; the whole records before it stand.
    seabase::HandleSeaZoneFacilities(SsList({SeaBaseRecord(50, 1, 2, 100), SeaBaseRecord(60, 3, 4, 100)}).substr(0, 2 + 9 + 5));
    // 16 of the 20 bytes arrive: 2 of count, 9 of the first record and 5 of the second. Slot 0
    // changing from kind 40 to 50 proves that the shortened list was applied and not refused.
    EXPECT_EQ(boats->equipmentCount, 1);
    EXPECT_EQ(At(0).kind, 50);
}

TEST_F(SeaBaseSiege, StrengthsSwitchTheFiguresAtTheirThresholds) {
    seabase::HandleSeaZoneFacilities(SsList({SeaBaseRecord(20, 5344, 5584, 10000), SeaBaseRecord(30, 7000, 4000, 5000),
                                             SeaBaseRecord(40, 7100, 4000, 2000), SeaBaseRecord(50, 6000, 3000, 100)}));
    struct Case {
        uint16_t number;
        int32_t value, figure;
    };
    // The cases run in order on one table. The gate keeps its figure at 7000 and changes at 6999;
    // the bunker does so at 4000 and 3999. At 0 or below these two show a ruin, while kinds 40 and
    // 50 get picture 0.
    for (const Case& c : {Case{1, 7000, 41195}, Case{1, 6999, 41197}, Case{1, 0, 41199}, Case{2, 4000, 41201},
                          Case{2, 3999, 41202}, Case{2, -5, 41203}, Case{3, 1, 41200}, Case{3, 0, 0}, Case{4, 0, 0}}) {
        seabase::HandleSeaZoneStrengths(SsStrength(c.number, c.value));
        EXPECT_EQ(At(c.number - 1).picture, c.figure) << c.number << " at " << c.value;
        // The strength is stored as sent, so -5 stays -5 and is not raised to 0.
        EXPECT_EQ(At(c.number - 1).strength, c.value);
    }
    // A destroyed bunker shows its ruin.
    seabase::HandleSeaZoneStrengths(SsStrength(2, 5000));
    std::string destroyed;
    bytes::PutU16(destroyed, 2);
    seabase::HandleSeaZoneDestroyed(destroyed);
    EXPECT_EQ(At(1).picture, 41203);
}

TEST_F(SeaBaseSiege, ARecordNamingNoFacilityEndsTheMessageAfterTheOnesBeforeIt) {
    seabase::HandleSeaZoneFacilities(SsList({SeaBaseRecord(30, 7000, 4000, 5000), SeaBaseRecord(30, 7200, 4000, 5000)}));
    // With two facilities, 0 lies before the first, 3 is just past the last, and the other two are
    // far outside.
    for (uint16_t bad : {uint16_t{0}, uint16_t{3}, uint16_t{1001}, uint16_t{65535}}) {
        // The previous pass left 100 here. Slot 1 needs no reset because its record is never
        // reached.
        At(0).strength = 5000;
        // Records are applied as they are read, and the throw does not undo the ones already done.
        EXPECT_THROW(seabase::HandleSeaZoneStrengths(SsStrength(1, 100) + SsStrength(bad, 1) + SsStrength(2, 100)), RangeError)
            << bad;
        EXPECT_EQ(At(0).strength, 100);
        EXPECT_EQ(At(1).strength, 5000) << "records after the bad one are not applied";
    }
    // Four of six bytes hold the number and half the strength. Unlike a cut facility list, which
    // is accepted up to the cut, this throws.
    EXPECT_THROW(seabase::HandleSeaZoneStrengths(SsStrength(1, 100).substr(0, 4)), RangeError);
    // Shots of facilities that are not batteries are ignored; a battery aims at the target.
    std::string shot;
    for (uint16_t v : {uint16_t{1}, uint16_t{6000}, uint16_t{4100}}) bytes::PutU16(shot, v);
    seabase::HandleSeaZoneShots(shot);
    EXPECT_FALSE(At(0).guns);
}

TEST_F(SeaBaseSiege, GateFootprintsAreWrittenOnlyForTheTwoKnownGates) {
    // One bit per cell for 640 columns by 480 rows. Each group of eight columns takes 480
    // consecutive bytes, one per row.
    std::vector<uint8_t> mask(80 * 480, 0);
    auto blocked = [&](int32_t column, int32_t row) {
        // For cell (94, 117) the byte is 94 / 8 * 480 + 117 = 5397 and the bit is 94 % 8 = 6.
        return (mask[static_cast<size_t>(column / 8) * 480 + static_cast<size_t>(row)] >> (column % 8)) & 1;
    };
    seabase::WriteGateFootprint(mask, 2, 5000, 5000);
    EXPECT_EQ(std::count(mask.begin(), mask.end(), 0), static_cast<long>(mask.size())) << "another point opens no gate";
    seabase::WriteGateFootprint(mask, 2, 4816, 5966);  // gate 2's block starts at (94, 117)
    EXPECT_TRUE(blocked(94, 117));
    EXPECT_TRUE(blocked(94 + 10, 117 + 4));
    EXPECT_FALSE(blocked(94 + 3, 117));
    // The passage opens when the gate is ruined: state 0 clears what state 2 set.
    seabase::WriteGateFootprint(mask, 0, 4816, 5966);
    EXPECT_FALSE(blocked(94, 117));
    EXPECT_TRUE(blocked(94 + 1, 117 + 1));
    int32_t set = 0;
    // Counting the whole mask also catches bits set outside the gate's block. The expected sum is
    // 21 cells.
    for (int32_t c = 0; c < 640; ++c)
        for (int32_t r = 0; r < 480; ++r) set += blocked(c, r);
    EXPECT_EQ(set, 1 + 3 * 3 + 2 + 3 * 3);
    // A mask shorter than the map loses only the cells beyond it.
    std::vector<uint8_t> short_mask(10, 0);
    seabase::WriteGateFootprint(short_mask, 1, 5344, 5584);
    EXPECT_EQ(std::count(short_mask.begin(), short_mask.end(), 0), 10);
}

// The gate areas against an even-odd ray cast (the areas are simple polygons, so both rules agree).
TEST(SeaBaseAreas, GateAndMarkAreasAgreeWithARayCast) {
    auto rayCast = [](const auto& corners, int64_t x, int64_t y) {
        bool inside = false;
        // j trails i and starts at the last corner, so the closing edge is tested too.
        for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const auto& a = corners[i];
            const auto& b = corners[j];
            // Comparing with > on both ends counts a corner lying on the ray for one of its edges.
            // It also means a.y and b.y differ whenever the division is reached, so a level edge
            // cannot divide by zero.
            if ((a.y > y) != (b.y > y) && x < (int64_t{b.x} - a.x) * (y - a.y) / double(int64_t{b.y} - a.y) + a.x) inside = !inside;
        }
        return inside;
    };
    int32_t mismatches = 0, inside1 = 0;
    // The steps of 7 give 186 by 151 points, 28,086 in all.
    for (int32_t x = 4400; x <= 5700; x += 7)
        for (int32_t y = 5150; y <= 6200; y += 7) {
            const bool in1 = rayCast(seabase::GateCorners1, x, y), in2 = rayCast(seabase::GateCorners2, x, y);
            const int32_t expected = in1 ? 1 : (in2 ? 2 : 0);
            mismatches += seabase::GateAreaAt(x, y) != expected;
            inside1 += in1;
        }
    EXPECT_EQ(mismatches, 0);
    // Guards against an empty comparison: if the sweep missed gate 1, agreement on zeros would
    // prove nothing.
    EXPECT_GT(inside1, 100);
    EXPECT_TRUE(Tmirv_SeaZoneMark{}.Contains(7368, 3912));
    EXPECT_FALSE(Tmirv_SeaZoneMark{}.Contains(6911, 3900));
}

TEST_F(SeaBaseSiege, AGateFootprintWrittenWhileTheLayoutIsEditedMovesItsPlacementTest) {
    SeaTerrain terrain;
    terrain.LandWestOf(0);
    TWemo_SeaZoneEdit& editor = TWemo_SeaZoneEdit::Ensure();  // the map's own terrain tests
    editor.PlaceKind = 3;
    // A small mine whose footprint reaches gate 2's block (ship-mask cell 94, 117).
    constexpr int32_t x = 94 * 48 + 18, y = 117 * 48 + 14;
    // The same point is tried three times with just a message in between, so a changed answer must
    // come from the gate's footprint.
    EXPECT_TRUE(editor.CanPlaceAtMap(x, y));
    seabase::HandleSeaZoneFacilities(SsList({SeaBaseRecord(20, 4816, 5966, 10000)}));
    EXPECT_FALSE(editor.CanPlaceAtMap(x, y)) << "the standing gate blocks ships there";
    EXPECT_EQ(editor.Refusal, 2);
    seabase::HandleSeaZoneStrengths(SsStrength(1, 0));
    EXPECT_TRUE(editor.CanPlaceAtMap(x, y)) << "the ruined gate opens the passage";
    // The fixture does not own the editor. Left alive, it would still be found by later tests.
    destroy<TWemo_SeaZoneEdit>();
}

TEST_F(SeaBaseSiege, ABunkerClickAsksToEnterOnlyWhenTheOwnShipMay) {
    seabase::HandleSeaZoneFacilities(SsList({SeaBaseRecord(40, 7100, 4000, 2000), SeaBaseRecord(30, 7000, 4000, 5000)}));
    At(0).Click();
    EXPECT_TRUE(Sent().empty()) << "no own ship";
    TDask_Boat& own = OwnShip();
    At(0).Click();
    EXPECT_TRUE(Sent().empty()) << "not a bunker";
    own.side = 2;
    At(1).Click();
    EXPECT_TRUE(Sent().empty()) << "the defenders' side";
    own.side = 1;
    At(1).Click();
    // After the two leading bytes come the own id in four bytes and the facility number 2 in two,
    // low byte first.
    EXPECT_EQ(Sent(), std::vector<std::string>{bytes::Of({158, 67, 0x84, 0x03, 0, 0, 2, 0})});
    // The bunker is remembered as soon as the request goes out, before any answer.
    EXPECT_EQ(own.bunker, 2);
    // The server refuses: the remembered bunker is forgotten.
    seabase::HandleBunkerRefused(std::string(1, '\x02'));
    EXPECT_EQ(own.bunker, 0);
    EXPECT_EQ(notes.texts, std::vector<std::string>{"距离太远或碉堡空间已满无法进入"});
    // Inside a bunker (188/88 flag 1) the ship asks no more; flag 2 lets it out.
    std::string flags;
    bytes::PutI32(flags, SsOwnId);
    flags.push_back(1);
    bytes::PutI32(flags, 12345);  // no such ship: skipped
    flags.push_back(1);
    seabase::HandleBunkerFlags(flags);
    EXPECT_EQ(own.insideBunker, 1);
    // Side 1 and bunker 0 are the same as before the click that did send, so the inside flag alone
    // stops this one.
    At(1).Click();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(SeaBaseSiege, TheSiegeMessagesGoThroughOneDispatchAndMarkTheBattle) {
    // The ship must exist before the sides message, which looks it up by id to store its side.
    OwnShip();
    // The list is only stored here as raw message bytes. The table stays empty until the side
    // changes.
    TheSeaBaseState().facilityList = SsList({SeaBaseRecord(30, 7000, 4000, 5000)});
    std::string sides{static_cast<char>(86)};
    bytes::PutI32(sides, SsOwnId);
    sides.push_back(2);
    seabase::DispatchSiegeMessage(sides);
    EXPECT_EQ(boats->FindBoat(SsOwnId)->side, 2);
    EXPECT_TRUE(TheSeaBaseState().siegeBattle);
    EXPECT_EQ(boats->equipmentCount, 1) << "the own side's change applies the stored list again";
    // Other sub-codes do nothing.
    ResetSeaBaseState();
    seabase::DispatchSiegeMessage(std::string{static_cast<char>(91), 1});
    EXPECT_FALSE(TheSeaBaseState().siegeBattle);
}

}  // namespace
