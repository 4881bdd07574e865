// Worn items, cargo, markers, action states, labels, the walk after a leader and items arriving, with
// the supplies the automatic work asks for.
#include "base/errors.h"
#include "battle/kesh_fight.h"
#include "battle/pace_sources.h"
#include "handlers/routing.h"
#include "handlers/worn.h"
#include "items_fixture.h"
#include "ui/zor_cursor.h"

namespace {

using namespace itemstest;
using scenetest::OwnId;

struct WornItems : ItemBench {};

std::string WornEntry(uint8_t slot, uint16_t item, uint16_t value = 0, uint8_t uses = 1) {
    return std::string(1, char(slot)) + Triple(item, value, uses);
}

TEST_F(WornItems, OthersShowTheirItemsAndThePlayerEquipsFromTheBag) {
    HandleWornItems(Id(OtherId) + WornEntry(3, 20001) + WornEntry(255, 11001));
    EXPECT_EQ(Man(OtherId)->wornItems[3], 20001);
    EXPECT_EQ(Man(OtherId)->wornItems[6], 0); // 255 is the player's own return only

    role().AddItem(11001, 0, 0, 1);
    HandleWornItems(Id(OwnId) + WornEntry(6, 11001));
    EXPECT_EQ(role().equipment[6].item, 11001);
    EXPECT_EQ(Held(11001), 0);
    EXPECT_EQ(Man(OwnId)->wornItems[6], 11001);
    // Restating what is worn leaves the bag alone.
    role().AddItem(11001, 0, 0, 1);
    HandleWornItems(Id(OwnId) + WornEntry(6, 11001));
    EXPECT_EQ(Held(11001), 1);

    // An equip request still waiting (state 18) is refused back into the bag.
    role().equipment[2] = {12183, 4, 9, 18};
    HandleWornItems(Id(OwnId) + WornEntry(255, 12183, 4, 9));
    EXPECT_EQ(role().equipment[2].item, 0);
    EXPECT_EQ(Held(12183), 1);
}

TEST_F(WornItems, ACutEntryEndsTheMessageAfterTheWholeOnes) {
    EXPECT_THROW(HandleWornItems(Id(OtherId) + WornEntry(1, 20001) + WornEntry(3, 20001).substr(0, 4)),
                 RangeError);
    EXPECT_EQ(Man(OtherId)->wornItems[1], 20001);
    EXPECT_EQ(Man(OtherId)->wornItems[3], 0);
    EXPECT_THROW(HandleWornItems("\x01\x02"), RangeError);
    // Slot kinds outside the nine slots are the server's mistake: skipped, not written anywhere.
    HandleWornItems(Id(OtherId) + WornEntry(40, 20001) + WornEntry(0, 20001));
    HandleWornItems(Id(OwnId) + WornEntry(77, 11001));
    for (int s = 0; s < 10; ++s)
        EXPECT_EQ(role().equipment[size_t(s)].item, 0) << s;
}

TEST_F(WornItems, RemovalBytesClearSlotsByTheirRule) {
    struct Case {
        uint8_t byte;
        std::vector<int> cleared;
    };
    const Case cases[] = {{25, {5}}, {3, {3}}, {10, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, {0, {}}, {35, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.byte));
        for (int s = 1; s <= 9; ++s)
            Man(OtherId)->wornItems[size_t(s)] = uint16_t(100 + s);
        HandleWornItemsRemoved(Id(OtherId) + std::string(1, char(c.byte)));
        for (int s = 1; s <= 9; ++s) {
            const bool gone = std::find(c.cleared.begin(), c.cleared.end(), s) != c.cleared.end();
            EXPECT_EQ(Man(OtherId)->wornItems[size_t(s)], gone ? 0 : 100 + s) << s;
        }
    }
}

TEST_F(WornItems, ThePlayerTakesOffOneSlotOrTheGroupOfTen) {
    for (int s : {1, 5, 6})
        role().equipment[size_t(s)] = {uint16_t(s == 1 ? 11001 : 12183), 0, 1, 0};
    HandleWornItemsRemoved(Id(OwnId) + "\x01");
    EXPECT_EQ(role().equipment[1].item, 0);
    EXPECT_EQ(Held(11001), 1);
    HandleWornItemsRemoved(Id(OwnId) + "\x0A");
    EXPECT_EQ(role().equipment[5].item, 12183); // 10 keeps slots 5 and 6
    EXPECT_EQ(role().equipment[6].item, 12183);
}

TEST_F(WornItems, TheSpecialItemHalvesTheBattleMoveRangeWhileWorn) {
    struct Fight : TKesh_Fight {
        int rebuilt = 0;
        void SetupCommandButtons() override { ++rebuilt; }
    };
    auto& fight = make<TKesh_Fight, Fight>();
    fight.moveRange = 7;
    HandleWornItems(Id(OwnId) + WornEntry(4, 27173));
    EXPECT_EQ(fight.moveRange, 3);
    EXPECT_TRUE(TheBattlePaceSources().wearsHalvingItem);
    HandleWornItemsRemoved(Id(OwnId) + "\x04");
    EXPECT_EQ(fight.moveRange, 7);
    EXPECT_FALSE(TheBattlePaceSources().wearsHalvingItem);
    // A battle weapon rebuilds the commands when put on only; the drawn slot 6 tells the stage through the
    // character, as the client wires it.
    auto& told = Tzor_ManManager::Hooks().wornItemChanged;
    told = [](uint16_t item, uint16_t, uint8_t, uint8_t action) { OnWornItemChanged(item, action); };
    HandleWornItems(Id(OwnId) + WornEntry(6, 12183));
    HandleWornItemsRemoved(Id(OwnId) + "\x06");
    told = nullptr;
    EXPECT_EQ(static_cast<Fight&>(fight).rebuilt, 1);
    fight.moveRange = 1;
    OnWornItemChanged(27173, 0);
    EXPECT_EQ(fight.moveRange, 1);
    destroy<TKesh_Fight>();
}

TEST_F(WornItems, CargoMarkerAndLabels) {
    HandleCargo(Id(OtherId) + std::string("\x07\x00", 2));
    EXPECT_EQ(Man(OtherId)->cargoKind, 7);
    HandleCargo(Id(OtherId) + std::string("\0\0", 2));
    EXPECT_EQ(Man(OtherId)->cargoKind, 0);
    HandleMarker(Id(OtherId) + "\x04");
    EXPECT_EQ(Man(OtherId)->marker, 3);
    EXPECT_EQ(Man(OtherId)->glowKind, 3);  // the glow shows it
    HandleMarker(Id(OtherId) + std::string(1, '\0'));
    EXPECT_EQ(Man(OtherId)->marker, 0);
    EXPECT_EQ(Man(OtherId)->glowKind, 0);
    HandleLabel(Id(OtherId) + "\x02\x09");
    HandleLabel(Id(OtherId) + "\x03\x05");
    EXPECT_EQ(Man(OtherId)->label1, 0);
    EXPECT_EQ(Man(OtherId)->label2, 9);
    EXPECT_THROW(HandleCargo(Id(OtherId) + "\x07"), RangeError); // a word whose high byte is missing
    EXPECT_EQ(Man(OtherId)->cargoKind, 0);
    HandleCargo(Id(999) + std::string("\x07\x00", 2)); // not in view: nothing
}

TEST_F(WornItems, ArrivingItemsEmptyTheirWaitingSlotsAndSetMarkers) {
    for (uint8_t state : {17, 17, 0, 0})
        role().AddItem(20001, 0, state, 1);
    std::string body = Triple(20001) + "\x03";
    HandleItemReceived(body);
    EXPECT_EQ(Held(20001, 17), 0);
    EXPECT_EQ(Held(20001, 0), 1);
    HandleItemReceived(Triple(30001) + std::string(1, '\0'));
    EXPECT_EQ(Held(30001), 1); // kind 18 with count 0 arrives once
    // Each marker item lights its own glow for its own time.
    struct Glow {
        uint16_t item;
        uint8_t marker;
        int32_t kind;
        uint32_t ms;
    };
    for (Glow g : {Glow{37001, 1, 1, 600'000}, Glow{37003, 3, 4, 900'000}, Glow{37004, 4, 3, 900'000},
                   Glow{37005, 1, 2, 900'000}, Glow{37006, 1, 1, 300'000}}) {
        SCOPED_TRACE(g.item);
        Man(OwnId)->marker = 0;
        HandleItemReceived(Triple(g.item) + std::string(1, '\0'));
        EXPECT_EQ(std::tuple(Man(OwnId)->marker, Man(OwnId)->glowKind, Man(OwnId)->glowDuration),
                  std::tuple(g.marker, g.kind, g.ms));
    }
    EXPECT_THROW(HandleItemReceived(Triple(20001)), RangeError);
}

TEST_F(WornItems, AutomaticWorkAsksForTheMissingToolOrMaterial) {
    bool supply = true;
    helpers.autoSupplyOn = [&] { return supply; };
    auto req = [](uint8_t v) { return bytes::Of({158, 39, v}); };
    Man(OwnId)->actionState = 0;
    HandleActionState(Id(OwnId) + std::string("\x04\x00", 2)); // no 45001, no 28007
    EXPECT_EQ(Sent(), (std::vector<std::string>{req(4), req(3)}));
    // With two 28007 in the bag they go onto the shortcut bar instead of a request.
    role().AddItem(28007, 0, 0, 1);
    role().AddItem(28007, 0, 0, 1);
    role().AddItem(45010, 0, 0, 1);
    role().AddItem(45010, 0, 0, 1);
    HandleActionState(Id(OwnId) + std::string("\x03\x00", 2));
    EXPECT_EQ(Sent().size(), 2u);
    EXPECT_EQ(role().shortcuts[0].item, 28007);
    EXPECT_EQ(role().shortcuts[1].item, 28007);
    // An arriving item asks only when it is one of the work's own items.
    HandleItemReceived(Triple(20001) + std::string(1, '\0'));
    EXPECT_EQ(Sent().size(), 2u);
    supply = false;
    HandleActionState(Id(OwnId) + std::string("\x05\x00", 2));
    EXPECT_EQ(Sent().size(), 2u);
}

// The pointer's advanced step: armed at the target (step 1), seen working (step 2), and back at rest it
// starts again at the target; automatic work instead takes its next cycle or stops.
TEST_F(WornItems, IdleAfterWorkRestartsOrStopsTheAutomaticWork) {
    Made<Tzor_Cursor> pointer;
    std::vector<int32_t> steps;  // the advanced-work steps the pointer reported
    pointer->hooks.workToolFound = [] { return true; };
    pointer->hooks.sendWorkStep = [&](int32_t step) { steps.push_back(step); };
    int stops = 0;
    bool cycle = false;
    helpers.startAutoWorkCycle = [&](int32_t kind) { return kind == 2 && cycle; };
    helpers.stopAutoWork = [&] { ++stops; };
    ASSERT_TRUE(pointer->StartSkillWork(1));  // a click on the target with the tool
    RouteMessage(130, Id(OwnId) + "\x04\x01");
    EXPECT_EQ(pointer->skillWorkStep, 2);
    EXPECT_EQ(Man(OwnId)->actionSubState, 1);
    RouteMessage(130, Id(OwnId) + std::string(2, '\0'));
    EXPECT_EQ(steps, (std::vector<int32_t>{1, 1})) << "the work starts again at the target";
    EXPECT_EQ(pointer->skillWorkStep, 1);
    EXPECT_EQ(pointer->mode, 22);
    role().autoMode = 2;
    RouteMessage(130, Id(OwnId) + std::string("\x04\x00", 2));
    RouteMessage(130, Id(OwnId) + std::string(2, '\0'));
    EXPECT_EQ(stops, 1);
    cycle = true;
    RouteMessage(130, Id(OwnId) + std::string("\x04\x00", 2));
    RouteMessage(130, Id(OwnId) + std::string(2, '\0'));
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(steps.size(), 2u) << "automatic work does not restart the pointer's step";
}

} // namespace
