// Type 169's battle-field event updates: event cell marks, life and status values of fighters and units,
// labels, tags, pair slots, the own cell plan and the marker and ranking lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "features/events/stage_events.h"
#include "handlers/contest.h"
#include "handlers/contest_field_events.h"
#include "hud/zor_commandform.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

constexpr int32_t FeOwnId = 501, FeBobId = 502;
// The number an event mark writes into both its slot's marker and the item field of the marked
// cell.
constexpr uint16_t FeMarker = 40941;

// A type-169 body: the sub-code, then the fields in order.
struct Body {
    // Each field call returns the body itself, so a message reads as one chain in wire order.
    // Values are cut to the field's width without a check, so tests must pass numbers that fit.
    std::string b;
    explicit Body(uint8_t sub) { b.push_back(static_cast<char>(sub)); }
    Body& u8(int v) {
        b.push_back(static_cast<char>(v));
        return *this;
    }
    Body& u16(int v) {
        bytes::PutU16(b, static_cast<uint16_t>(v));
        return *this;
    }
    Body& i32(int32_t v) {
        bytes::PutI32(b, v);
        return *this;
    }
    // Implicit on purpose: a finished chain can be passed straight to Send or stored in an array
    // of strings.
    operator std::string() const { return b; }
};

// Packs slot and kind into one id, so UnitId(3, 58066) is 100358066. The kind must stay below
// 100000, or it would spill into the slot part.
int32_t UnitId(int32_t slot, int32_t kind) { return 100'000'000 + slot * 100'000 + kind; }

// Provides a battle with two standing fighters, the own one in slot 0 and Bob in slot 1, together
// with the role, stage, directory and character manager the handlers look up. The merged list is
// not filled here; tests that check it build it themselves.
struct FieldBench : ::testing::Test {
    Made<Tzor_Role> role;
    Made<StageEvents> stage;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_ManManager> men;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    // Borrowed from the object that make creates and destroy ends. It is null after NoBattle, so
    // Own, Bob and Fighter may not be used from then on.
    TKesh_Fight* fight = nullptr;

    void SetUp() override {
        role->id = FeOwnId;
        role->name = "Own";
        fight = &make<TKesh_Fight>();
        Fighter(0, FeOwnId, "Own").life = 100;
        Fighter(1, FeBobId, "Bob").life = 100;
        fight->usedFighters = 2;
    }
    void TearDown() override {
        destroy<TKesh_Fight>();
    }
    void NoBattle() {
        destroy<TKesh_Fight>();
        fight = nullptr;
    }
    // Leaves life alone, so the caller has to set it. The id is also stored as the kind, and the
    // life test finds Bob's merged entry by that kind.
    Human& Fighter(size_t slot, int32_t id, const char* name) {
        Human& h = fight->fighters[slot];
        h.inUse = 1;
        h.id = h.kind = id;
        h.name = name;
        h.maxLife = 100;
        return h;
    }
    Human& Own() { return fight->fighters[0]; }
    Human& Bob() { return fight->fighters[1]; }
    // Nothing is caught here, so a RangeError from a short or bad body reaches the test, which can
    // then check what was stored before it.
    static void Send(const std::string& body) { HandleContestMessage(body); }
};

// ---- event cell marks (25, 26) ----

TEST_F(FieldBench, CellMarksFillTheSlotsAndMarkTheirCellsTheSecondRaisingTheChangeFlag) {
    struct Case {
        std::vector<std::pair<int, int>> entries;  // column, row
        uint8_t changed;
    };
    // One entry leaves the change flag at 0 and two raise it to 1, so the flag is tied to the
    // second mark.
    const Case cases[] = {{{{10, 20}}, 0}, {{{10, 20}, {30, 40}}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries.size());
        fight->cellItemsChanged = 0;
        // A mark left inside the cleared square; the message must wipe both its item and its camp.
        // The one at 160, 160 lies outside and must survive.
        BattleCell& stale = fight->Cell(5, 6);
        stale.item = FeMarker;
        stale.itemCamp = 7;
        fight->Cell(160, 160).item = FeMarker;  // outside the cleared square
        Body b(25);
        // The message gives the column first, but Cell takes the row first: the entry 10, 20 ends
        // up in Cell(20, 10).
        for (auto [column, row] : c.entries) b.u16(column).u16(row);
        Send(b);
        EXPECT_EQ(stage->CellMarkSlots[0].column, 10);
        EXPECT_EQ(stage->CellMarkSlots[0].row, 20);
        // In the second round this is slot 2. It is free only because each message fills the slots
        // from the start again; appending after the first round's mark would have reached it.
        EXPECT_EQ(stage->CellMarkSlots[c.entries.size()].marker, 0) << "the next slot stays free";
        const BattleCell& marked = fight->Cell(20, 10);
        EXPECT_EQ(marked.item, FeMarker) << "[row][column]";
        EXPECT_EQ(marked.itemBytes[0], 20);
        EXPECT_EQ(marked.itemBytes[1], 10);
        EXPECT_EQ(fight->Cell(5, 6).item, 0);
        EXPECT_EQ(fight->Cell(5, 6).itemCamp, 0);
        EXPECT_EQ(fight->Cell(160, 160).item, FeMarker);
        EXPECT_EQ(fight->cellItemsChanged, c.changed);
    }
}

TEST_F(FieldBench, CellMarksKeepTheirSlotsWithoutABattleAndAThirteenthEntryEndsTheMessage) {
    NoBattle();
    // The slots belong to the stage object and not to the battle, so they are filled even when
    // there are no cells to mark.
    Send(Body(25).u16(1).u16(2));
    EXPECT_EQ(stage->CellMarkSlots[0].marker, FeMarker);

    Body thirteen(25);
    // Entry k goes to slot k, so slot 11 holds the twelfth pair and the thirteenth has nowhere to
    // go.
    for (int k = 0; k < 13; ++k) thirteen.u16(k).u16(k);
    EXPECT_THROW(Send(thirteen), RangeError);
    EXPECT_EQ(stage->CellMarkSlots[11].column, 11) << "the twelve before it stay";
}

TEST_F(FieldBench, CellMarkSlotPastTheFieldEndsTheMessageWithoutTouchingMemory) {
    // The first pair is valid and the second has column 300. Entries are applied as they are read,
    // so the mark at 1, 1 is already on the field when the error ends the message.
    EXPECT_THROW(Send(Body(25).u16(1).u16(1).u16(300).u16(2)), RangeError);
    EXPECT_EQ(fight->Cell(1, 1).item, FeMarker);
}

TEST_F(FieldBench, SingleCellMarkSetsOrClearsAndChecksTheCell) {
    Send(Body(26).u8(1).u16(3).u16(4));
    EXPECT_EQ(fight->Cell(4, 3).item, FeMarker);
    EXPECT_EQ(fight->cellItemsChanged, 1);
    fight->Cell(4, 3).itemCamp = 9;
    // A leading 0 clears the mark, and the cell's camp goes with it; that is why itemCamp was set
    // to 9 just before.
    Send(Body(26).u8(0).u16(3).u16(4));
    EXPECT_EQ(fight->Cell(4, 3).item, 0);
    EXPECT_EQ(fight->Cell(4, 3).itemCamp, 0);
    // The largest valid index is 250 on both axes, so 251 is tried once as the column and once as
    // the row.
    EXPECT_THROW(Send(Body(26).u8(1).u16(251).u16(0)), RangeError);
    EXPECT_THROW(Send(Body(26).u8(1).u16(0).u16(251)), RangeError);
}

// ---- event values and timers (27, 28, 40) ----

TEST_F(FieldBench, EventValuesGoToTheirSideAndANegativeValueEndsTheList) {
    // Each entry is a value followed by its side: 1 is A and 2 is B. The entry for side 3 changes
    // neither score.
    Send(Body(27).i32(7).u8(1).i32(9).u8(2).i32(11).u8(3));
    EXPECT_EQ(BattleScreen().eventScoreA, 7);
    EXPECT_EQ(BattleScreen().eventScoreB, 9);
    // Side A already has its 3 when the negative value stops the list, and side B keeps the 9 from
    // the message before.
    EXPECT_THROW(Send(Body(27).i32(3).u8(1).i32(-1).u8(2)), RangeError);
    EXPECT_EQ(BattleScreen().eventScoreA, 3);
    EXPECT_EQ(BattleScreen().eventScoreB, 9);
}

TEST_F(FieldBench, EventTimerRestartsWithTheCharactersNameAndTimerThreeWidensTheModeThirteenMove) {
    players->AddPlayer(FeBobId);
    players->GetPlayer(players->IndexOfId(FeBobId))->name = "Bob";
    // The timer needs the character in the scene as well as a name in the directory; id 999 below
    // has neither and starts nothing.
    men->AddMan(FeBobId);
    fight->battleKind = 13;
    Own().moveRange = 3;
    // Timer numbers count from 1, so 3 means index 2. In mode 13 this one also widens the own move
    // range from 3 to 7.
    Send(Body(40).i32(FeBobId).u8(3));
    ASSERT_TRUE(fight->eventTimers[2].has_value());
    EXPECT_EQ(fight->eventTimerCaptions[2], "Bob");
    EXPECT_EQ(Own().moveRange, 7);
    Send(Body(28).i32(FeBobId).u8(3));
    EXPECT_EQ(Own().moveRange, 7) << "only sub-code 40 widens it";
    Send(Body(28).i32(999).u8(1));
    EXPECT_FALSE(fight->eventTimers[0].has_value()) << "a character not in the scene";
    // Only timers 1 to 3 can be named here. Index 3 is the one the status messages use, and number
    // 4 is refused rather than reaching it.
    EXPECT_THROW(Send(Body(28).i32(FeBobId).u8(4)), RangeError);
    EXPECT_THROW(Send(Body(28).i32(-5).u8(1)), RangeError);
}

// ---- life (29, 30, 41, 42) ----

TEST_F(FieldBench, ServerValueIsCappedOnlyByTwentyNine) {
    Send(Body(29).u16(1500));
    EXPECT_EQ(Own().tournamentSlow, 1000);
    Send(Body(41).u16(1500));
    EXPECT_EQ(Own().tournamentSlow, 1500);
}

TEST_F(FieldBench, FighterLifeOfAStandingFighterShowsTheChangeAndAFallenOneOnlyStoresIt) {
    fight->merged.resize(3);
    // Only the kind is filled in, which shows that the copy in merged is matched by kind when the
    // new life is mirrored.
    fight->merged[2].kind = FeBobId;
    // A fighter at 0 life takes the new value silently, with no healing, change flag or fall,
    // although it rises from 0 to 50.
    Bob().life = 0;
    Send(Body(30).i32(FeBobId).u16(50).i32(FeOwnId).u16(40));
    EXPECT_EQ(Bob().life, 50);
    EXPECT_EQ(Bob().lifeChanged, 0);
    EXPECT_EQ(Bob().healed, 0);
    EXPECT_EQ(Bob().defeated, 0) << "no fall for a fighter already at 0";
    EXPECT_EQ(fight->merged[2].life, 50);
    EXPECT_EQ(Own().damagedCounter, 1);
    // Pending damage is old life minus new life: 100 - 40 gives 60. For Bob below, 60 - 150 gives
    // -90, and a negative result counts as healing.
    EXPECT_EQ(Own().pendingDamage, 60);
    EXPECT_EQ(Own().lifeChanged, 1);
    EXPECT_EQ(fight->lifeChanged, 1);
    Send(Body(30).i32(FeOwnId).u16(0));
    EXPECT_EQ(Own().defeated, 1) << "a life of 0 takes the fighter down";

    Bob().life = 60;
    Send(Body(30).i32(FeBobId).u16(150));
    EXPECT_EQ(Bob().healed, 1);
    // A life above the maximum raises the maximum with it, here from 100 to 150.
    EXPECT_EQ(Bob().maxLife, 150);
    EXPECT_EQ(Bob().pendingDamage, -90);
    EXPECT_THROW(Send(Body(30).i32(-2).u16(1)), RangeError);
}

TEST_F(FieldBench, UnitLifeTakesTheKindsMaximumAndBehaviourAndAnIndexPastTheTableIsSkipped) {
    Human& u = fight->units[3];
    u.inUse = 1;
    u.kind = 58066;
    u.id = UnitId(3, 58066);
    u.life = 1000;
    fight->usedUnits = 4;
    // Three entries of id and life. The first also sets the maximum and behaviour that go with
    // kind 58066, the second names slot 999 and is passed over, and the third shows that a plain
    // fighter id works in the same list.
    Send(Body(42).i32(UnitId(3, 58066)).i32(900).i32(UnitId(999, 58066)).i32(5).i32(FeBobId).i32(70));
    EXPECT_EQ(u.maxLife, 350000);
    EXPECT_EQ(u.behaviourReady, 1);
    EXPECT_EQ(u.life, 900);
    EXPECT_EQ(u.lifeChanged, 1);
    EXPECT_EQ(Bob().life, 70) << "the entries after the unit past the table";

    // Slot 3 is right but the kind in the id is 58067, so the unit standing there is not the one
    // meant and keeps its life.
    Send(Body(42).i32(UnitId(3, 58067)).i32(1));
    EXPECT_EQ(u.life, 900) << "a kind that is not the unit's";
    // The body has six bytes after the sub-code and an entry needs eight. It ends quietly here
    // instead of throwing.
    Send(Body(42).i32(FeBobId).u16(1));
    EXPECT_EQ(Bob().life, 70) << "a body shorter than one entry";
}

// ---- statuses, effects and labels (31, 43, 45, 118, 119, 191, 196, 197) ----

TEST_F(FieldBench, StatusesShowTheirNoticeAndTimerAndOthersDoNothing) {
    struct Case {
        uint8_t sub, status;
        const char* notice;  // null: nothing at all
        const char* caption;
    };
    // The same status number depends on its sub-code: 28 is known under 31 and ignored under 43.
    // Status 0 ends the poison, with a notice but no timer.
    const Case cases[] = {
        {31, 30, nullptr, nullptr},
        // Hero role 28's skill, hero role 32's, special skill 21.
        {31, 28, "Bob中了银针透骨", "4"},
        {31, 32, "Bob中了柳叶飞刀", "1"},
        {43, 21, "Bob中了蚀骨散", "3"},
        {43, 28, nullptr, nullptr},
        {31, 0, "Bob中毒状态已解除", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sub) + "/" + std::to_string(c.status));
        notes.texts.clear();
        // The caption remains from the case before, so an ignored status is compared with this
        // value and not with an empty text. Status 43/28, for example, must leave the "3" of 43/21
        // in place.
        const auto before = fight->eventTimerCaptions[3];
        // A starting value that neither outcome produces: a status sets 200, its removal sets 0,
        // and an ignored one leaves 5.
        Bob().statusTimer = 5;
        Send(Body(c.sub).i32(FeBobId).u8(c.status));
        if (!c.notice) {
            EXPECT_TRUE(notes.texts.empty());
            EXPECT_EQ(Bob().statusTimer, 5);
            EXPECT_EQ(fight->eventTimerCaptions[3], before);
            continue;
        }
        EXPECT_EQ(notes.texts, std::vector<std::string>{c.notice});
        EXPECT_EQ(Bob().statusTimer, c.caption ? 200 : 0);
        EXPECT_EQ(fight->eventTimers[3].has_value(), c.caption != nullptr);
        EXPECT_EQ(fight->eventTimerCaptions[3], c.caption ? c.caption : "");
    }
}

