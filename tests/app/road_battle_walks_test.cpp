// Walks arriving through the client's own receive path in the hall's computed battle: a fighter's walk
// (211) while the own fighter stands on an escape line makes the client ask the server to let it escape,
// byte for byte, and a unit's walk (212) moves the wolf to its cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "replay_road.h"

#include "base/bytes.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "devserver/practice_battle.h"
#include "world/interior.h"
#include "support/battle_replay.h"
#include "world/zor_scene.h"

namespace road_battle_walks {

// The frames of the script.
constexpr size_t QuietWalk = 4, EscapeWalk = 6, WolfWalk = 8, BackToHall = 12, Frames = 16;
// The practice battle's wolf: units-table slot 10, NPC 1000, camp 2 on row 6, column 9; the server walks
// it to column 7.
constexpr int32_t WolfSlot = 10, WolfId = 100'000'000 + WolfSlot * 100'000 + 1000;
constexpr uint8_t WolfCamp = 2, WolfStartRow = 6, WolfStartColumn = 9;
constexpr int32_t WolfRow = 6, WolfColumn = 7;

std::string WalkMessage(uint8_t type, int32_t id, int row, int column) {
    std::string m(1, static_cast<char>(type));
    bytes::PutI32(m, id);
    bytes::PutU8(m, static_cast<uint8_t>(row));
    bytes::PutU8(m, static_cast<uint8_t>(column));
    return m;
}

struct RoadBattleWalks : ReplayRoad {
    size_t frame = 0;
    // What the battle looked like right after the frames that matter.
    int32_t wolfRow = -1, wolfColumn = -1;
    uint8_t ownRowAfterEscape = 0;


    // One client frame. For the escape walk's frame the battle is battle 9601 of mode 13 and the own
    // fighter stands on camp 1's escape line; the frame after it puts everything back.
    // The roster of the start places the wolf when the battle state reads it; until it does, the test
    // stands the wolf on its start cell as the roster would.
    static void StandInWolf(TKesh_Fight& fight) {
        Human& wolf = fight.units[WolfSlot];
        if (wolf.inUse) return;
        wolf.inUse = 1;
        wolf.id = WolfId;
        wolf.kind = 1000;
        wolf.camp = WolfCamp;
        wolf.life = wolf.maxLife = 60;
        wolf.row = WolfStartRow;
        wolf.column = WolfStartColumn;
        fight.AddFootprint(WolfStartRow, WolfStartColumn, 0, WolfCamp, 1);
        fight.UpdateUnitCounts();
    }
    struct Saved {
        uint8_t mode = 0, row = 0, column = 0, camp = 0;
        int32_t battle = 0;
    };
    void RunFrame() {
        TKesh_Fight* fight = find<TKesh_Fight>();
        if (fight && frame == WolfWalk) StandInWolf(*fight);
        Saved saved;
        if (fight && frame == EscapeWalk) {
            Human& own = fight->fighters[0];
            saved = {fight->battleKind, own.row, own.column, own.camp, fight->setup.battleNumber};
            fight->battleKind = 13;
            fight->setup.battleNumber = 9601;
            own.camp = 1;
            own.row = 85;
            own.column = 65;
        }
        clock.Advance(20);
        form->DXTimer1Timer();
        if (fight && frame == EscapeWalk && find<TKesh_Fight>() == fight) {
            Human& own = fight->fighters[0];
            ownRowAfterEscape = own.row;
            fight->battleKind = saved.mode;
            fight->setup.battleNumber = saved.battle;
            own.camp = saved.camp;
            own.row = saved.row;
            own.column = saved.column;
        }
        if (fight && frame == WolfWalk && find<TKesh_Fight>() == fight) {
            wolfRow = fight->units[WolfSlot].row;
            wolfColumn = fight->units[WolfSlot].column;
        }
        ++frame;
    }
    std::vector<replay::Record> Play(const std::vector<replay::Frame>& script) {
        frame = 0;
        replay::BattleReplay r([this] { RunFrame(); },
                               [this](const platform::InputEvent& e) { form->HandleInput(e); }, tap);
        return r.Play(20261215, script);
    }
};

TEST_F(RoadBattleWalks, AWalkOnTheEscapeLineAsksToEscapeAndAUnitWalkMovesTheWolf) {
    EnterHall();
    if (HasFatalFailure()) return;
    const int32_t ownId = Stage().ownCharacterId;
    std::vector<replay::Frame> script(Frames);
    script[0].messages = PracticeBattleStart(PracticeBattleKind::Computed, ownId, 103);
    // The server's echo of the own walk, on a plain cell, then on the escape line.
    script[QuietWalk].messages = {WalkMessage(211, ownId, 6, 5)};
    script[EscapeWalk].messages = {WalkMessage(211, ownId, 6, 5)};
    std::string entry(1, char(8));
    bytes::PutU16(entry, 103);
    bytes::PutU16(entry, 150);
    bytes::PutU16(entry, 300);
    bytes::PutU8(entry, 4);
    script[BackToHall].messages = {entry, std::string(1, char(49))};
    script[WolfWalk].messages = {WalkMessage(212, WolfId, WolfRow, WolfColumn)};
    const std::vector<replay::Record> played = Play(script);
    ASSERT_EQ(played.size(), Frames);
    ASSERT_NE(played[1].tables, 0u) << "the battle stands after its start";
    const std::string escape = bytes::Of({155, 27});
    const auto asks = [&](const replay::Record& r) { return std::count(r.sent.begin(), r.sent.end(), escape); };
    EXPECT_EQ(asks(played[QuietWalk]), 0) << replay::Describe(played[QuietWalk]);
    EXPECT_EQ(asks(played[EscapeWalk]), 1) << replay::Describe(played[EscapeWalk]);
    EXPECT_EQ(ownRowAfterEscape, 85) << "the echo does not walk the own fighter";
    size_t total = 0;
    for (const replay::Record& r : played) total += static_cast<size_t>(asks(r));
    EXPECT_EQ(total, 1u);
    // The wolf stands on the server's cell right after the frame of its walk.
    EXPECT_EQ(wolfRow, WolfRow);
    EXPECT_EQ(wolfColumn, WolfColumn);
    EXPECT_EQ(find<TKesh_Fight>(), nullptr) << "the scene entry ended the battle";
}

}  // namespace road_battle_walks
