// The single-field updates of combatants already in the tables: action phase (222), own gauge (223),
// scores (224), status values (225), cell and facing (227) and facings (231).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/global.h"
#include "battle/cell_grid.h"
#include "battle/battle_send.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/handlers/battle_messages.h"
#include "player/zor_role.h"

namespace {

// No fighter or unit in these tests is given 777, so a record that carries it always names a
// stranger.
constexpr int32_t UpdOwnId = 501, UpdOtherId = 502, UpdAbsentId = 777;

// The slot sits above the kind in the decimal digits: slot 7 with kind 56999 gives 100,756,999. A
// kind of 100,000 or more would spill into the slot number.
int32_t UpdUnitId(int32_t slot, int32_t kind) {
    return 100'000'000 + slot * 100'000 + kind;
}

// The tail decides which message the record fits: one byte after the id for 222 and 231, three
// (row, column, facing) for 227. A shorter tail, or an empty one, makes the cut records of the
// last test.
std::string UpdRecord(int32_t id, std::initializer_list<int> tail) {
    std::string b;
    bytes::PutI32(b, id);
    return b + bytes::Of(tail);
}
// Seven bytes, with the field written as it travels, still 30,000 above the value it stands for:
// 30005 means 5.
std::string UpdStatus(int32_t id, uint8_t type, uint16_t field) {
    std::string b;
    bytes::PutI32(b, id);
    bytes::PutU8(b, type);
    bytes::PutU16(b, field);
    return b;
}
// Eight bytes; the score is a full signed 32-bit number, so a negative one survives the trip.
std::string UpdScore(int32_t id, int32_t score) {
    std::string b;
    bytes::PutI32(b, id);
    bytes::PutI32(b, score);
    return b;
}

// Slot 0 holds the own fighter and slot 1 another one, both in camp 1. Units are added by the
// tests that need them and belong to camp 2, so the two sides weigh on separate occupancy
// counters.
struct BattleUpdates : ::testing::Test {
    Made<Tzor_Role> role;
    Made<TKesh_Fight> fight;
    std::vector<std::pair<int, int>> sent;  // (selector, byte) of every report asked for