TEST_F(FieldBench, PhaseAndEffectChangesReachTheNamedFighters) {
    Send(Body(45).i32(FeBobId).u8(1));
    EXPECT_EQ(Bob().phaseFlags[0], 1);
    EXPECT_EQ(Bob().phaseValues[0], 21);
    Send(Body(118).i32(FeBobId).u8(1));
    EXPECT_EQ(Bob().effectKind, 6);
    Send(Body(118).i32(FeBobId).u8(2));
    EXPECT_EQ(Bob().effectOn, 0);
    // Sub-code 119 names two fighters and the effect decides which one gets it: 3 goes to the
    // first id and 7 to the second. Effect 6 changes neither.
    Send(Body(119).i32(FeOwnId).i32(FeBobId).u8(3));
    EXPECT_EQ(Own().effectKind, 3) << "effect 3 goes to id A";
    Send(Body(119).i32(FeOwnId).i32(FeBobId).u8(7));
    EXPECT_EQ(Bob().effectKind, 7);
    Send(Body(119).i32(FeOwnId).i32(FeBobId).u8(6));
    EXPECT_EQ(Own().effectKind, 3);
    EXPECT_EQ(Bob().effectKind, 7);
}

TEST_F(FieldBench, StatusLabelStandsBesideTheFighterAndAnUnknownLabelDoesNothing) {
    Bob().screenX = 10;
    Bob().screenY = 20;
    Send(Body(191).i32(FeBobId).u8(9));
    EXPECT_EQ(Bob().labelShown, 0);
    Send(Body(191).i32(FeBobId).u8(2));
    EXPECT_EQ(Bob().labelShown, 1);
    EXPECT_EQ(Bob().labelText, "超狂暴"_gbk);
    // The label is placed relative to the fighter, 120 to the right and 30 down: 10 + 120 is 130
    // and 20 + 30 is 50.
    EXPECT_EQ(Bob().labelX, 130);
    EXPECT_EQ(Bob().labelY, 50);
}

