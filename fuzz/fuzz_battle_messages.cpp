// Any body of any battle message type (198..253) through the battle's message intake, in a set-up battle:
// the own role, a scene whose characters the joins and rosters look up, fighters (the own one riding a
// ridable unit) and units on an open field whose cells know their screen points, and any of the battle
// modes with rules of their own. A message ends where its body or a slot runs out, and nothing is read or
// written outside the tables.
//
// Input: byte 0 picks the type (198 + byte mod 56), byte 1 the battle mode (its low seven bits) and, with
// its high bit, battle number 19002; the rest is the body (after the type byte).
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/global.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/siege_records.h"
#include "features/vosk_kbuildingnpc.h"
#include "battle/handlers/battle_messages.h"
#include "battle/handlers/battle_pace.h"
#include "battle/handlers/team_battle.h"
#include "base/errors.h"
#include "player/zor_role.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

constexpr int32_t FmFighters = 4, FmSceneMen = 40, FmFieldSide = 24;

TKesh_Fight& FmBattle() {
    static TKesh_Fight* fight = [] {
        make<Tzor_Role>();
        make<TKesh>();
        auto& players = make<Tzor_PlayerManager>();
        auto& men = make<Tzor_ManManager>();
        men.ownId = 1;
        // The fighters' players and some others stand on the scene; ids 5.. are there only for the lookups.
        for (int32_t id = 1; id <= FmSceneMen; ++id) {
            players.AddPlayer(id);
            men.AddMan(id);
        }
        TKesh_Fight& f = make<TKesh_Fight>();
        // A mode-11 hero and a mode-13 class for fighter 2, so the table lookups run on fuzzed bytes too.
        TheBattlePaceSources().mode11Heroes[0] = {2, 7};
        TheBattlePaceSources().mode13Classes[0] = {2, 9, 1};
        TheBattlePaceSources().cartLives[0] = {1, 500};
        return &f;
    }();
    return *fight;
}

// ---- siege buildings and battlefield objects (235, 240..243, 250, 251) ----
// A headquarters layout with a building of each kind that has rules (a key building with damage stages,
// a capture point, the two kinds of building unit, a second damage-stage kind), their footprints on the
// field, and battlefield objects of the key, gate and open classes; all put back for every input.
void FmSetUpSiege(TKesh_Fight& f) {
    auto* layout = find<TVosk_KBuildingNPC>();
    if (!layout) layout = &make<TVosk_KBuildingNPC>();
    layout->working = {{45024, 1, 0}, {46005, 2, 0}, {44003, 3, 0}, {41391, 4, 0}, {45029, 5, 0}};
    layout->stored.clear();
    layout->current = -1;
    f.siegeBuildings = {};
    f.siegeBuildingCount = 0;
    f.siegeSlot = 0;
    f.siegeUnitKind = 0;
    f.keyBuildingsLeft = 1;
    f.computingClient = false;
    for (size_t i = 0; i < 5; ++i) {
        SiegeBuilding& b = f.siegeBuildings[i];
        b.anchorRow = static_cast<uint16_t>(4 + 4 * i);
        b.anchorColumn = 20;
        b.rowCount = 2;
        b.columnCount = static_cast<int32_t>(i == 4 ? 30 : 2);  // the last reaches past the field's edge
    }
    f.structures = {};
    f.structureCount = 4;
    f.structure107Destroyed = false;
    constexpr int32_t Classes[] = {107, 105, 201, 203};
    for (size_t i = 0; i < 4; ++i) {
        BattleStructure& o = f.structures[i];
        o.inUse = 1;
        o.classCode = Classes[i];
        o.kind = 50021;
        o.id = SiegeIdOf(static_cast<int64_t>(i), o.kind);
        o.row = static_cast<int32_t>(6 + 5 * i);
        o.column = 8;
        o.rowsCovered = 2;
        o.columnsCovered = 3;
    }
}

// Puts the battle back to the same start for every input: the first fighters and a few units in use, the
// own fighter riding unit slot 0, an open field around them.
void FmSetUp(TKesh_Fight& f) {
    for (Human& h : f.fighters) h = Human{};
    for (Human& u : f.units) u = Human{};
    f.highestCell = FmFieldSide;
    f.highestCamp = 3;
    f.viewX = f.viewY = 0;
    f.automaticMode = 1;
    for (int32_t r = 0; r <= FmFieldSide; ++r)
        for (int32_t c = 0; c <= FmFieldSide; ++c) {
            f.Deploy(r, c)->usable = 1;
            BattleCell& cell = f.Cell(r, c);
            cell = BattleCell{};
            f.cells.OccupancyOf(cell) = {};
            cell.screenX = 1200 + 48 * c - 48 * r;
            cell.screenY = 16 * c + 16 * r;
        }
    for (int32_t i = 0; i < FmFighters; ++i) {
        Human& h = f.fighters[static_cast<size_t>(i)];
        h.inUse = 1;
        h.id = h.kind = i + 1;
        h.roleKind = static_cast<uint8_t>(i % 3);
        h.camp = static_cast<uint8_t>(1 + i % 2);
        h.homeCamp = h.camp;
        h.life = h.maxLife = 1000;
        h.row = static_cast<uint8_t>(2 + i);
        h.column = 3;
        f.AddFootprint(h.row, h.column, 0, h.camp, 0);
        Human& u = f.units[static_cast<size_t>(i * 60)];
        u.inUse = 1;
        u.kind = i == 0 ? 38179 : i == 1 ? 60236 : 58066 + i;
        u.id = 100'000'000 + i * 60 * 100'000 + u.kind;
        u.ownerId = 1;
        u.camp = 2;
        u.life = u.maxLife = 500;
        u.row = static_cast<uint8_t>(10 + i);
        u.column = 12;
        u.footprintShape = static_cast<uint8_t>(3 + i % 3);
        f.AddFootprint(u.row, u.column, u.footprintShape, u.camp, 0);
    }
    f.fighters[0].mountIndex = 0;
    f.UpdateUnitCounts();
    f.MergeUnitTables();
    FmSetUpSiege(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    TKesh_Fight& fight = FmBattle();
    FmSetUp(fight);
    static constexpr uint8_t Modes[] = {0, 3, 5, 11, 13, 14, 15, 24, 29, 9, 20, 26, 31};
    const auto type = static_cast<uint8_t>(198 + data[0] % 56);
    fight.battleKind = Modes[(data[1] & 0x7F) % sizeof Modes];
    fight.setup.battleNumber = data[1] & 0x80 ? 19002 : 0;
    const std::string body(reinterpret_cast<const char*>(data) + 2, size - 2);
    // --- the team battle mode: the dispatcher hands type 252 to its own routine, not to the intake ---
    if (type == 252) {
        try {
            HandleTeamBattleMessage(body);
        } catch (const ClientError&) {
            // A cut record is refused whole, as the message guard would drop it.
        }
        return 0;
    }
    BattleHandleMessage(type, body);
    // Every message marks the merged table stale; nothing leaves the tables past their lengths.
    // Every message marks the tables stale, except those that change no table and take the mark back:
    // the end countdown (244), a refusal (246) and the siege slot (241).
    const bool keepsTables = type == 244 || type == 246 || type == 241;
    if (fight.mergeNeeded != 1 && !keepsTables) __builtin_trap();
    if (fight.usedFighters > TKesh_Fight::FighterCount || fight.usedUnits > TKesh_Fight::UnitCount) __builtin_trap();
    return 0;
}