    void SetUp() override {
        Fighter(0, UpdOwnId);
        Fighter(1, UpdOtherId);
        // The listener keeps a pointer to this fixture and ignores its third argument, so tests
        // compare only selector and byte.
        TheBattleSendListener() = [this](uint8_t selector, uint8_t byte, int32_t) {
            sent.emplace_back(selector, byte);
        };
    }
    // Without this, a report sent after the test would still call the lambda and write through a
    // fixture that is gone.
    void TearDown() override { TheBattleSendListener() = nullptr; }
    // Sets only these fields and leaves the rest of the slot as it was; a test that needs a blank
    // fighter must assign Human{} first.
    Human& Fighter(size_t slot, int32_t id) {
        Human& h = fight->fighters[slot];
        h.inUse = 1;
        h.id = h.kind = id;
        h.camp = 1;
        return h;
    }
    // Derives the id from the slot, so the unit can be found through its id. Calling it again for
    // the same slot changes the kind but keeps older status values.
    Human& Unit(size_t slot, int32_t kind) {
        Human& u = fight->units[slot];
        u.inUse = 1;
        u.id = UpdUnitId(static_cast<int32_t>(slot), kind);
        u.kind = kind;
        u.camp = 2;
        return u;
    }
    // The cast reads the slot as signed 16 bits whatever type it is stored in, so a stored 65535
    // compares as -1.
    int16_t StatusOf(const Human& h, size_t t) const { return static_cast<int16_t>(h.statusSlots[t]); }
    uint16_t Occupancy(int32_t row, int32_t column, uint8_t camp) {
        return fight->Occupancy(row, column)[camp];
    }
    // A usable open battlefield around the cells the tests walk on, each cell's screen point known.
    void LayOutCells() {
        // Cell (6, 7), for example, gets screenX 1000 + 336 - 288 = 1048 and screenY 500 + 112 +
        // 96 = 708.
        for (int32_t r = 0; r <= 20; ++r)
            for (int32_t c = 0; c <= 20; ++c) {
                fight->Deploy(r, c)->usable = 1;
                fight->Cell(r, c).screenX = 1000 + 48 * c - 48 * r;
                fight->Cell(r, c).screenY = 500 + 16 * c + 16 * r;
            }
    }
};

TEST_F(BattleUpdates, StatusValuesAreTheFieldLessThirtyThousandAsSigned16Bits) {
    struct Case {
        uint16_t field;
        int16_t value;
    };
    // The last two rows are the ends of what the field can carry here: 0 - 30000 = -30000 and
    // 62767 - 30000 = 32767, the largest signed 16-bit number.
    const Case cases[] = {{30000, 0}, {30001, 1}, {29999, -1}, {0, -30000}, {62767, 32767}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        fight->lifeChanged = 0;
        // Both records travel in one body, which also shows that the list is walked past its first
        // entry. Type 27 is the highest one accepted; the last test sends 28.
        BattleHandleMessage(225, UpdStatus(UpdOwnId, 4, c.field) + UpdStatus(UpdOtherId, 27, c.field));
        EXPECT_EQ(StatusOf(fight->fighters[0], 4), c.value);
        EXPECT_EQ(role->statuses[4], c.value);  // the own role keeps its copy
        EXPECT_EQ(StatusOf(fight->fighters[1], 27), c.value);
        EXPECT_EQ(fight->lifeChanged, 1);
    }
    EXPECT_EQ(role->statuses[27], 0);  // another fighter's status is not the own role's
}

TEST_F(BattleUpdates, StatusListsSkipStrangersAndTheUnitsThatIgnoreThem) {
    struct Case {
        int32_t kind;
        uint8_t mode;
        bool changed;
    };
    // Kinds 57000 to 57038 ignore status values; their neighbours 56999 and 57039 mark both edges
    // of that range. The last row repeats a kind that does take them, so only mode 9 can be what
    // stops it.
    const Case cases[] = {
        {56999, 0, true}, {57000, 0, false}, {57038, 0, false}, {57039, 0, true}, {56999, 9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " in mode " << int{c.mode});
        fight->battleKind = c.mode;
        Human& u = Unit(7, c.kind);
        // Every case reuses slot 7, so a 5 left by the case before would hide a record that was
        // ignored.
        u.statusSlots = {};
        fight->lifeChanged = 0;
        // The stranger comes first to show that an unknown id is passed over and does not end the
        // list. The two loose bytes at the end are too few for a seven-byte record and are
        // dropped.
        BattleHandleMessage(225, UpdStatus(UpdAbsentId, 3, 30005) + UpdStatus(u.id, 3, 30005) + "\x01\x02");
        EXPECT_EQ(StatusOf(u, 3), c.changed ? 5 : 0);
        EXPECT_EQ(fight->lifeChanged, 0);  // units do not touch the own vitals
    }
}

TEST_F(BattleUpdates, ConfusionEndingOnTheRidableUnitInAutomaticModeRestoresTheOwnCampOnce) {
    Human& own = fight->fighters[0];
    // The mount is an index into the unit table, so it must match the slot filled by Unit(5,
    // 38179) below.
    own.mountIndex = 5;
    // The current camp has to differ from the home camp, or the restoration could not be seen.
    own.camp = 3;
    own.homeCamp = 1;
    Unit(5, 38179);
    fight->automaticMode = 1;
    // Another fighter's confusion ending counts too; the second record finds the automatic mode off.
    BattleHandleMessage(225, UpdStatus(UpdOtherId, 10, 30000) + UpdStatus(UpdOwnId, 10, 30000));
    EXPECT_EQ(own.camp, 1);
    EXPECT_EQ(fight->automaticMode, 0);
    // Two records end the confusion (30000 - 30000 = 0), yet one report goes out, because the
    // first already cleared the automatic mode.
    EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{214, 0}}));

    struct Case {
        const char* what;
        int32_t mount, mountKind;
        uint8_t automatic;
        uint16_t field;
        uint8_t type;
    };
    // Each row breaks one condition of the case above and keeps the others, so a failure points at
    // the condition that is no longer checked. Index 400 must be refused before the unit table is
    // read with it.
    const Case quiet[] = {
        {"still confused", 5, 38179, 1, 30001, 10},    {"another status", 5, 38179, 1, 30000, 9},
        {"no automatic mode", 5, 38179, 0, 30000, 10}, {"another mount", 5, 38180, 1, 30000, 10},
        {"no mount", -1, 38179, 1, 30000, 10},         {"a mount past the table", 400, 38179, 1, 30000, 10},
    };
    for (const Case& c : quiet) {
        SCOPED_TRACE(c.what);
        sent.clear();
        own.camp = 3;
        own.mountIndex = c.mount;
        // The kind is written to slot 5 even when the mount points elsewhere, so a ridable unit
        // exists in every row but the one for another mount.
        fight->units[5].kind = c.mountKind;
        fight->automaticMode = c.automatic;
        BattleHandleMessage(225, UpdStatus(UpdOwnId, c.type, c.field));
        EXPECT_EQ(own.camp, 3);
        EXPECT_TRUE(sent.empty());
    }
    // A camp never noted is not taken, but the server still hears the own camp and the mode ends.
    sent.clear();
    own.mountIndex = 5;
    fight->units[5].kind = 38179;
    own.homeCamp = 0;
    fight->automaticMode = 1;
    BattleHandleMessage(225, UpdStatus(UpdOwnId, 10, 30000));
    EXPECT_EQ(own.camp, 3);
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(fight->automaticMode, 0);
}

