#pragma once
// The zones of the zone battles (the safe zone and the buffer zone before it, as bands of rows) and the
// cells with rules of their own on particular battle maps: base strips, exits, teleports, siege walls,
// obstacles, barriers, the team battles' map walls and gates, and the cells blocked at set-up. The cell
// lists are data (zones.cpp); the tests here read only the battle state and, for the team battles, the
// own character's map number, which the caller passes in.
#include <cstdint>
#include <string>
#include <vector>

class TKesh_Fight;

// The zone rows of the running battle: a row above `safe` is in the safe zone, above `buffer` in the
// buffer zone (which holds the safe zone). `present` is false for a battle without zones.
struct BattleZoneRows {
    bool present = false;
    int32_t safe = 0, buffer = 0;
};
BattleZoneRows BattleZoneThresholds(uint8_t mode, int32_t battleNumber);

bool BattleIsInSafeZone(const TKesh_Fight& fight, int32_t row);
bool BattleIsInBufferZone(const TKesh_Fight& fight, int32_t row);

// Modes 5, 11 and 13: a move mark on (row, column) that would let the own fighter walk into a zone it
// may not enter is removed, and the refused-entry flag raised (the notice comes when the move starts).
void BattleTrimZoneMoveMarks(TKesh_Fight& fight, int32_t row, int32_t column);
// The notices (GBK), in the order shown, for the own move to (row, column) that starts now. Clears
// the refused-entry flag when it answers for it.
std::vector<std::string> BattleNoteZoneLeave(TKesh_Fight& fight, int32_t row, int32_t column);
// The notice (GBK) of an attack on a safe-zone row that reaches nobody; empty for none. Clears the
// safe-zone-attack flag when it answers for it.
std::string BattleNoteSafeZoneAttack(TKesh_Fight& fight, int32_t row);

// The cell lists. Each answers false for a battle or map its list does not name and for cells off the
// battlefield.
bool BattleIsInBaseStrip(const TKesh_Fight& fight, int32_t row, int32_t column);
bool BattleIsExitCell(const TKesh_Fight& fight, int32_t row, int32_t column);
bool BattleIsTeleportCell(const TKesh_Fight& fight, int32_t row, int32_t column);
bool BattleIsModeTeleportCell(const TKesh_Fight& fight, int32_t row, int32_t column);
bool BattleIsMapTeleportCell(int32_t ownMap, int32_t row, int32_t column);
bool BattleIsSiegeBlockedCell(const TKesh_Fight& fight, int32_t row, int32_t column);
bool BattleIsObstacleCell(const TKesh_Fight& fight, int32_t row, int32_t column);
bool BattleIsBarrierCell(const TKesh_Fight& fight, int32_t row, int32_t column);
// The team battles' map walls and gate cells (battle mode 19): some only while a gate unit stands.
bool BattleIsMapWallCell(const TKesh_Fight& fight, int32_t ownMap, int32_t row, int32_t column);
bool BattleIsGateCell(const TKesh_Fight& fight, int32_t ownMap, int32_t row, int32_t column);

// Gives the cells listed for the running battle deployment cost 99 (modes 13, 14 and 20), within the
// used grid.
void BattleMarkBlockedCells(TKesh_Fight& fight);