TEST_F(FieldBench, StatusValuesAreClearedForPlayersOrForUnits) {
    Human& u = fight->units[0];
    u.inUse = 1;
    u.id = UnitId(0, 58066);
    u.statusSlots[4] = 9;
    Bob().statusSlots[4] = 9;
    role->statusValues[1] = 9;
    // The merged list holds copies, so clearing a fighter or unit does not reach its entry here.
    // Each message has to clear both places, and the checks look at both.
    fight->merged = {Bob(), u};
    Send(Body(196));
    EXPECT_EQ(Bob().statusSlots[4], 0);
    EXPECT_EQ(fight->merged[0].statusSlots[4], 0);
    EXPECT_EQ(role->statusValues[1], 0);
    // Sub-code 196 covers the fighters and the role and must leave units alone; 197 is the one
    // that clears the units.
    EXPECT_EQ(u.statusSlots[4], 9);
    EXPECT_EQ(fight->merged[1].statusSlots[4], 9);
    Send(Body(197));
    EXPECT_EQ(u.statusSlots[4], 0);
    EXPECT_EQ(fight->merged[1].statusSlots[4], 0);
}

// ---- character tags (37, 38) and pair slots (48, 49) ----

TEST_F(FieldBench, CharacterTagsUpdateOrTakeAFreeSlotAndTheOwnTagGivesTheTagValue) {
    Made<Tzor_SceneCtrl> scene;
    scene->characterTags[0] = {FeOwnId, 1, 0, 0};
    fight->battleKind = 13;
    fight->merged = {Own(), Bob()};
    role->tagValue = 77;
    // The own id already has slot 0 and is updated there, while Bob is new and takes slot 1. The
    // character ')' becomes kind 22 and '*' becomes kind 23.
    Send(Body(37).i32(FeOwnId).u8(')').u8(2).u8(3).i32(FeBobId).u8('*').u8(4).u8(5));
    EXPECT_EQ(scene->characterTags[0].kind, 22);
    EXPECT_EQ(scene->characterTags[0].a, 2);
    EXPECT_EQ(scene->characterTags[1].id, FeBobId);
    EXPECT_EQ(scene->characterTags[1].kind, 23);
    // Bob's merged entry receives the role's tagValue, the 77 set above.
    EXPECT_EQ(fight->merged[1].tagValue, 77);
    Send(Body(38).u16(12));
    EXPECT_EQ(role->tagValue, 12);
}