TEST_F(BattleUpdates, PositionsMoveTheFootprintAndTheScreenPoint) {
    LayOutCells();
    fight->viewX = 30;
    fight->viewY = -20;
    Human& other = fight->fighters[1];
    other.row = 3;
    other.column = 4;
    other.carried = 1;
    // The grid must agree with the row and column just set: the move lifts the footprint from the
    // old cell, which the zero at (3, 4) confirms.
    fight->AddFootprint(3, 4, 0, 1, 0);
    BattleHandleMessage(227, UpdRecord(UpdOtherId, {6, 7, 5}));
    EXPECT_EQ(other.row, 6);
    EXPECT_EQ(other.column, 7);
    EXPECT_EQ(other.facing, 5);
    EXPECT_EQ(other.carried, 0);
    const BattleCell& cell = fight->Cell(6, 7);
    // The stand point is the cell's point less a fixed offset and the view: 1048 - 81 - 30 = 937
    // across and 708 - 91 + 20 = 637 down.
    EXPECT_EQ(other.screenX, cell.screenX - 81 - 30);
    EXPECT_EQ(other.screenY, cell.screenY - 91 + 20);
    EXPECT_EQ(other.targetX, other.screenX);
    EXPECT_EQ(other.targetY, other.screenY);
    EXPECT_EQ(Occupancy(3, 4, 1), 0);
    EXPECT_EQ(Occupancy(6, 7, 1), 99);
    EXPECT_EQ(fight->viewX, 30);  // the view moves only for the own fighter in mode 20

    // A defeated fighter moves without stamping its footprint.
    other.defeated = 1;
    BattleHandleMessage(227, UpdRecord(UpdOtherId, {9, 9, 0}));
    // The old footprint is still lifted from (6, 7); only the new stamp is left out.
    EXPECT_EQ(Occupancy(6, 7, 1), 0);
    EXPECT_EQ(Occupancy(9, 9, 1), 0);
    EXPECT_EQ(other.row, 9);

    // A unit carries its own footprint shape: shape 4 weighs its cell and the three behind it.
    Human& unit = Unit(12, 50001);
    unit.footprintShape = 4;
    unit.row = unit.column = 2;
    // The shape passed here must equal the unit's footprintShape, since the move lifts the old
    // cells by that shape.
    fight->AddFootprint(2, 2, 4, 2, 0);
    BattleHandleMessage(227, UpdRecord(unit.id, {10, 11, 2}));
    EXPECT_EQ(Occupancy(1, 1, 2), 0);
    // (9, 10) is one row and one column behind the new cell (10, 11), so the whole shape moved and
    // not just its anchor.
    EXPECT_EQ(Occupancy(9, 10, 2), 99);
    EXPECT_EQ(Occupancy(10, 11, 2), 99);
    EXPECT_EQ(unit.inUse, 1);

    // Mode 20: the own fighter's move puts the view where the wide field needs it.
    fight->battleKind = 20;
    BattleHandleMessage(227, UpdRecord(UpdOwnId, {1, 1, 0}));
    EXPECT_EQ(fight->viewLimitX, 3508);
    EXPECT_EQ(fight->viewLimitY, 92);
    EXPECT_EQ(fight->viewX, -1400);
}

TEST_F(BattleUpdates, APositionRaisesTheMoveFlagsFoundOrNot) {
    for (int32_t id : {UpdOtherId, UpdAbsentId}) {
        SCOPED_TRACE(id);
        // Cleared for each id, so the second pass proves that an absent id raises the flag by
        // itself.
        fight->rangeRefresh = 0;
        BattleHandleMessage(227, UpdRecord(id, {1, 2, 3}));
        EXPECT_EQ(fight->fightersMoved, 1);
        EXPECT_EQ(fight->outcomeRequest, 1);
        EXPECT_EQ(fight->rangeRefresh, 1);
    }
}

