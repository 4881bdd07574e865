#pragma once
// Battle preparation: the battle request the client fills before asking for a battle, and the battle
// state's set-up when the server's battle start (209) arrives; with what they read: the battle start,
// the event war record and the hooks to the terrain, event engine and stage controller, which app/ wires
// (the headquarters set-up goes to the housing door). The core reaches the request through the battle
// door.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "base/hook.h"
#include "player/battle_services.h"

// The battle start (message 209) as its handler reads it.
struct BattleStart {
    static constexpr size_t Bytes = 24;
    uint16_t screenValue = 0;
    uint32_t battleNumber = 0;
    uint8_t start = 0, ownSide = 0, sideByte = 0, mode = 0, campOption = 0, typeByte = 0;
    uint32_t map = 0;
    uint32_t extra = 0;
    uint16_t eventObject = 0;
    uint16_t enemyObject = 0;
};
// Nothing when the body is shorter than the 24 bytes read.
std::optional<BattleStart> ReadBattleStart(std::string_view body);

// The war record of an event battle's effect.
struct BattleWarEnemy {
    int16_t number = 0;
    std::string name;  // GBK
    std::array<uint8_t, 3> values{};
};
struct BattleWarSetting {
    uint8_t kind = 0;
    int32_t a = 0, b = 0, c = 0, d = 0;
};
struct BattleWar {
    int32_t battle = 0;
    int32_t outcome1 = -1, outcome0 = -1;
    uint8_t kind = 0, side = 0;
    std::vector<BattleWarEnemy> enemies;
    uint8_t statusFlag = 0;
    int32_t statusValue = 0;
    std::vector<BattleWarSetting> settings, extraSettings;
};

// One record of a headquarters placement file.
struct PlacementRecord {
    uint8_t kind = 0, column = 0, row = 0;
};
constexpr size_t PlacementFileBytes = 12000;
// The records with a building kind, in file order; a short image leaves the rest empty, bytes past
// 12000 are not read.
std::vector<PlacementRecord> ReadPlacementFile(std::string_view image);

struct BattlePrepHooks {
    // The own character's position and facing.
    Hook<std::array<int32_t, 3>()> ownPosition{"BattlePrepHooks.ownPosition"};
    Hook<int32_t()> ownId{"BattlePrepHooks.ownId"};
    Hook<int64_t()> combatExperience{"BattlePrepHooks.combatExperience"};
    Hook<bool()> groupHasMembers{"BattlePrepHooks.groupHasMembers"};
    Hook<bool()> inTeamNotLeader{"BattlePrepHooks.inTeamNotLeader"};
    Hook<int32_t(int32_t x, int32_t y, int32_t facing)> findBattleground{"BattlePrepHooks.findBattleground"};
    // Interior areas are not loaded yet: empty answers 0.
    Hook<int32_t(int32_t x, int32_t y)> nearestAreaNumber{"BattlePrepHooks.nearestAreaNumber"};
    // Nothing without a ship manager; else the current ship's kind.
    Hook<std::optional<int32_t>()> shipKind{"BattlePrepHooks.shipKind"};
    // The event engine: objects of the scene, war records of the effect table, outcome events, wait flag.
    Hook<std::string(uint16_t object)> eventObjectName{"BattlePrepHooks.eventObjectName"};
    Hook<int32_t(uint16_t object)> eventObjectType{"BattlePrepHooks.eventObjectType"};
    Hook<const BattleWar*(uint16_t effect)> warRecord{"BattlePrepHooks.warRecord"};
    Hook<std::pair<int32_t, int32_t>()> outcomeEvents{"BattlePrepHooks.outcomeEvents"};
    Hook<void(int32_t outcome1, int32_t outcome0)> setOutcomeEvents{"BattlePrepHooks.setOutcomeEvents"};
    Hook<void(bool)> setWaitResult{"BattlePrepHooks.setWaitResult"};
    Hook<int32_t()> encounterValue{"BattlePrepHooks.encounterValue"};
    // Reads a data file by its Windows-style name; nothing when it does not exist.
    Hook<std::optional<std::string>(const std::string& name)> readDataFile{"BattlePrepHooks.readDataFile"};
};
BattlePrepHooks& TheBattlePrepHooks();

class Tzor_SceneCtrl;

// The battle request of a battle asked for from this scene: its kind and options, and the ground the
// scene names. With option A 0 the target is an NPC, whose id is 100000000 above its number.
void FillBattleSetup(const Tzor_SceneCtrl& scene, int32_t& targetId, uint8_t kind, uint8_t optionB, uint8_t optionA,
                     uint8_t optionC, uint8_t optionD);
// The same for an event's battle, whose sea scenes fight on the special or the ship ground.
void FillEventBattleSetup(const Tzor_SceneCtrl& scene, uint8_t kind, uint8_t optionB, uint8_t optionA,
                          uint8_t optionC, uint8_t optionD);
// An event effect's battle: fills the request from the effect's war record, marks the scene's event
// battle and sends the request.
void RequestEventBattle(Tzor_SceneCtrl& scene, uint16_t effectIndex, uint16_t objectIndex);
// The battle state's set-up from the server's battle start: a server battle (no event object) or an
// event's battle. RangeError when the start or the records it names do not fit.
void PrepareServerBattle(const BattleStart& start);
void PrepareEventBattle(const BattleStart& start);

// Reads the two limit records of the entry named by the path's text between its last '\' and last '.'
// from rol\Lim.mrg under the request's data root; a missing entry leaves them as they were.
void LoadBattleLimits(const std::string& path);