TEST_F(FieldBench, PairSlotsTakeTheFirstFreeSlotAndAreEmptiedByTheirPair) {
    // Eleven pairs are sent, and the last must not push out the tenth, whose value in slot 9 stays
    // 109.
    for (int k = 0; k < 11; ++k) Send(Body(48).u8(k).u8(1).u16(100 + k));
    EXPECT_EQ(fight->pairSlots[9].value, 109);
    Send(Body(49).u8(3).u8(1));
    EXPECT_EQ(fight->pairSlots[3].value, 0);
    // Slot 3 was emptied by its pair 3, 1, so it is now the first free one and the new pair goes
    // there rather than to the end.
    Send(Body(48).u8(20).u8(2).u16(5));
    EXPECT_EQ(fight->pairSlots[3].a, 20);
}

// ---- the own cell plan (55, 57, 58, 60, 70) ----

TEST_F(FieldBench, CellPlanPlacesTakesAndClearsAndCellsPastThePlanEndTheMessage) {
    // The plan is one flat byte array with two bytes per cell and 151 cells per x. Cell 7, 8
    // starts at 2 * (7 * 151 + 8) = 2130. Both coordinates must stay below 151, or y would run
    // into the next x.
    auto plan = [&](int x, int y) { return &role->headquartersMap[2 * (static_cast<size_t>(x) * 151 + y)]; };
    players->AddPlayer(FeBobId);
    Bob().row = 4;
    Bob().column = 5;
    // Placing writes the first byte of the plan cell and also starts Bob's action toward it,
    // keeping his old row as previousRow.
    Send(Body(55).i32(FeBobId).u8(7).u8(8).u8(3));
    EXPECT_EQ(plan(7, 8)[0], 3);
    EXPECT_EQ(Bob().actionState, 3);
    EXPECT_EQ(Bob().actionNumber, 112901);
    EXPECT_EQ(Bob().previousRow, 4);
    EXPECT_EQ(Bob().actionTargetRow, 7);
    EXPECT_EQ(Bob().actionTargetColumn, 8);

    plan(7, 8)[1] = 1;
    Send(Body(57).u8(7).u8(8));
    // Taking moves both plan bytes to the battle field's own table, which has 251 cells per row,
    // so the same cell is index 7 * 251 + 8 = 1765 there. The plan cell is then emptied.
    EXPECT_EQ(fight->placedCellItems[7 * 251 + 8], (std::array<uint8_t, 3>{3, 1, 0}));
    EXPECT_EQ(plan(7, 8)[0], 0);
    EXPECT_EQ(plan(7, 8)[1], 0);

    role->eventState = 4;
    plan(1, 1)[0] = 9;
    // Sub-code 58 replaces the whole plan: the old 9 at 1, 1 disappears, the new value goes to the
    // second byte of its cell, and the event state returns to 0.
    Send(Body(58).u8(2).u8(3).u8(6));
    EXPECT_EQ(plan(1, 1)[0], 0);
    EXPECT_EQ(plan(2, 3)[1], 6);
    EXPECT_EQ(role->eventState, 0);
    Send(Body(60).u8(2).u8(3));
    EXPECT_EQ(plan(2, 3)[1], 0);

    // 151 is the first index past the plan, tried on both axes. The body for 58 has one good entry
    // before the bad one, which the last check of this test looks for.
    for (const std::string& b : {std::string(Body(55).i32(FeBobId).u8(151).u8(0).u8(1)),
                                 std::string(Body(57).u8(0).u8(151)), std::string(Body(58).u8(1).u8(1).u8(1).u8(200).u8(0).u8(1)),
                                 std::string(Body(60).u8(151).u8(151))})
        EXPECT_THROW(Send(b), RangeError) << int(b[0]);
    EXPECT_EQ(plan(1, 1)[1], 1) << "58's entries before the bad one stay";
}

