#pragma once
// Who drives the NPC units, siege buildings and battlefield objects (235, 240..243, 250, 251).
#include <cstdint>
#include <string>

class TKesh_Fight;

void BattleSiege(TKesh_Fight& fight, uint8_t type, const std::string& body);
