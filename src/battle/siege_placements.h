#pragma once
// The zone records as the headquarters pieces the battlefield draws: the object drawing, the depth list
// and the hit flash read them in table order, one placed piece per record that holds a building.
#include <cstdint>
#include <vector>

#include "battle/draw_list.h"

class TKesh_Fight;
struct BattleZonePiece;

// Zone record `zone` as the object drawer reads it; false outside the used records or for an empty slot.
bool BattleSiegeZonePiece(const TKesh_Fight& fight, int32_t zone, BattleZonePiece& piece);
// The zone records that stand as placed pieces, in table order.
std::vector<int32_t> BattlePlacedPieceZones(const TKesh_Fight& fight);
// The placed pieces' places in the depth order: each at its anchor cell, the footprint's front corner.
std::vector<DepthListInput::Point> BattlePlacedPiecePositions(TKesh_Fight& fight);