TEST_F(FieldBench, EventStateNotesTheTickAndSetsTheSideAndTheOwnMoveRange) {
    // A recognisable tick, so that the stored time can only have come from this message.
    FrameTick = 4321;
    Send(Body(70).u8(11));
    EXPECT_EQ(role->eventState, 11);
    EXPECT_EQ(role->eventStateTime, 4321u);
    EXPECT_EQ(fight->sideState, (std::array<uint8_t, 3>{2, 1, 0}));
    EXPECT_EQ(Own().moveRange, 4);
    Send(Body(70).u8(8));
    EXPECT_EQ(Own().moveRange, 7);
    // State 13 is not kept: it resets both the state and its time to 0, so no start tick remains.
    Send(Body(70).u8(13));
    EXPECT_EQ(role->eventState, 0);
    EXPECT_EQ(role->eventStateTime, 0u);
}

// ---- lists (189, 190, 201, 202, 207) ----

TEST_F(FieldBench, LabelKindGoesToTheCommandPanelAndNamesThePeaceButton) {
    Made<Tzor_CommandForm> panel;
    Send(Body(189).u8(1));
    EXPECT_EQ(panel->battleLabelKind, 1);
    EXPECT_EQ(fight->buttons[34].label, "服务(L)"_gbk);
    Send(Body(189).u8(5));
    EXPECT_EQ(panel->battleLabelKind, 5);
    EXPECT_EQ(fight->buttons[34].label, "服务(L)"_gbk);
}

