#pragma once
// NPC units and carts joining, behaviour modes, carts refreshed (233, 234, 247, 248).
#include <cstdint>
#include <string>

class TKesh_Fight;

void BattleUnitsJoin(TKesh_Fight& fight, uint8_t type, const std::string& body);
