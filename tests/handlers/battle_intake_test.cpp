// The battle messages' intake (common flags, dispatch by type, a message that runs out ends there) and
// the pace messages: the own turn and the pace list with the rules of the battle modes.
#include <gtest/gtest.h>

#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/global.h"
#include "battle/kesh_fight.h"
#include "battle/handlers/battle_messages.h"
#include "battle/handlers/battle_pace.h"
#include "handlers/helpers.h"
#include "player/zor_role.h"
#include "world/zor_manmanager.h"

namespace {

constexpr int32_t IntakeOwnId = 501, IntakeOtherId = 502;

// The slot stands in the digits between the hundred millions and the kind: slot 249 with kind
// 50001 gives 124,950,001.
int32_t IntakeUnitId(int32_t slot, int32_t kind) { return 100'000'000 + slot * 100'000 + kind; }

struct PaceRecord {
    int32_t id;
    uint8_t interval, range;
};
// Writes the 16-bit count and then six bytes for each record. By default the count is the true
// number of records; a count of zero or more replaces it, so that a test can announce records that
// do not follow.
std::string PaceBody(const std::vector<PaceRecord>& records, int count = -1) {
    std::string b;
    bytes::PutU16(b, static_cast<uint16_t>(count < 0 ? records.size() : count));
    for (const PaceRecord& r : records) {
        bytes::PutI32(b, r.id);
        bytes::PutU8(b, r.interval);
        bytes::PutU8(b, r.range);
    }
    return b;
}

// The battle with the own fighter in slot 0 and another one in slot 1, plus the role and the man
// list that tells which id is our own.
struct BattleIntake : ::testing::Test {
    Made<Tzor_Role> role;
    Made<Tzor_ManManager> men;
    Made<TKesh_Fight> fight;

    void SetUp() override {
        men->ownId = IntakeOwnId;
        Fighter(0, IntakeOwnId);
        Fighter(1, IntakeOtherId);
        // The pace sources live outside the fixture. They are reset before and after each test,
        // since a hero entry or a quick charge left behind would change the pace in the next one.
        TheBattlePaceSources() = BattlePaceSources{};
    }
    void TearDown() override {
        TheBattlePaceSources() = BattlePaceSources{};
        HelperState() = StageHelperState{};
    }
    // Sets only the use flag, id and kind. Whatever else the slot holds stays, so the tests set or
    // wipe the fields they check.
    Human& Fighter(size_t slot, int32_t id) {
        Human& h = fight->fighters[slot];
        h.inUse = 1;
        h.id = h.kind = id;
        return h;
    }
    Human& Unit(size_t slot, int32_t kind) {
        Human& u = fight->units[slot];
        u.inUse = 1;
        u.id = IntakeUnitId(static_cast<int32_t>(slot), kind);
        u.kind = kind;
        return u;
    }
    // Sets each flag to the opposite of what CommonFlagsWritten expects, so that a flag the
    // handler forgets is noticed.
    void SetFlags() { fight->mergeNeeded = 0, fight->fightersMoved = fight->unitsMoved = fight->outcomeRequest = 1; }
    bool CommonFlagsWritten() const {
        return fight->mergeNeeded == 1 && !fight->fightersMoved && !fight->unitsMoved && !fight->outcomeRequest;
    }
};

TEST_F(BattleIntake, EveryTypeWritesTheCommonFlags) {
    for (int type : {198, 199, 205, 209, 210, 213, 217, 218, 220, 233, 251, 252, 253}) {
        SCOPED_TRACE(type);
        SetFlags();
        // The body is two zero bytes for each type, whether it suits that type or not; the flags
        // must not depend on what the body holds.
        BattleHandleMessage(static_cast<uint8_t>(type), PaceBody({}));
        EXPECT_TRUE(CommonFlagsWritten());
    }
}

// Uses no fixture, so that no battle exists. The handler must return without one and must not
// create it, even when the body is a valid pace list.
TEST(BattleIntakeOutside, OutsideABattleNothingHappens) {
    BattleHandleMessage(220, "x");
    BattleHandleMessage(213, PaceBody({{IntakeOwnId, 3, 3}}));
    EXPECT_EQ(find<TKesh_Fight>(), nullptr);
}

TEST_F(BattleIntake, AMessageThatRunsOutEndsThereAndKeepsWhatItChanged) {
    Unit(3, 50001);
    struct Case {
        const char* what;
        std::string body;
    };
    // The count, the first record and five of the second record's six bytes: 13 of 14, so only the
    // range byte is missing.
    const std::string cut = PaceBody({{IntakeOwnId, 7, 5}, {IntakeOtherId, 8, 6}}).substr(0, 2 + 6 + 5);
    const Case cases[] = {
        {"a unit id naming slot 253", PaceBody({{IntakeOwnId, 7, 5}, {125'300'001, 9, 9}, {IntakeOtherId, 8, 6}})},
        {"a record cut short", cut},
        {"a count beyond the records", PaceBody({{IntakeOwnId, 7, 5}}, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fight->fighters[0].moveRange = fight->fighters[1].moveRange = 0;
        SetFlags();
        // The reading error must end inside BattleHandleMessage; the caller has nothing to catch.
        EXPECT_NO_THROW(BattleHandleMessage(213, c.body));
        EXPECT_TRUE(CommonFlagsWritten());
        EXPECT_EQ(fight->fighters[0].moveRange, 5);  // the record before the fault stays
        // Covers the record that is cut short and, in the first case, the intact one after the bad
        // slot.
        EXPECT_EQ(fight->fighters[1].moveRange, 0);
    }
    // Too short for its count, an empty body, and a handler that runs out: dropped quietly.
    EXPECT_NO_THROW(BattleHandleMessage(213, ""));
    EXPECT_NO_THROW(BattleHandleMessage(213, "\x01"));
    EXPECT_NO_THROW(BattleHandleMessage(220, "short"));
    // A pace list of no records changes nothing.
    BattleHandleMessage(213, PaceBody({}));
    // Still the 5 from the last round of the loop; none of the messages since has touched it.
    EXPECT_EQ(fight->fighters[0].moveRange, 5);
}

TEST_F(BattleIntake, CombatantsAreFoundByIdFromTheLowerSlotAndUnitsByTheirOwnSlot) {
    Fighter(4, IntakeOtherId);  // listed twice: slot 1 wins
    Human& unit = Unit(249, 50001);
    EXPECT_EQ(FindCombatantById(*fight, IntakeOtherId), &fight->fighters[1]);
    // The third argument is the slot where the search starts, so from 2 on the entry in slot 1 is
    // passed over.
    EXPECT_EQ(FindCombatantById(*fight, IntakeOtherId, 2), &fight->fighters[4]);
    EXPECT_EQ(FindCombatantById(*fight, 777), nullptr);
    EXPECT_EQ(FindCombatantById(*fight, unit.id), &unit);
    EXPECT_EQ(FindCombatantById(*fight, IntakeUnitId(249, 50002)), nullptr);  // the slot holds another unit
    EXPECT_EQ(FindCombatantById(*fight, IntakeUnitId(248, 50001)), nullptr);  // not in use
    // Slot 249 was found above and 250 throws, so 249 is the last slot. A slot beyond the table is
    // an error, whereas an empty slot or another unit's gives a null pointer.
    EXPECT_THROW(FindCombatantById(*fight, IntakeUnitId(250, 1)), RangeError);
    // The remainder below the hundred millions is 47,483,647, and divided by 100,000 that gives
    // 474.
    EXPECT_THROW(FindCombatantById(*fight, 2'147'483'647), RangeError);  // slot 474
    // Fighters past the combatants in use are not scanned.
    fight->unitCap = 3;
    EXPECT_EQ(FindCombatantById(*fight, IntakeOtherId, 2), nullptr);
}

TEST_F(BattleIntake, TheOwnTurn) {
    struct Case {
        const char* what;
        int32_t slot0;
        uint8_t serverStarted, mode;
        uint8_t present, interval, actionState;
    };
    // The message has no body: it concerns slot 0 and has an effect only if that slot holds the
    // own id. The first row therefore keeps the values set below. The fighter becomes present only
    // in a battle the server started, but the interval drops to 1 in the other three rows.
    const Case cases[] = {
        {"slot 0 is somebody else's", IntakeOtherId, 1, 0, 0, 9, 3},
        {"a server-started battle", IntakeOwnId, 1, 0, 1, 1, 3},
        {"a battle of this client", IntakeOwnId, 0, 0, 0, 1, 3},
        {"battle mode 15 idles the own fighter", IntakeOwnId, 0, 15, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Human& own = fight->fighters[0];
        own.id = c.slot0;
        own.present = 0;
        // Interval 9 and state 3 are start values that no effect of the message produces, so a
        // field left alone can be told from one that was written.
        own.actionInterval = 9;
        own.actionState = 3;
        role->serverStartedBattle = c.serverStarted;
        fight->battleKind = c.mode;
        BattleHandleMessage(198, "");
        EXPECT_EQ(own.present, c.present);
        EXPECT_EQ(own.actionInterval, c.interval);
        EXPECT_EQ(own.actionState, c.actionState);
    }
}

TEST_F(BattleIntake, ThePaceListGivesFightersTheirIntervalAndRangeByBattleMode) {
    // An entry pairs a fighter's id with a number into a table: hero 25 gives range 8, class 10
    // range 6. The entries stand at index 2 and 5, so the lists have to be searched and not just
    // read at the front.
    TheBattlePaceSources().mode11Heroes[2] = {IntakeOtherId, 25};
    TheBattlePaceSources().mode13Classes[5] = {IntakeOtherId, 10, 7};
    struct Case {
        const char* what;
        uint8_t mode, roleKind;
        int32_t interval, baseInterval, range, maxLife;
    };
    // Each record says interval 7 and range 5, so any other number comes from the battle mode. In
    // mode 5 the role kind decides too: kind 2 gets 45 and 6, kind 0 keeps the record.
    const Case cases[] = {
        {"a plain battle takes the record", 0, 0, 7, 0, 5, 0},
        {"mode 5 role without arts", 5, 2, 45, 45, 6, 0},
        {"mode 5 fighter", 5, 0, 7, 0, 5, 0},
        {"mode 11: the hero table's range", 11, 0, 20, 20, 8, 0},
        {"mode 13: the class table's range", 13, 0, 20, 20, 6, 0},
        {"mode 15", 15, 0, 20, 20, 4, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Wiped each round, because a range or maximum life set by one mode would otherwise show
        // up in the next.
        Human& h = fight->fighters[1] = Human{};
        h.inUse = 1;
        h.id = h.kind = IntakeOtherId;
        h.roleKind = c.roleKind;
        fight->battleKind = c.mode;
        BattleHandleMessage(213, PaceBody({{IntakeOtherId, 7, 5}}));
        EXPECT_EQ(h.actionInterval, c.interval);
        EXPECT_EQ(h.baseInterval, c.baseInterval);
        EXPECT_EQ(h.moveRange, c.range);
        EXPECT_EQ(h.maxLife, c.maxLife);
        // The record's own interval is kept here in each mode, even when the mode replaces
        // actionInterval.
        EXPECT_EQ(h.savedInterval, 7);
    }
    EXPECT_EQ(fight->fighters[1].heroIndex, 25);  // set from the mode-11 list in every mode

    // Mode 13 without an entry in the class list: the record's interval, the earlier range.
    fight->battleKind = 13;
    fight->fighters[0].moveRange = 3;
    BattleHandleMessage(213, PaceBody({{IntakeOwnId, 11, 9}, {IntakeOtherId, 11, 9}}));
    EXPECT_EQ(fight->fighters[0].actionInterval, 11);
    // The record's 9 is not taken in this mode, so the 3 set above remains.
    EXPECT_EQ(fight->fighters[0].moveRange, 3);
    EXPECT_EQ(fight->fighters[1].classExtra, 7);

    // A hero or class number outside its table ends the message: the records after it are not applied.
    for (uint8_t mode : {11, 13}) {
        // Hero 37 and class 0 are the numbers outside their tables; each matters only in its own
        // mode.
        SCOPED_TRACE(mode);
        TheBattlePaceSources().mode11Heroes[2] = {IntakeOtherId, 37};
        TheBattlePaceSources().mode13Classes[5] = {IntakeOtherId, 0, 0};
        fight->battleKind = mode;
        fight->fighters[0].actionInterval = 0;
        // The bad entry belongs to the first record, so the own fighter's valid record comes after
        // the point where the message ends.
        BattleHandleMessage(213, PaceBody({{IntakeOtherId, 7, 5}, {IntakeOwnId, 9, 9}}));
        EXPECT_EQ(fight->fighters[0].actionInterval, 0);
    }
}

TEST_F(BattleIntake, TheOwnPaceUnderTheQuickChargeAndTheHalvingItem) {
    TheBattlePaceSources().quickCharge = true;
    BattleHandleMessage(213, PaceBody({{IntakeOwnId, 8, 5}}));
    // Under the quick charge the own fighter acts at interval 1, and the record's 8 is put aside
    // in quickChargeInterval.
    EXPECT_EQ(fight->fighters[0].actionInterval, 1);
    EXPECT_EQ(TheBattlePaceSources().quickChargeInterval, 8);
    EXPECT_EQ(fight->fighters[0].moveRange, 5);

    OnWornItemChanged(27173, 0);  // as the worn-item message tells it
    role->Equipment(3).item = 27173;
    BattleHandleMessage(213, PaceBody({{IntakeOwnId, 8, 5}, {IntakeOtherId, 8, 5}}));
    // Half of 5, rounded down. The full range is kept in savedMoveRange.
    EXPECT_EQ(fight->fighters[0].moveRange, 2);
    EXPECT_EQ(TheBattlePaceSources().savedMoveRange, 5);
    EXPECT_EQ(fight->fighters[1].moveRange, 5);  // only the own range
    BattleHandleMessage(213, PaceBody({{IntakeOwnId, 8, 1}}));
    // Half of 1 would be 0; the range does not fall below 1.
    EXPECT_EQ(fight->fighters[0].moveRange, 1);
    // Emptying the equipment slot is enough to end the halving; no further worn-item call is made.
    role->Equipment(3).item = 0;
    BattleHandleMessage(213, PaceBody({{IntakeOwnId, 8, 5}}));
    EXPECT_EQ(fight->fighters[0].moveRange, 5);
}

// A fighter's mark picture is made by its first pace record and kept by the next, whose record resets its
// drawing state and starts a fresh weapon timer.
TEST_F(BattleIntake, APaceRecordMakesTheMarkOnceAndRestartsTheFightersTimers) {
    Human& other = fight->fighters[1];
    BattleHandleMessage(213, PaceBody({{IntakeOtherId, 7, 5}}));
    // Stops the test if no picture was made, because two null pointers would pass the comparison
    // below.
    ASSERT_NE(other.markPicture, nullptr);
    const TKImage* first = other.markPicture.get();
    // Leaves traces of use, so that the second record's reset can be seen.
    other.markDrawState[3] = 9;
    other.weaponSpanMs = 0;
    BattleHandleMessage(213, PaceBody({{IntakeOtherId, 7, 5}}));
    EXPECT_EQ(other.markPicture.get(), first);
    EXPECT_EQ(other.markDrawState[3], 0);
    EXPECT_EQ(other.weaponSpanMs, 5000);
    EXPECT_FALSE(other.weaponTimer.Idle());  // running from the record
    EXPECT_TRUE(other.auxTimer.Idle());
}

TEST_F(BattleIntake, ThePaceListGivesUnitsTheirIntervalAndRangeByBattleModeAndKind) {
    TheBattlePaceSources().cartLives[1] = {IntakeOtherId, 900};
    TheBattlePaceSources().cartLives[7] = {IntakeOtherId, 1200};  // the later entry wins
    struct Case {
        const char* what;
        uint8_t mode;
        int32_t kind, ownerId;
        int32_t interval, range, attackRange, maxLife;
    };
    // The special values need the mode and the kind together: 60718 gets interval 1 in mode 14 but
    // the record's 7 in mode 24, where 60695 gets the 1. In mode 13 both kinds get attack range 6,
    // and only 58135 has its move range raised from 5 to 6.
    const Case cases[] = {
        {"any unit takes the record", 0, 50001, 0, 7, 5, 0, 0},
        {"mode 14 kind 60718", 14, 60718, 0, 1, 5, 0, 0},
        {"kind 60718 outside mode 14", 24, 60718, 0, 7, 5, 0, 0},
        {"mode 24 kind 60695", 24, 60695, 0, 1, 5, 0, 0},
        {"mode 15 kind 44005", 15, 44005, 0, 7, 5, 0, 100'000},
        {"mode 29 kind 60991", 29, 60991, 0, 24, 5, 0, 0},
        {"a cart's life by its owner", 0, 60237, IntakeOtherId, 7, 5, 0, 1200},
        {"a cart of no owner", 0, 60236, 0, 7, 5, 0, 0},
        {"mode 13 kind 58066", 13, 58066, 0, 7, 5, 6, 0},
        {"mode 13 kind 58135", 13, 58135, 0, 7, 6, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Human& u = fight->units[42] = Human{};
        // Unit fills the slot that was just wiped and returns the same unit, so u already has its
        // id when the message is built.
        Unit(42, c.kind).ownerId = c.ownerId;
        fight->battleKind = c.mode;
        BattleHandleMessage(213, PaceBody({{u.id, 7, 5}}));
        EXPECT_EQ(u.actionInterval, c.interval);
        EXPECT_EQ(u.moveRange, c.range);
        EXPECT_EQ(u.attackRange, c.attackRange);
        // For a cart the life is looked up by its owner; with owner 0 no entry matches and it
        // stays 0.
        EXPECT_EQ(u.maxLife, c.maxLife);
    }
}

}  // namespace