TEST_F(BattleUpdates, PhaseGaugeScoresAndFacings) {
    Human& unit = Unit(3, 50001);
    BattleHandleMessage(222, UpdRecord(unit.id, {4}));
    EXPECT_EQ(unit.actionPhase, 4);
    // 223 names nobody: with an empty body the own fighter's gauge becomes 35.
    BattleHandleMessage(223, "");
    EXPECT_EQ(fight->fighters[0].gauge, 35);

    // Records of 8 and 5 bytes; a stranger is skipped and a tail shorter than a record is ignored.
    BattleHandleMessage(224,
                        UpdScore(UpdOtherId, 12) + UpdScore(UpdAbsentId, 5) + UpdScore(unit.id, -3) + "\x01\x02\x03");
    EXPECT_EQ(fight->fighters[1].score, 12);
    EXPECT_EQ(unit.score, -3);
    BattleHandleMessage(231,
                        UpdRecord(UpdOwnId, {6}) + UpdRecord(UpdAbsentId, {1}) + UpdRecord(unit.id, {7}) + "\x01");
    EXPECT_EQ(fight->fighters[0].facing, 6);
    EXPECT_EQ(unit.facing, 7);
}

// Each message ends at the record that names a slot or index outside its table; what came before stays.
TEST_F(BattleUpdates, OutOfRangeRecordsEndTheMessageAndKeepWhatCameBefore) {
    LayOutCells();
    // This is 125,000,001, which decodes to slot 250, the first one past the unit table.
    const int32_t pastUnits = UpdUnitId(250, 1);
    Human& other = fight->fighters[1];
    struct Case {
        const char* what;
        uint8_t type;
        std::string body;
        bool otherChanged;
    };
    // In the lists the bad record stands between a good own record and a good one for the other
    // fighter, so the outcome shows both that earlier work is kept and that later records are not
    // reached. The field 62768 would give 32768, one too many for 16 bits, and it ends the message
    // even though its id belongs to nobody.
    const Case cases[] = {
        {"225: status type 28", 225,
         UpdStatus(UpdOwnId, 5, 30001) + UpdStatus(UpdOwnId, 28, 30001) + UpdStatus(UpdOtherId, 5, 30001), false},
        {"225: a field past 62,767 holds no 16-bit value", 225,
         UpdStatus(UpdOwnId, 5, 30001) + UpdStatus(UpdAbsentId, 5, 62768) + UpdStatus(UpdOtherId, 5, 30001), false},
        {"225: a unit slot past the table", 225,
         UpdStatus(UpdOwnId, 5, 30001) + UpdStatus(pastUnits, 5, 30001) + UpdStatus(UpdOtherId, 5, 30001), false},
        {"224: a unit slot past the table", 224,
         UpdScore(UpdOwnId, 1) + UpdScore(pastUnits, 1) + UpdScore(UpdOtherId, 1), false},
        {"231: a unit slot past the table", 231,
         UpdRecord(UpdOwnId, {1}) + UpdRecord(pastUnits, {1}) + UpdRecord(UpdOtherId, {1}), false},
        {"222: a unit slot past the table", 222, UpdRecord(pastUnits, {1}), false},
        {"227: a unit slot past the table", 227, UpdRecord(pastUnits, {1, 1, 1}), false},
        {"227: row 251", 227, UpdRecord(UpdOtherId, {251, 1, 1}), false},
        {"227: column 255", 227, UpdRecord(UpdOtherId, {1, 255, 1}), false},
        {"227: cut before the facing", 227, UpdRecord(UpdOtherId, {1, 1}), false},
        {"222: cut before the phase", 222, UpdRecord(UpdOtherId, {}), false},
        {"227: row 250 is a cell", 227, UpdRecord(UpdOtherId, {250, 0, 1}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Assigning a blank Human clears what the previous case wrote; Fighter alone would leave
        // the old status, score and facing. The reference named other stays valid, as the slot is
        // overwritten in place.
        fight->fighters[0] = Human{};
        Fighter(0, UpdOwnId);
        other = Human{};
        Fighter(1, UpdOtherId);
        other.row = other.column = 2;
        fight->rangeRefresh = 0;
        // The handler must end quietly on bad input, so no error may reach the caller.
        EXPECT_NO_THROW(BattleHandleMessage(c.type, c.body));
        // The fighter starts at row 2 with these other fields at zero, so any difference means
        // that a record reached it.
        const bool changed = other.row != 2 || other.facing != 0 || other.score != 0 ||
                             other.actionPhase != 0 || other.statusSlots[5] != 0;
        EXPECT_EQ(changed, c.otherChanged);
        // Unlike an absent id, a record with a bad slot, a bad cell or missing bytes ends the
        // message before the move flags are raised.
        if (c.type == 227) { EXPECT_EQ(fight->rangeRefresh, c.otherChanged ? 1 : 0); }
        if (c.type == 225) { EXPECT_EQ(StatusOf(fight->fighters[0], 5), 1); }
        if (c.type == 224) { EXPECT_EQ(fight->fighters[0].score, 1); }
        if (c.type == 231) { EXPECT_EQ(fight->fighters[0].facing, 1); }
    }
}

}  // namespace