TEST_F(FieldBench, CampTableIsRefilledAndAShortOneKeepsWhatCameBeforeTheEnd) {
    // An old value in the last row, so the check below proves that all eight pairs were written.
    fight->campTableB[7] = {9, 9};
    Body b(190);
    b.u8(1);
    for (int k = 0; k < 8; ++k) b.u8(k).u8(k + 10);
    Send(b);
    EXPECT_EQ(fight->campTableB[7], (std::array<uint8_t, 2>{7, 17}));
    // The leading 0 selects table A. One full pair follows, then a single byte; the pair is stored
    // before the missing second half ends the message.
    EXPECT_THROW(Send(Body(190).u8(0).u8(1).u8(2).u8(3)), RangeError);
    EXPECT_EQ(fight->campTableA[0], (std::array<uint8_t, 2>{1, 2}));
}

TEST_F(FieldBench, MarkerListOneTakesAHundredPairs) {
    Body b(201);
    // Pair k has row k and column k + 1, so entry 99 must read 99 and 100. The pair after it is
    // one too many and throws, but the count stays at 100.
    for (int k = 0; k < 101; ++k) b.u8(k).u8(k + 1);
    EXPECT_THROW(Send(b), RangeError);
    EXPECT_EQ(fight->markerCounts[0], 100);
    EXPECT_EQ(fight->markers[0][99].row, 99);
    EXPECT_EQ(fight->markers[0][99].column, 100);
}

