#pragma once
// The zone records as the headquarters pieces the battlefield draws (battle_siege_wiring.cpp).
#include <cstdint>
#include <vector>

class TKesh_Fight;
struct BattleZonePiece;

// Zone record `zone` as the object drawer reads it; false outside the used records or for an empty slot.
bool BattleSiegeZonePiece(const TKesh_Fight& fight, int32_t zone, BattleZonePiece& piece);
