#pragma once
// Fighters and units leaving the battlefield, and the own camp's formation state (226, 230).
#include <cstdint>
#include <string>

class TKesh_Fight;

void BattleRemovals(TKesh_Fight& fight, uint8_t type, const std::string& body);
