/*
 * Feeds sub-code bodies straight to the contest handler and checks what they change in the scene,
 * its NPCs and monsters, the event state and the two panels. A test first places the own character
 * on a map, because many switches touch NPCs only on certain maps. It then adds NPCs in a chosen
 * shown state, sends a body whose first byte is the sub code, and reads the shared managers back.
 * Several tests send a series of messages whose state builds up, so the order of their steps
 * matters. Short or invalid bodies are checked both for the error and for what was already applied
 * before it.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/random.h"
#include "handlers/contest.h"
#include "handlers/contest_event_switches.h"
#include "hud/zor_commandform.h"
#include "hud/zor_controlform.h"
#include "support/captured_notices.h"
#include "world/monsters.h"
#include "world/treasure_points.h"
#include "world/zor_controlform_events.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_npc.h"
#include "world/games_services.h"
#include "world/zor_scene.h"

namespace {

// Taking ints lets the tests write values such as 0xFF without a narrowing error; each is cut to
// one byte.
std::string Body(std::initializer_list<int> bytes) {
    std::string b;
    for (int v : bytes) b.push_back(static_cast<char>(v));
    return b;
}

// A scene with the own character on a map, its NPCs and roaming monsters, and both panels.
class SceneSwitches : public ::testing::Test {
protected:
    static constexpr int32_t OwnId = 9;
    // The clock and the random seed are fixed so that timed and random results repeat. The own
    // character must be added before OnMap, which writes to it.
    void SetUp() override {
        FrameTick = 50'000;
        SeedClientRandom(3);
        men->ownId = OwnId;
        men->AddMan(OwnId);
        OnMap(1000);
    }
    // The rank texts and the treasure points are shared beyond one fixture, so they are emptied
    // here or they would leak into the next test.
    void TearDown() override {
        Tzor_ControlForm::scoreRankTexts.clear();
        TreasurePoints().fill({});
    }
    // The map is held in two places, the scene and the own character, and both are kept in step.
    void OnMap(int32_t map) {
        scene->sceneNumber = map;
        men->OwnCharacter()->SetMap(static_cast<uint16_t>(map));
    }
    // An NPC of that number standing at (x, y), shown or not.
    Tzor_NPC& Npc(uint16_t number, int32_t x = 0, int32_t y = 0, uint8_t shown = 0, int16_t variant = 0) {
        // The result refers into the NPC manager. Tests hold several such references while adding
        // more NPCs, so an addition must not move the earlier ones.
        const int32_t slot = npcs->AddNpc(variant, number, "n");
        Tzor_NPC& n = *npcs->At(slot);
        n.PlaceHome(x, y);
        n.FShown = shown;
        return n;
    }
    static void Send(const std::string& body) { HandleContestSubCode(body); }

    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_ManManager> men;
    Made<Tzor_NPCManager> npcs;
    Made<Tzor_HunterManager> hunters;
    Made<Tzor_ControlEvents> events;
    Made<Tzor_ControlForm> panel;
    Made<Tzor_CommandForm> commands;
    Made<Tzor_PlayerManager> players;
};

// ---- the city event ----

TEST_F(SceneSwitches, CityEventOpensTheGateOfItsSideOnTheGateMaps) {
    // The gate NPCs share the number 60007 and are told apart by where they stand. The start hides
    // the one at (140, 460) and shows the one at (320, 400); a third at another place stays as it
    // was.
    OnMap(1300);
    Tzor_NPC& closed = Npc(60007, 140, 460, 1);
    Tzor_NPC& open = Npc(60007, 320, 400, 0);
    Tzor_NPC& elsewhere = Npc(60007, 500, 500, 1);
    // After the sub code come the side, the phase and the state.
    Send(Body({100, 2, 7, 0}));
    EXPECT_EQ(closed.FShown, 0);
    EXPECT_EQ(open.FShown, 1);
    EXPECT_EQ(elsewhere.FShown, 1);
    EXPECT_EQ(events->running, 1);
    EXPECT_EQ(events->side, 2);
    EXPECT_EQ(events->phase, 7);
    EXPECT_EQ(events->state, 0);

    // Off the gate maps the gates stay; state 3 on map 3300 shows the event NPC instead.
    OnMap(3300);
    Tzor_NPC& gate = Npc(60007, 920, 520, 1);
    Tzor_NPC& herald = Npc(60862);
    Send(Body({100, 1, 0, 3}));
    EXPECT_EQ(gate.FShown, 1);
    EXPECT_EQ(herald.FShown, 1);

    // A side above 4 changes nothing.
    Send(Body({100, 5, 9, 9}));
    EXPECT_EQ(events->side, 1);
    EXPECT_EQ(events->phase, 0);
}

// The end of the event reverses the gates: the one hidden by the start is shown again and its
// partner is hidden. 60064 is placed next to 60063 in number to show that the hidden ones are
// picked singly and not as a range.
TEST_F(SceneSwitches, CityEventEndClosesTheGatesAndHidesTheEventNpcs) {
    OnMap(8100);
    events->phase = 3;
    events->state = 2;
    panel->EventValue = 40;
    Tzor_NPC& closed = Npc(60007, 780, 460, 0);
    Tzor_NPC& open = Npc(60007, 920, 400, 1);
    std::vector<Tzor_NPC*> hidden{&Npc(60028, 1, 1, 1), &Npc(60063, 2, 2, 1), &Npc(60862, 3, 3, 1)};
    Tzor_NPC& kept = Npc(60064, 4, 4, 1);
    Tzor_NPC& sceneNpc = Npc(55001, 5, 5, 1);
    Send(Body({100, 0}));
    EXPECT_EQ(closed.FShown, 1);
    EXPECT_EQ(open.FShown, 0);
    for (Tzor_NPC* n : hidden) EXPECT_EQ(n->FShown, 0) << n->FKind;
    EXPECT_EQ(kept.FShown, 1);
    EXPECT_EQ(sceneNpc.FShown, 1);  // not in the event scene
    EXPECT_EQ(events->phase, 0);
    EXPECT_EQ(events->state, 0);
    EXPECT_EQ(panel->EventValue, 0);

    // Ended inside the event scene, the scene's own NPCs leave too.
    OnMap(3303);
    // The first end set the state to 0, so it is raised to 4 again. Map 3303 and state 4 together
    // make the event scene, and the handler has to test for it before it clears the state.
    events->state = 4;
    Tzor_NPC& guard = Npc(55004, 6, 6, 1);
    Send(Body({100, 0}));
    EXPECT_EQ(guard.FShown, 0);
}

// Figures of ordinary NPCs and monsters become a random one from 10664 to 10667, hence the range
// checks. Two things protect a figure: being 41005 already, as with NPC 101, or belonging to a
// number such as 55002 or 55003.
TEST_F(SceneSwitches, CityEventInTheEventSceneDressesNpcsAndMonstersAlike) {
    OnMap(3301);
    Tzor_NPC& plain = Npc(100);
    plain.FOrigFigure = 2000;
    Tzor_NPC& kept41 = Npc(101);
    kept41.FOrigFigure = 41005;
    Tzor_NPC& guard = Npc(55002);
    guard.FOrigFigure = 3000;
    // Both monsters start with figure 7000, so only their numbers, 500 and 55003, can explain why
    // one changes and the other does not.
    const int32_t m1 = hunters->AddHunter(1, 0, 500), m2 = hunters->AddHunter(2, 0, 55003);
    hunters->GetHunter(m1)->FOrigFigure = 7000;
    hunters->GetHunter(m2)->FOrigFigure = 7000;
    Send(Body({100, 3, 1, 4}));
    EXPECT_GE(plain.FOrigFigure, 10664);
    EXPECT_LE(plain.FOrigFigure, 10667);
    EXPECT_EQ(kept41.FOrigFigure, 41005);
    EXPECT_EQ(guard.FOrigFigure, 3000);
    EXPECT_GE(hunters->GetHunter(m1)->FOrigFigure, 10664);
    EXPECT_LE(hunters->GetHunter(m1)->FOrigFigure, 10667);
    EXPECT_EQ(hunters->GetHunter(m2)->FOrigFigure, 7000);
}

// ---- map gates and single switches ----

TEST_F(SceneSwitches, MapGateSwitchesSetTheirFlagAndShowTheirNpcOnTheirMap) {
    struct Case {
        uint8_t sub, value, flagBefore;
        int32_t map;
        uint16_t npc;
        uint8_t flag;
        size_t gate;
    };
    // Value 1 turns a flag on and 2 turns it off, except under 213, where 2 leaves it on. Value 3
    // under 183 keeps the flag and only brings the NPC into line with it: with 1 before, the
    // hidden NPC appears; with 0 before, the shown one goes.
    const Case cases[] = {
        {183, 1, 0, 66, 60913, 1, 1},   {183, 2, 1, 66, 60913, 0, 1},   {183, 3, 1, 66, 60913, 1, 1},
        {183, 3, 0, 66, 60913, 0, 1},   {185, 1, 0, 1300, 60916, 1, 2}, {198, 1, 0, 3300, 60935, 1, 3},
        {203, 2, 1, 2800, 60967, 0, 4}, {205, 1, 0, 1300, 60983, 1, 5}, {213, 1, 0, 2801, 38414, 1, 6},
        {213, 2, 1, 2801, 38414, 1, 6},
    };
    for (const Case& c : cases) {
        npcs->Clear();
        OnMap(c.map);
        events->commandSwitches.fill(0);
        events->commandSwitches[c.gate] = c.flagBefore;
        // The NPC starts in the opposite of the expected state, so a handler that did nothing
        // would fail the check.
        Tzor_NPC& n = Npc(c.npc, 0, 0, c.flag ? 0 : 1);
        Send(Body({c.sub, c.value}));
        EXPECT_EQ(events->commandSwitches[c.gate], c.flag) << int(c.sub) << "/" << int(c.value);
        EXPECT_EQ(n.FShown, c.flag) << int(c.sub) << "/" << int(c.value);
    }
    // Off its map the NPC is left alone.
    npcs->Clear();
    OnMap(67);
    Tzor_NPC& n = Npc(60913, 0, 0, 0);
    Send(Body({183, 1}));
    EXPECT_EQ(n.FShown, 0);
    EXPECT_THROW(Send(Body({183})), RangeError);
}

// Value 5 comes while the flag is on and must leave both the flag and the NPC alone; only 2 turns
// them off.
TEST_F(SceneSwitches, OwnEventFlagFollowsOneAndTwoAndShowsTheNpcOfMap15000) {
    OnMap(15000);
    Tzor_NPC& n = Npc(40210);
    Send(Body({99, 1}));
    EXPECT_EQ(men->OwnCharacter()->EventFlag, 1);
    EXPECT_EQ(n.FShown, 1);
    Send(Body({99, 5}));
    EXPECT_EQ(men->OwnCharacter()->EventFlag, 1);
    EXPECT_EQ(n.FShown, 1);
    Send(Body({99, 2}));
    EXPECT_EQ(men->OwnCharacter()->EventFlag, 0);
    EXPECT_EQ(n.FShown, 0);
}

// Both NPCs carry the same number, so the variant decides: stage 2 belongs to variant 9, and the
// one with variant 6 stays hidden.
TEST_F(SceneSwitches, StageNumberShowsTheStageNpcOfMap2806) {
    OnMap(2806);
    Tzor_NPC& wrongVariant = Npc(41270, 0, 0, 0, 6);
    Tzor_NPC& stage2 = Npc(41270, 0, 0, 0, 9);
    Send(Body({174, 2}));
    EXPECT_EQ(events->stage, 2);
    EXPECT_EQ(wrongVariant.FShown, 0);
    EXPECT_EQ(stage2.FShown, 1);
    // 0 and 8 are passed over without an error, and the stage keeps its earlier value 2.
    for (int bad : {0, 8}) {
        Send(Body({174, bad}));
        EXPECT_EQ(events->stage, 2);
    }
}

// What a mark number does depends on the stage set beforehand. At stage 3, number 18 sets mark 18
// and shows the second NPC numbered 60780, not the first.
TEST_F(SceneSwitches, StageMarksByStageAndTheirNpcs) {
    Npc(60780);
    Tzor_NPC& secondOf60780 = Npc(60780);
    events->stage = 3;
    Send(Body({173, 18}));
    EXPECT_EQ(events->SlotFlag(18), 1);
    EXPECT_EQ(secondOf60780.FShown, 1);
    EXPECT_EQ(npcs->At(0)->FShown, 0);
    Send(Body({173, 23}));  // no such mark
    EXPECT_EQ(events->SlotFlag(22), 0);

    events->slotFlags.fill(0);
    events->stage = 5;
    // At stage 5 the number stands for a group: 4 sets marks 1, 2 and 6 but not mark 4 itself.
    Send(Body({173, 4}));
    EXPECT_EQ(events->SlotFlag(1), 1);
    EXPECT_EQ(events->SlotFlag(2), 1);
    EXPECT_EQ(events->SlotFlag(6), 1);
    EXPECT_EQ(events->SlotFlag(4), 0);

    events->slotFlags.fill(0);
    // The error comes part of the way through: marks 1 and 2 are already set when it is raised,
    // and they stay set.
    EXPECT_THROW(Send(Body({173, 21})), RangeError);
    EXPECT_EQ(events->SlotFlag(1), 1);
    EXPECT_EQ(events->SlotFlag(2), 1);
}

// ---- moving, tagging and the treasure NPCs ----

std::string Moves(uint8_t sub, uint16_t count, std::initializer_list<std::array<int, 4>> entries) {
    std::string b(1, char(sub));
    bytes::PutU16(b, count);
    for (const auto& e : entries) {
        bytes::PutU16(b, uint16_t(e[0]));
        bytes::PutU16(b, uint16_t(e[1]));
        bytes::PutU16(b, uint16_t(e[2]));
        bytes::PutU8(b, uint8_t(e[3]));
    }
    return b;
}

TEST_F(SceneSwitches, MovesShowTheFirstHiddenAndHideTheShownAtThePlace) {
    Tzor_NPC& shown = Npc(700, 10, 10, 1);
    Tzor_NPC& hidden = Npc(700, 0, 0, 0);
    // Operation 1 takes a hidden NPC of that number, moves both its present and its home place,
    // and shows it. The NPC already standing at (10, 10) is not used.
    Send(Moves(101, 1, {{700, 300, 200, 1}}));
    EXPECT_EQ(hidden.FShown, 1);
    EXPECT_EQ(hidden.FX, 300);
    EXPECT_EQ(hidden.FHomeY, 200);
    EXPECT_EQ(shown.FX, 10);

    hidden.data.FTag = 5;
    // Operation 2 needs the place to match. Nobody stands at (1, 1), so the first entry has no
    // effect; the second hides the NPC at (300, 200) and also resets its tag from 5 to 0.
    Send(Moves(101, 2, {{700, 1, 1, 2}, {700, 300, 200, 2}}));
    EXPECT_EQ(hidden.FShown, 0);
    EXPECT_EQ(hidden.data.FTag, 0);
    EXPECT_EQ(shown.FShown, 1);

    // A count beyond the body applies the whole entries, then ends.
    EXPECT_THROW(Send(Moves(101, 3, {{700, 10, 10, 2}})), RangeError);
    EXPECT_EQ(shown.FShown, 0);

    // In the event scene the entries place copies.
    OnMap(3302);
    // Both NPCs numbered 700 are hidden by now and could be reused, but in the event scene
    // operation 1 adds a new one instead, so the count grows by one.
    events->state = 4;
    const uint32_t before = npcs->FCount;
    Send(Moves(101, 1, {{700, 50, 60, 1}}));
    ASSERT_EQ(npcs->FCount, before + 1);
    EXPECT_EQ(npcs->At(int32_t(before))->FX, 50);
    EXPECT_EQ(npcs->At(int32_t(before))->FShown, 1);
}

TEST_F(SceneSwitches, TagsGoToTheNpcAtThePlace) {
    Tzor_NPC& a = Npc(800, 5, 5);
    Tzor_NPC& b = Npc(800, 6, 6);
    // The last byte of an entry is the tag here. Number and place must both match: the NPC at (5,
    // 5) is left untagged, and the entry for (9, 9) finds nobody and is skipped.
    Send(Moves(104, 2, {{800, 6, 6, 3}, {800, 9, 9, 4}}));
    EXPECT_EQ(a.data.FTag, 0);
    EXPECT_EQ(b.data.FTag, 3);
}

// An entry is nine bytes with a 32-bit number, unlike the 16-bit one in Moves, and the message has
// no count; the handler reads entries from the body as they come.
std::string Treasure(int32_t number, uint16_t x, uint16_t y, uint8_t op) {
    std::string b;
    bytes::PutI32(b, number);
    bytes::PutU16(b, x);
    bytes::PutU16(b, y);
    bytes::PutU8(b, op);
    return b;
}

TEST_F(SceneSwitches, TreasureNpcsAreRecordedAndMovedOnTheirMap) {
    // Each point is a map and a place, and its index is also the index of its record. An incoming
    // entry carries no map, so the handler gets it by looking up the place here.
    TreasurePoints()[0] = {4000, 100, 120};
    TreasurePoints()[1] = {5000, 300, 320};
    OnMap(4000);
    Tzor_NPC& first = Npc(60234);
    // Both entries are recorded, but only the first point lies on the current map 4000, so only
    // its NPC is moved and shown. The prefix \x70 is sub code 112.
    Send("\x70" + Treasure(60234, 100, 120, 1) + Treasure(60235, 300, 320, 1));
    EXPECT_EQ(players->treasureRecords[0], (Tzor_PlayerManager::TreasureRecord{60234, 4000, 100, 120}));
    EXPECT_EQ(players->treasureRecords[1], (Tzor_PlayerManager::TreasureRecord{60235, 5000, 300, 320}));
    EXPECT_EQ(first.FShown, 1);
    EXPECT_EQ(first.FX, 100);

    // Operation 2 empties the record of a known point and hides its NPC. The second entry names
    // (1, 1), which is no point, so the record for 60235 stays.
    Send("\x70" + Treasure(60234, 100, 120, 2) + Treasure(60235, 1, 1, 2));
    EXPECT_EQ(players->treasureRecords[0], Tzor_PlayerManager::TreasureRecord{});
    EXPECT_EQ(players->treasureRecords[1].number, 60235);
    EXPECT_EQ(first.FShown, 0);

    // Another number at a known point is refused; at an unknown point it is passed over.
    Send("\x70" + Treasure(61000, 7, 7, 1));
    EXPECT_THROW(Send("\x70" + Treasure(61000, 100, 120, 1)), RangeError);
    EXPECT_EQ(players->treasureRecords[0], Tzor_PlayerManager::TreasureRecord{});
}

// ---- the panel's event state ----

TEST_F(SceneSwitches, PanelValuesTakeTheirFields) {
    Tzor_ControlForm::scoreRankTexts = {"a", "b", "c"};
    std::string b110 = Body({110});
    for (int32_t v : {7, 0, 90}) bytes::PutI32(b110, v);
    // After the three 32-bit totals come the tier and two flag bytes, where 1 means on and 2 means
    // off. Message 111 carries just the two flags and swaps them.
    b110 += Body({4, 1, 2});
    Send(b110);
    EXPECT_EQ(panel->EventTotals, (std::array<int32_t, 3>{7, 0, 90}));
    EXPECT_EQ(panel->EventTier, 4);
    EXPECT_TRUE(panel->EventFlagA);
    EXPECT_FALSE(panel->EventFlagB);
    Send(Body({111, 2, 1}));
    EXPECT_FALSE(panel->EventFlagA);
    EXPECT_TRUE(panel->EventFlagB);

    // 16-bit values arrive low byte first: 0x34, 0x12 gives 0x1234, and the last pair of message
    // 116, 3 and 1, gives 3 + 256 = 259. The score of 0xFFFF must stay 65535 and not turn into -1.
    Send(Body({102, 0x34, 0x12}));
    Send(Body({103, 3, 1}));
    Send(Body({116, 1, 0, 2, 0, 3, 1}));
    Send(Body({117, 6}));
    Send(Body({121, 8}));
    Send(Body({122, 2}));
    Send(Body({123, 0xFF, 0xFF}));
    EXPECT_EQ(panel->EventValue, 0x1234);
    EXPECT_EQ(events->side, 3);
    EXPECT_EQ(events->running, 1);
    EXPECT_EQ(commands->EventValues, (std::array<uint16_t, 3>{1, 2, 259}));
    EXPECT_EQ(panel->PanelSwitch, 6);
    EXPECT_EQ(panel->NpcKills, 8);
    EXPECT_EQ(panel->ScoreRank, 2);
    // The rank counts from 0, so 2 picks the third text.
    EXPECT_EQ(panel->ScoreRankText(), "c");
    EXPECT_EQ(panel->Score, 0xFFFF);
}

TEST_F(SceneSwitches, BadPanelValuesChangeNothing) {
    // A rank past the panel's texts is kept but shows no text.
    Tzor_ControlForm::scoreRankTexts = {"a", "b"};
    Send(Body({122, 255}));
    EXPECT_EQ(panel->ScoreRank, 255);
    EXPECT_EQ(panel->ScoreRankText(), "");
    EXPECT_THROW(Send(Body({122})), RangeError);

    std::string b110 = Body({110});
    for (int32_t v : {7, -1, 90}) bytes::PutI32(b110, v);
    b110 += Body({4, 1, 1});
    EXPECT_THROW(Send(b110), RangeError);
    // The first 14 bytes are the sub code, the totals and the tier; the added byte is the first
    // flag, and the second is missing. The totals must still be zero afterwards, so the handler
    // has to read every field before it stores one.
    EXPECT_THROW(Send(b110.substr(0, 14) + "\x01"), RangeError);  // the totals fine, byte 15 missing
    EXPECT_EQ(panel->EventTotals, (std::array<int32_t, 3>{}));
    EXPECT_FALSE(panel->EventFlagA);

    // Three 16-bit values need six bytes and only five follow the sub code, so none of them may be
    // stored.
    EXPECT_THROW(Send(Body({116, 1, 0, 2, 0, 3})), RangeError);
    EXPECT_EQ(commands->EventValues, (std::array<uint16_t, 3>{}));
}

TEST_F(SceneSwitches, PairGameLists) {
    std::string pairs = Body({125});
    // The list holds 15 pairs. The sixteenth, (16, 17), finds no room and is dropped without an
    // error.
    for (int i = 1; i <= 16; ++i) pairs += Body({i, i + 1});
    Send(pairs);
    EXPECT_EQ(panel->PairsA[14], (Tzor_ControlForm::EventPair{15, 16, 1}));
    for (const auto& e : panel->PairsA) EXPECT_NE(e.a, 16);

    // Message 126 takes one pair out by its two values. (3, 4) was third, so entry 2 becomes free
    // while the others keep their places, and the next new pair can go there.
    Send(Body({126, 3, 4}));
    EXPECT_EQ(panel->PairsA[2], Tzor_ControlForm::EventPair{});
    Send(Body({125, 1, 2, 16, 17, 9}));  // a held pair, a new one into the freed entry, a cut pair
    EXPECT_EQ(panel->PairsA[0], (Tzor_ControlForm::EventPair{1, 2, 1}));
    EXPECT_EQ(panel->PairsA[2], (Tzor_ControlForm::EventPair{16, 17, 1}));

    Send(Body({128, 5, 5}));
    // Message 127 empties the first and third lists before it fills the second, so the (5, 5) sent
    // just before is gone as well.
    Send(Body({127, 7, 8}));
    EXPECT_EQ(panel->PairsA[0], Tzor_ControlForm::EventPair{});
    EXPECT_EQ(panel->PairsC[0], Tzor_ControlForm::EventPair{});
    EXPECT_EQ(panel->PairsB[0], (Tzor_ControlForm::EventPair{7, 8, 1}));

    // Preset to 1 so that its reset is visible. Message 129 clears the second list and starts the
    // countdown from the current tick.
    panel->CountdownOff = 1;
    FrameTick = 77'000;
    Send(Body({129}));
    EXPECT_EQ(panel->PairsB[0], Tzor_ControlForm::EventPair{});
    EXPECT_EQ(panel->CountdownStart, 77'000u);
    EXPECT_EQ(panel->CountdownOff, 0);

    panel->CountdownValue = 40;
    Send(Body({128, 1, 1}));
    // Starting game mode 1 clears the third list, stops the countdown, zeroes its value and draws
    // a picture set from 1 to 20 at random. Mode 2 below switches the countdown back on.
    Send(Body({124, 1}));
    EXPECT_EQ(panel->PairsC[0], Tzor_ControlForm::EventPair{});
    EXPECT_EQ(panel->GameMode, 1);
    EXPECT_EQ(panel->CountdownOff, 1);
    EXPECT_EQ(panel->CountdownValue, 0);
    EXPECT_GE(panel->PictureSet, 1);
    EXPECT_LE(panel->PictureSet, 20);
    Send(Body({124, 2}));
    EXPECT_EQ(panel->GameMode, 2);
    EXPECT_EQ(panel->CountdownOff, 0);
}

TEST_F(SceneSwitches, MiniGameValuesPickTheGame) {
    // The scene controller starts the game through the mini-game host.
    struct StartedGames final : NoGamesServices {
        std::vector<int32_t> started;
        void StartMiniGame(int32_t id) override { started.push_back(id); }
    } games;
    GamesServicesSlot().Install(&games);
    // The three 16-bit values are added to pick the game: 9 + 7 + 2 = 18 starts 62. In the next
    // message 0 + 65535 + 1 = 65536 starts 61, where a 16-bit sum would have become 0.
    Send(Body({180, 9, 0, 7, 0, 2, 0}));
    Send(Body({180, 0, 0, 0xFF, 0xFF, 1, 0}));  // the sum does not wrap at 16 bits
    // The slot holds a pointer to the local object, so it is cleared before that object goes out
    // of scope.
    GamesServicesSlot().Install(nullptr);
    EXPECT_EQ(games.started, (std::vector<int32_t>{62, 61}));
    EXPECT_EQ(panel->GameValues, (std::array<uint32_t, 3>{0, 0xFFFF, 1}));
}

TEST_F(SceneSwitches, SkillSlotsFillByEntryAndDropTheFourthSkill) {
    std::string b(1, char(194));
    // The second 11 takes no new slot, so 13 lands in the third and 14 finds none free. The values
    // derive from the skill, 13 giving 14 and 1300, so a mix-up between entries would show.
    for (int32_t skill : {11, 12, 11, 13, 14}) {
        bytes::PutI32(b, skill);
        bytes::PutU16(b, uint16_t(skill + 1));
        bytes::PutI32(b, skill * 100);
    }
    Send(b);
    EXPECT_EQ(panel->SkillSlots[0].skill, 11);
    EXPECT_EQ(panel->SkillSlots[1].skill, 12);
    EXPECT_EQ(panel->SkillSlots[2].skill, 13);
    EXPECT_EQ(panel->SkillSlots[2].value, 1300);
    EXPECT_EQ(panel->SkillSlots[2].shortValue, 14);
}

TEST_F(SceneSwitches, EventMarksAreReplacedByEachMessage) {
    panel->EventMarks[5] = 1;
    // Marks are numbered from 1, so 1 and 18 set entries 0 and 17. 0, 19 and 200 fall outside and
    // are ignored, and the old mark in entry 5 is gone because the message replaces the whole set.
    Send(Body({98, 1, 18, 0, 19, 200}));
    std::array<uint8_t, 18> want{};
    want[0] = want[17] = 1;
    EXPECT_EQ(panel->EventMarks, want);
}

// ---- boss banners and notices ----

TEST_F(SceneSwitches, BossBannersNoticesAndMarks) {
    CapturedNotices notes(CapturedNotices::Keep::Utf8);
    FrameTick = 90'000;
    Send(Body({136}));
    EXPECT_EQ(GbkToUtf8(panel->BannerText), "「荒冢 牙施展『御鬼术』」");
    EXPECT_EQ(panel->BannerSeconds, 2);
    // The banner started at tick 90000 and lasts 2 seconds, so 91999 is its last visible tick and
    // 92000 is already past the end.
    EXPECT_TRUE(panel->BannerShowing(91'999));
    EXPECT_FALSE(panel->BannerShowing(92'000));
    Send(Body({146}));
    Send(Body({182}));
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"麒麟施展定身术", "成昆无敌时间结束"}));
    EXPECT_EQ(notes.colours, (std::vector<uint8_t>{1, 1}));

    // The four bytes make two pairs, and the second lands in entry 1. With pairs present, the
    // mark's state, kind and start tick are set as well.
    Send(Body({137, 1, 2, 3, 4}));
    EXPECT_EQ(panel->PairsD[1], (Tzor_ControlForm::EventPair{3, 4, 1}));
    EXPECT_EQ(panel->BossMarkState, 2);
    EXPECT_EQ(panel->BossMarkKind, 2);
    EXPECT_EQ(panel->BossMarkStart, 90'000u);
    Send(Body({134}));  // no pairs: the list and the state are cleared only
    EXPECT_EQ(panel->PairsD[0], Tzor_ControlForm::EventPair{});
    EXPECT_EQ(panel->BossMarkState, 0);
    EXPECT_EQ(panel->BossMarkKind, 2);
    // A pair is stored again so that there is something for message 135 to clear.
    Send(Body({137, 1, 2}));
    Send(Body({135}));
    EXPECT_EQ(panel->PairsD[0], Tzor_ControlForm::EventPair{});
    EXPECT_EQ(panel->BossMarkState, 0);
    // The clock moves on so that the time stored by message 138 cannot be confused with the start
    // tick of 90000.
    FrameTick = 95'000;
    Send(Body({138}));
    EXPECT_EQ(panel->BossMarkTime, 95'000u);
}

}  // namespace
