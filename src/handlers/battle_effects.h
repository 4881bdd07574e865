#pragma once
// Formations chosen and in force, and effect results (236, 238, 239).
#include <cstdint>
#include <string>

class TKesh_Fight;

void BattleEffects(TKesh_Fight& fight, uint8_t type, const std::string& body);
