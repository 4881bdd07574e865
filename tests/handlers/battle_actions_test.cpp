// A combatant starts an action (215) and the life values (216, and 217 that changes nothing), through the
// battle intake.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "battle/kesh_fight.h"
#include "battle/zone_layout.h"
#include "battle/handlers/battle_actions.h"
#include "battle/handlers/battle_messages.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "world/zor_manmanager.h"

namespace {

// Feeds hand-built message bodies to BattleHandleMessage and checks the fighter and unit records,
// the role and the battle-wide flags they change. A 215 body is one fixed record; a 216 body is a
// lead byte and then records of id and value, handled in order, followed by closing steps for the
// money notice and the outcome check. Much of the testing concerns where a message stops: a bad
// slot or a special mode can end it early, keeping the earlier records and skipping the closing
// steps. The fixture's role, character manager and fight are the shared state the handlers work
// on.
constexpr int32_t ActOwnId = 801, ActOtherId = 802, ActThirdId = 803;

// A unit's id carries its table slot and its kind: slot 4 with kind 5000 gives 100,405,000.
// Fighters have plain small ids, so the two ranges do not meet in these tests.
int32_t ActUnitId(int32_t slot, int32_t kind) { return 100'000'000 + slot * 100'000 + kind; }

struct ActAction {
    int32_t id = 0;
    uint8_t kind = 2, byte = 9;
    int32_t skill = 0;
    uint8_t area = 0, row = 0, column = 0, row2 = 0, column2 = 0, facing = 0;
};

// Writes 16 bytes: id 4, kind 1, byte 1, skill 4, then six single bytes. The order is what the
// tests of cut messages count on when they choose a length.
std::string ActActionBody(const ActAction& a) {
    std::string b;
    bytes::PutI32(b, a.id);
    b += bytes::Of({a.kind, a.byte});
    bytes::PutI32(b, a.skill);
    b += bytes::Of({a.area, a.row, a.column, a.row2, a.column2, a.facing});
    return b;
}

struct ActLife {
    int32_t id, value;
};

// The length is 1 + 8 bytes per record, so an empty list still yields the lead byte and exercises
// the closing steps alone.
std::string ActLifeBody(const std::vector<ActLife>& records) {
    std::string b(1, '\x07');  // the byte the client does not read
    for (const ActLife& r : records) {
        bytes::PutI32(b, r.id);
        bytes::PutI32(b, r.value);
    }
    return b;
}

// Slot 0 holds the player's own fighter, whose id the character manager also knows; slots 1 and 2
// are others. Tests of the own-fighter rules depend on this match.
struct BattleActions : ::testing::Test {
    Made<Tzor_Role> role;
    Made<Tzor_ManManager> men;
    Made<TKesh_Fight> fight;

    void SetUp() override {
        men->ownId = ActOwnId;
        men->AddMan(ActOwnId);
        Fighter(0, ActOwnId, 500);
        Fighter(1, ActOtherId, 300);
        Fighter(2, ActThirdId, 200);
        fight->unitCap = 60;
    }
    // Overwrites just these fields, so a test that reuses a slot must reset counters and damage
    // parts itself. The maximum is 400 even for the own fighter, who starts with 500 life.
    Human& Fighter(size_t slot, int32_t id, int32_t life) {
        Human& h = fight->fighters[slot];
        h.inUse = 1;
        h.id = h.kind = id;
        h.life = life;
        h.maxLife = 400;
        h.camp = 1;
        return h;
    }
    // The slot is put into the id as well, because a message reaches a unit through its id; use
    // u.id rather than the kind when building a body.
    Human& Unit(size_t slot, int32_t kind, int32_t life) {
        Human& u = fight->units[slot];
        u.inUse = 1;
        u.id = ActUnitId(static_cast<int32_t>(slot), kind);
        u.kind = kind;
        u.life = life;
        u.maxLife = 1000;
        u.camp = 2;
        return u;
    }
    Human& F(size_t i) { return fight->fighters[i]; }
    Human& U(size_t i) { return fight->units[i]; }
    // Attribute 24 is the role's own copy of the life value.
    int64_t RoleLife() const { return role->Attr(24); }
};

// ---- 215 ----

TEST_F(BattleActions, AnActionStoresEveryFieldAndAFightersKind16BecomesThreeButAUnitsStays) {
    for (bool unit : {false, true}) {
        SCOPED_TRACE(unit ? "unit" : "fighter");
        Human& h = unit ? Unit(4, 5000, 100) : F(1);
        // Phase and gauge start at non-zero values so that the reset to 0, or its absence, can be
        // seen.
        h.actionPhase = 4;
        h.gauge = 35;
        // Every field gets a different value, so two fields read in the wrong order would fail a
        // check.
        BattleHandleMessage(215, ActActionBody({.id = h.id, .kind = 16, .byte = 9, .skill = 380201, .area = 6,
                                                .row = 10, .column = 11, .row2 = 12, .column2 = 13, .facing = 5}));
        EXPECT_EQ(h.actionState, unit ? 16 : 3);
        EXPECT_EQ(h.actionByte, 9);
        EXPECT_EQ(h.actionPhase, 0);
        EXPECT_EQ(h.actionNumber, 380201);
        EXPECT_EQ(h.areaShape, 6);
        EXPECT_EQ(h.actionTargetRow, 10);
        EXPECT_EQ(h.actionTargetColumn, 11);
        EXPECT_EQ(h.secondTargetRow, 12);
        EXPECT_EQ(h.secondTargetColumn, 13);
        EXPECT_EQ(h.facing, 5);
        EXPECT_EQ(h.gauge, unit ? 0 : 35) << "only a unit's gauge is emptied";
    }
}

TEST_F(BattleActions, TheOwnFighterKeepsItsPhaseAndOnlyTheListedMode14BattlesCountActions) {
    // A phase of 3 is set on both fighters: the own one must still have it after five actions, the
    // other must drop to 0 after one.
    F(0).actionPhase = 3;
    F(0).flashEnabled = 1;
    F(1).actionPhase = 3;
    struct Case {
        uint8_t mode;
        int32_t number;
        int32_t counted;
    };
    // Both conditions are needed: 380405 is not counted in mode 14, and 380205, which counts
    // there, is not counted in mode 3.
    for (const Case& c : {Case{14, 380205, 1}, Case{14, 380312, 1}, Case{14, 380901, 1}, Case{14, 380405, 0},
                          Case{3, 380205, 0}}) {
        SCOPED_TRACE(c.number);
        fight->battleKind = c.mode;
        fight->setup.battleNumber = c.number;
        // The count adds up over messages, so it starts from 0 for each case.
        F(0).actionCount = 0;
        BattleHandleMessage(215, ActActionBody({.id = ActOwnId, .kind = 2}));
        EXPECT_EQ(F(0).actionCount, c.counted);
    }
    EXPECT_EQ(F(0).actionPhase, 3);
    EXPECT_EQ(F(0).flashStep, 1);
    BattleHandleMessage(215, ActActionBody({.id = ActOtherId}));
    EXPECT_EQ(F(1).actionPhase, 0);
    EXPECT_EQ(F(1).flashStep, 0) << "no flash without flashEnabled";
}

TEST_F(BattleActions, AShortActionStoresTheFieldsBeforeTheFirstMissingByte) {
    Human& u = Unit(4, 5000, 100);
    u.gauge = 20;
    u.actionNumber = 77;
    std::string body = ActActionBody({.id = u.id, .kind = 4, .byte = 1, .skill = 0x11AABBCC, .facing = 6});
    // Cut inside the skill number: its missing top byte reads 0, the area byte then ends the message.
    BattleHandleMessage(215, body.substr(0, 9));
    // Nine bytes hold the id, the kind, the byte and three bytes of the skill. Low bytes come
    // first, so 0x11AABBCC loses its 0x11 and is stored as 0xAABBCC.
    EXPECT_EQ(u.actionState, 4);
    EXPECT_EQ(u.actionNumber, 0xAABBCC);
    EXPECT_EQ(u.gauge, 20) << "the gauge is emptied last";
    // Only the id: a fighter's steps before the kind still run.
    F(1).actionPhase = 2;
    F(1).actionState = 7;
    BattleHandleMessage(215, ActActionBody({.id = ActOtherId}).substr(0, 4));
    // The phase is reset before the kind is read, while the state keeps its 7 because no kind
    // arrived.
    EXPECT_EQ(F(1).actionPhase, 0);
    EXPECT_EQ(F(1).actionState, 7);
}

TEST_F(BattleActions, AnActionForAUnitSlotPastTheTableOrAnUnknownIdChangesNothing) {
    BattleHandleMessage(215, ActActionBody({.id = ActUnitId(253, 1), .kind = 5}));
    BattleHandleMessage(215, ActActionBody({.id = 999, .kind = 5}));
    for (const Human& h : fight->fighters) EXPECT_EQ(h.actionState, 0);
    // An empty body has nothing to compare; the call just has to return.
    BattleHandleMessage(215, "");
}

// ---- 216: fighters ----

TEST_F(BattleActions, AFightersLifeValueShowsTheDamageOrHealingLessTheDamagePartsShown) {
    struct Case {
        const char* name;
        int32_t life, maxLife, value;
        int32_t part2Flag, part2Amount;
        int32_t lastDamage, maxAfter;
        bool damaged, healed;
    };
    // Pending damage is the old life less the new value, less the flagged parts: 200 - 120 = 80,
    // and 80 - 30 = 50 with part 2 flagged. A heal gives a negative number, 300 - 450 = -150, and
    // raises the maximum when it goes beyond it.
    const Case cases[] = {
        {"heal past the maximum", 300, 400, 450, 0, 0, -150, 450, false, true},
        {"the same value", 300, 400, 300, 0, 0, 0, 400, false, false},
        {"a heal", 100, 400, 180, 0, 0, -80, 400, false, true},
        {"a drop with part 2 shown", 200, 400, 120, 1, 30, 50, 400, true, false},
        {"an unflagged part stays", 200, 400, 120, 0, 30, 80, 400, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Human& h = Fighter(1, ActOtherId, c.life);
        h.maxLife = c.maxLife;
        // Fighter does not touch these, so the previous case would otherwise leak into this one.
        h.damagedCounter = h.healed = h.lifeChanged = 0;
        h.damageParts = {};
        h.damageParts[2] = {c.part2Flag, c.part2Amount};
        BattleHandleMessage(216, ActLifeBody({{ActOtherId, c.value}}));
        EXPECT_EQ(h.life, c.value);
        EXPECT_EQ(h.maxLife, c.maxAfter);
        EXPECT_EQ(h.pendingDamage, c.lastDamage);
        EXPECT_EQ(h.damagedCounter != 0, c.damaged);
        EXPECT_EQ(h.healed != 0, c.healed);
        // Set even when the value equals the current life.
        EXPECT_EQ(h.lifeChanged, 1);
        // A part that was taken off is used up and set to 0; an unflagged one keeps its amount.
        EXPECT_EQ(h.damageParts[2].amount, c.part2Flag ? 0 : c.part2Amount);
        EXPECT_EQ(fight->roleChanged, true);
    }
}

TEST_F(BattleActions, AFighterAtZeroFallsAndAFallenFighterDoesNotRise) {
    Human& h = F(1);
    h.row = 5;
    h.column = 6;
    h.gauge = 30;
    h.actionState = 3;
    fight->Deploy(5, 6)->usable = 1;
    fight->AddFootprint(5, 6, 0, 1, 1);
    // Makes sure the footprint is really there first; without it the later check for 0 would prove
    // nothing.
    ASSERT_GT(fight->Occupancy(5, 6)[1], 0);
    BattleHandleMessage(216, ActLifeBody({{ActOtherId, -20}}));
    EXPECT_EQ(h.life, 0);
    EXPECT_EQ(h.defeated, 1);
    EXPECT_EQ(h.gauge, 0);
    EXPECT_EQ(h.actionState, 0);
    // The life stops at 0 but the damage does not: 300 - (-20) = 320.
    EXPECT_EQ(h.pendingDamage, 320);
    EXPECT_EQ(h.damageTrailCounter, 1);
    EXPECT_EQ(fight->Occupancy(5, 6)[1], 0) << "the footprint is taken off";
    EXPECT_EQ(fight->outcomeRequest, 1);
    EXPECT_EQ(fight->outcomeForce, 1);
    // Cleared so that a 0 afterwards shows the second message left the fallen fighter alone.
    h.lifeChanged = 0;
    BattleHandleMessage(216, ActLifeBody({{ActOtherId, 250}}));
    EXPECT_EQ(h.life, 0);
    EXPECT_EQ(h.lifeChanged, 0);
}

TEST_F(BattleActions, TheOwnLifeFollowsTheOwnFighterOutsideTheTournamentsEvenWhenFallen) {
    for (uint8_t mode : {1, 11, 13, 15}) {
        SCOPED_TRACE(int{mode});
        fight->battleKind = mode;
        // The life is held twice outside the fight, in the role and in the own character. Both
        // start at 999, a value no message carries, so an untouched copy is recognisable.
        role->StoreAttr(24, 999);
        men->OwnCharacter()->qi = 999;
        F(0).life = 0;  // fallen: the record stays, the own character still follows
        BattleHandleMessage(216, ActLifeBody({{ActOwnId, 123}}));
        EXPECT_EQ(F(0).life, 0);
        const bool follows = mode == 1;
        EXPECT_EQ(RoleLife(), follows ? 123 : 999);
        EXPECT_EQ(men->OwnCharacter()->qi, follows ? 123 : 999);
    }
}

TEST_F(BattleActions, EffectCode20EndsOnTheSecondLifeValueOnTheRecordAndItsMergedEntry) {
    Human& h = F(1);
    h.toggleState = 20;
    fight->usedFighters = 3;
    // Merging copies the records, so it has to come after the effect code is set. Fighter slot 1
    // becomes merged entry 1.
    fight->MergeUnitTables();
    ASSERT_EQ(fight->merged[1].toggleState, 20);
    BattleHandleMessage(216, ActLifeBody({{ActOtherId, 290}}));
    EXPECT_EQ(h.toggleState, 20);
    EXPECT_EQ(h.toggleStep, 1);
    BattleHandleMessage(216, ActLifeBody({{ActOtherId, 280}}));
    EXPECT_EQ(h.toggleState, 0);
    EXPECT_EQ(h.toggleStep, 0);
    // No second merge has run, so the handler itself must have cleared the merged copy too.
    EXPECT_EQ(fight->merged[1].toggleState, 0);
}

TEST_F(BattleActions, Mode26ZeroKeepsTheLifeAndTheFirstHunterDropsItsTarget) {
    fight->battleKind = 26;
    Unit(0, 5000, 100).targetIndex = 1;  // hunts fighter slot 1 (merged entry 1)
    Unit(1, 5001, 100).targetIndex = 1;
    // Units follow the used fighters in the merged table: with 3 fighters, unit 0 is entry 3 and
    // unit 1 is entry 4. A target index refers to this table, so the counts must be set before
    // merging.
    fight->usedFighters = 3;
    fight->usedUnits = 2;
    fight->MergeUnitTables();
    BattleHandleMessage(216, ActLifeBody({{ActOtherId, 0}}));
    // In this mode a value of 0 is not stored: the fighter keeps 300 life and does not fall.
    EXPECT_EQ(F(1).life, 300);
    EXPECT_FALSE(F(1).defeated);
    EXPECT_EQ(U(0).targetIndex, -1);
    EXPECT_EQ(fight->merged[3].targetIndex, -1);
    EXPECT_EQ(U(1).targetIndex, 1) << "only the first hunter lets go";
}

TEST_F(BattleActions, Mode31ZeroEndsTheWholeMessageBeforeTheLaterRecordsAndTheClosingSteps) {
    CapturedNotices notices(CapturedNotices::Keep::Utf8);
    fight->battleKind = 31;
    // 250 more money than noted would produce a notice in the closing steps, so the empty notice
    // list below shows they were skipped.
    F(0).moneyNoted = 1000;
    role->StoreAttr(60, 1250);
    BattleHandleMessage(216, ActLifeBody({{ActOwnId, 480}, {ActOtherId, 0}, {ActThirdId, 150}}));
    EXPECT_EQ(F(0).life, 480);
    EXPECT_EQ(F(1).life, 300);
    // The third record would have set 150; the zero in the second ended the message first.
    EXPECT_EQ(F(2).life, 200);
    EXPECT_TRUE(notices.texts.empty());
    EXPECT_EQ(fight->outcomeRequest, 0);
}

// ---- 216: units ----

TEST_F(BattleActions, AUnitsLifeValueGoesToItsBuildingAndALowWardenTurnsToBehaviour7Once) {
    Human& u = Unit(7, 60393, 500);
    u.maxLife = 1000;
    u.damageParts[0] = {1, 40};  // units take no parts off
    BattleHandleMessage(216, ActLifeBody({{u.id, 300}}));
    // 500 - 300 = 200. Were the flagged part of 40 taken off as for a fighter, this would be 160.
    EXPECT_EQ(u.pendingDamage, 200);
    EXPECT_EQ(u.damageTrailCounter, 1) << "the trail shows the damage from the next sub-tick";
    EXPECT_EQ(u.behaviourClass, 0) << "above a fifth";
    BattleHandleMessage(216, ActLifeBody({{u.id, 200}}));
    // 200 is exactly a fifth of the maximum 1000, so the limit itself counts as low. The class and
    // the matching profile change together.
    EXPECT_EQ(u.behaviourClass, 7);
    EXPECT_EQ(u.behaviour, fight->behaviourProfiles[7]);
    EXPECT_EQ(u.maxLife, 1000);
    u.maxLife = 50;  // a heal above the maximum does not raise a unit's
    BattleHandleMessage(216, ActLifeBody({{u.id, 900}}));
    EXPECT_EQ(u.maxLife, 50);
    // A value below 0 is stored as 0 and makes the unit fall, which also drops its target.
    BattleHandleMessage(216, ActLifeBody({{u.id, -5}}));
    EXPECT_EQ(u.defeated, 1);
    EXPECT_EQ(u.life, 0);
    EXPECT_EQ(u.targetIndex, -1);
    BattleHandleMessage(216, ActLifeBody({{u.id, 400}}));
    EXPECT_EQ(u.life, 0) << "a fallen unit does not rise";
}

TEST_F(BattleActions, ABuildingUnitsLifeSetsItsZoneRecordsLifeInThirtyFifthsAndItsFall) {
    // A headquarters battle whose record 1 is the building the unit stands for.
    fight->battleKind = fight->setup.mode = 5;
    fight->setup.battleNumber = 5000;
    zonelayout::Layout pieces;
    pieces.Place(45006, 3, 20, 20);
    // Place returns the record's index, which later serves as the unit's link to the building.
    const int32_t record = pieces.Place(44005, 4, 30, 30, 2, 2);
    pieces.SetUp();
    // A reference into the fight's table, so the checks below read the record after each message
    // without fetching it again.
    const SiegeBuilding& b = fight->siegeBuildings[static_cast<size_t>(record)];
    ASSERT_EQ(b.hits, 35);
    Human& u = Unit(7, 44005, 1000);
    u.maxLife = 3500;
    // The link and the building's kind are both needed; the end of this test breaks each in turn.
    u.ownerIndex = record;
    // The share is life x 35 / maximum: 1000 x 35 / 3500 = 10. For 50 the result is 0.5, yet 1 is
    // expected, so a standing building does not show 0.
    for (auto [life, share] : {std::pair{1000, 10}, {3500, 35}, {50, 1}}) {
        BattleHandleMessage(216, ActLifeBody({{u.id, life}}));
        EXPECT_EQ(b.hits, share) << life;
    }
    EXPECT_EQ(b.state, 0);
    EXPECT_EQ(fight->siegeOver, 0);
    BattleHandleMessage(216, ActLifeBody({{u.id, 0}}));
    EXPECT_EQ(b.hits, 0);
    EXPECT_EQ(b.state, 2) << "the building fell";
    EXPECT_EQ(pieces.layout->working[static_cast<size_t>(record)].state, 2) << "the layout shows it fallen";
    EXPECT_EQ(fight->siegeOver, 1);
    EXPECT_EQ(fight->siegeBuildings[0].state, 0);

    // A unit that is no building, or whose link lies outside the table, reaches no record.
    Human& other = Unit(8, 60393, 500);
    other.ownerIndex = 0;
    Human& far = Unit(9, 44005, 500);
    far.ownerIndex = 1501;
    BattleHandleMessage(216, ActLifeBody({{other.id, 0}, {far.id, 0}}));
    // One unit links to record 0 but is of another kind, the other has the right kind but link
    // 1501. Both drop to 0 life and record 0 keeps its full 35.
    EXPECT_EQ(fight->siegeBuildings[0].hits, 35);
    EXPECT_EQ(fight->siegeBuildings[0].state, 0);
}

TEST_F(BattleActions, AUnitSlotPastTheTableEndsTheMessageKeepingTheRecordsBefore) {
    CapturedNotices notices;
    // Money above the noted sum makes the closing steps visible: a notice appears if they run.
    F(0).moneyNoted = 10;
    role->StoreAttr(60, 20);
    BattleHandleMessage(216, ActLifeBody({{ActOtherId, 100}, {ActUnitId(253, 1), 5}, {ActThirdId, 50}}));
    EXPECT_EQ(F(1).life, 100);
    EXPECT_EQ(F(2).life, 200);
    EXPECT_TRUE(notices.texts.empty()) << "the closing steps do not run";
    // A record cut short is no record: no count, yet the closing steps run.
    BattleHandleMessage(216, ActLifeBody({{ActOtherId, 60}}).substr(0, 8));
    // The full body is 9 bytes, so 8 leave the value one byte short and 60 is not stored.
    EXPECT_EQ(F(1).life, 100);
    EXPECT_EQ(notices.texts.size(), 1u);
}

// ---- 216: closing steps ----

TEST_F(BattleActions, MoneyGainedShowsOneNoticeAndTheOutcomeCheckIsAskedForOutsideTheZoneBattles) {
    CapturedNotices notices(CapturedNotices::Keep::Utf8);
    F(0).moneyNoted = 1000;
    role->StoreAttr(60, 1250);
    BattleHandleMessage(216, ActLifeBody({}));
    BattleHandleMessage(216, ActLifeBody({}));
    // Two messages give one notice: the first shows 1250 - 1000 = 250 and moves the note to 1250,
    // leaving the second no gain to show.
    EXPECT_EQ(notices.texts, std::vector<std::string>{"得到金钱250两"});
    EXPECT_EQ(notices.colours, std::vector<uint8_t>{0});
    EXPECT_EQ(F(0).moneyNoted, 1250u);

    struct Case {
        uint8_t mode;
        int32_t number;
        bool asked;
    };
    for (const Case& c : {Case{1, 100, true}, Case{5, 100, false}, Case{11, 100, false}, Case{13, 100, false},
                          Case{15, 100, false}, Case{12, 9602, false}, Case{12, 9604, true}}) {
        SCOPED_TRACE(c.number);
        fight->battleKind = c.mode;
        fight->setup.battleNumber = c.number;
        BattleHandleMessage(216, "");
        // The loop does not reset the request, so a false case after a true one also requires the
        // message to clear it. In mode 12 the battle number decides: 9602 does not ask, 9604 does.
        // The empty body shows that the closing steps do not need the lead byte.
        EXPECT_EQ(fight->outcomeRequest != 0, c.asked);
    }
}

TEST_F(BattleActions, NoMoneyNoticeBeforeTheFirstNoteForLessMoneyOrWhenTheOwnFighterIsDown) {
    CapturedNotices notices;
    struct Case {
        uint32_t noted, money;
        uint8_t defeated;
    };
    // A noted sum of 0 means nothing was noted yet, so 500 is not reported as a gain. In none of
    // the cases may the message move the note, not even for the fallen fighter whose money rose
    // from 100 to 500.
    for (const Case& c : {Case{0, 500, 0}, Case{600, 500, 0}, Case{500, 500, 0}, Case{100, 500, 1}}) {
        F(0).moneyNoted = c.noted;
        F(0).defeated = c.defeated;
        role->StoreAttr(60, c.money);
        BattleHandleMessage(216, ActLifeBody({}));
        EXPECT_EQ(F(0).moneyNoted, c.noted);
    }
    EXPECT_TRUE(notices.texts.empty());
}

TEST_F(BattleActions, Message217ChangesNothingNotEvenForAnIdThatExists) {
    // The id is known and 5 differs from the current 300, so handling this like 216 would be
    // noticed.
    BattleHandleMessage(217, ActLifeBody({{ActOtherId, 5}}));
    EXPECT_EQ(F(1).life, 300);
    EXPECT_EQ(F(1).lifeChanged, 0);
    EXPECT_FALSE(fight->roleChanged);
}

}  // namespace