TEST_F(FieldBench, BattlegroundMarkersAreAddedAndRemovedOnlyOnTheirBattleground) {
    Send(Body(202).u8(0).u8(3).u8(4));
    EXPECT_EQ(fight->markerCounts[1], 0);
    // Until this battle number is set, sub-code 202 adds nothing, as the check just above shows.
    fight->setup.battleNumber = 1736603;
    Send(Body(202).u8(0).u8(3).u8(4));
    Send(Body(202).u8(0).u8(5).u8(6));
    ASSERT_EQ(fight->markerCounts[1], 2);
    EXPECT_EQ(fight->markers[1][0].value, 37283);
    Send(Body(202).u8(1).u8(3).u8(4));
    EXPECT_EQ(fight->markerCounts[1], 1);
    // Removing 3, 4 closes the gap: the marker at 5, 6 moves down to index 0, so indexes below the
    // count are always in use.
    EXPECT_EQ(fight->markers[1][0].row, 5);
    // The entry freed by that removal may read 0, 0. Asking to remove 0, 0 must not match it, or
    // the count would drop although a real marker is left.
    Send(Body(202).u8(1).u8(0).u8(0));
    EXPECT_EQ(fight->markerCounts[1], 1) << "a cleared entry is no marker";
    EXPECT_EQ(fight->cellItemsChanged, 1);
}

