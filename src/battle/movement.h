#pragma once
// Movement on the battlefield: the move range a fighter or unit can reach, the straight-line test, the
// path a move follows, landing cells, the reach fields of actions and the open field's scattered objects.
#include <cstdint>
#include <utility>

#include "base/hook.h"

class TKesh_Fight;

// Fills the move step of the cells around (row, column) for a mover of `camp`: the ring fill of the move
// range (`range` cells), or of a lightness leap when `lightness` is set.
void BattleMarkMoveRange(TKesh_Fight& fight, int32_t row, int32_t column, uint8_t camp, uint8_t lightness,
                         uint8_t range);
// The straight line from the start cell to (row, column) crosses no blocking cell of `kind`; otherwise
// the first blocking cell is given.
bool BattleIsLineClear(TKesh_Fight& fight, int32_t row, int32_t column, int32_t startRow, int32_t startColumn,
                       uint8_t kind, int32_t& blockingRow, int32_t& blockingColumn);
// Builds the path of entry `index` of table `kind` (1 fighters, 2 units) for a move from the start cell
// to (row, column); callers pass direction 0.
void BattleMoveUnitToward(TKesh_Fight& fight, uint8_t direction, int32_t row, int32_t column, int32_t startRow,
                          int32_t startColumn, uint8_t kind, uint8_t index);
// One step of walking the path (every sub-tick while the record moves).
void BattleFollowPath(TKesh_Fight& fight, uint8_t kind, uint8_t index);
// A free cell for units-table entry `unit`, or (0, 0).
std::pair<int32_t, int32_t> BattleFindLandingCell(TKesh_Fight& fight, int32_t unit);
// The neighbour in direction 0..7 (row + 1 and column + 1 first, then round against the clock), or the
// opposite one when the neighbour is not usable; a coordinate below 0 becomes 0, any other direction
// gives (0, 0). The first form asks the running battle which cells are usable.
void BattleNeighbourCell(uint8_t direction, int32_t& row, int32_t& column);
void BattleNeighbourCell(TKesh_Fight& fight, uint8_t direction, int32_t& row, int32_t& column);
// The reach step of an action aimed from (row, column).
void BattleMarkReach(TKesh_Fight& fight, int32_t row, int32_t column, uint8_t camp, uint8_t reach,
                     uint8_t effectKind);
void BattleMarkPlainReach(TKesh_Fight& fight, int32_t row, int32_t column, uint8_t camp, uint8_t reach,
                          uint8_t effectKind);
bool BattleIsOpenLineCell(TKesh_Fight& fight, int32_t row, int32_t column);
// Mode 4: the open field's trees and rocks.
void BattleScatterFieldObjects(TKesh_Fight& fight);
void BattlePlaceFieldObject(TKesh_Fight& fight, uint8_t kind, uint8_t variant, int32_t row, int32_t column);