TEST_F(FieldBench, RankingPartsRunOnlyInModeTwentyEightButTheWatchedPlayerAlways) {
    // The fixture's battle is not in mode 28, so this part is ignored. Part 7, sent below, works
    // even with no battle at all.
    Send(Body(207).u8(3).u8(0).u8(3).u8(4));
    EXPECT_EQ(fight->markerCounts[1], 0);
    NoBattle();
    players->AddPlayer(FeBobId);
    men->AddMan(FeBobId);
    Send(Body(207).u8(7).i32(FeBobId));
    EXPECT_EQ(players->watchedId, FeBobId);
    EXPECT_EQ(men->FindMan(FeBobId)->watchedMark, 1);
    // Naming another id takes the mark off Bob, even though id 9 is not a character in the scene.
    Send(Body(207).u8(7).i32(9));
    EXPECT_EQ(men->FindMan(FeBobId)->watchedMark, 0);
}

TEST_F(FieldBench, ModeTwentyEightRankingMarkersAndEffects) {
    fight->battleKind = 28;
    players->AddPlayer(FeBobId);
    players->GetPlayer(players->IndexOfId(FeBobId))->name = "Bob";
    // Bob is in the directory and takes the first slot with 40 points. Player 777 is unknown, so
    // slot 1 keeps id 0.
    Send(Body(207).u8(1).i32(FeBobId).u16(40).i32(777).u16(5));
    EXPECT_EQ(stage->RankSlots[0].name, "Bob");
    EXPECT_EQ(stage->RankSlots[0].value, 40);
    EXPECT_EQ(stage->RankSlots[1].id, 0) << "a player not in the directory";
    EXPECT_EQ(Bob().mode28Mark, 1);
    Body five(207);
    five.u8(1);
    for (int k = 0; k < 5; ++k) five.i32(FeBobId).u16(k);
    EXPECT_THROW(Send(five), RangeError);
    // Part 2 carries only a value; the id comes from the role, and the fourth slot is the one used
    // for the own rank.
    Send(Body(207).u8(2).u16(33));
    EXPECT_EQ(stage->RankSlots[3].id, FeOwnId);
    EXPECT_EQ(stage->RankSlots[3].value, 33);

    Send(Body(207).u8(3).u8(0).u8(3).u8(4));
    ASSERT_EQ(fight->markerCounts[1], 1);
    EXPECT_EQ(fight->markers[1][0].value, 58987);
    // Part 6 has no fields and empties the marker list that part 3 fills.
    Send(Body(207).u8(6));
    EXPECT_EQ(fight->markerCounts[1], 0);

    FrameTick = 999;
    Send(Body(207).u8(4).u8(11));
    Send(Body(207).u8(5).u8(14));
    Send(Body(207).u8(5).u8(15));
    // Three effect messages give only two notices, so one of them is silent.
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"效果:全军回复", "大战神施展天雷降世"}));
    EXPECT_EQ(BattleScreen().effectTicks[5], 999u);
}

// ---- no battle ----

TEST_F(FieldBench, BattleStepsDoNothingWithoutABattle) {
    // Every body below is well formed, so an exception could come only from a handler that goes on
    // without a battle.
    NoBattle();
    const std::string bodies[] = {Body(26).u8(1).u16(1).u16(1), Body(27).i32(1).u8(1), Body(29).u16(1),
                                  Body(30).i32(FeBobId).u16(1), Body(31).i32(FeBobId).u8(0), Body(42).i32(FeBobId).i32(1),
                                  Body(48).u8(1).u8(1).u16(1), Body(190).u8(0), Body(196), Body(201).u8(1).u8(1),
                                  Body(202).u8(0).u8(1).u8(1), Body(207).u8(1).i32(FeBobId).u16(1)};
    for (const std::string& b : bodies) EXPECT_NO_THROW(Send(b)) << int(b[0]);
    EXPECT_TRUE(notes.texts.empty());
}

}  // namespace
