#pragma once
// Items placed on and picked from battlefield cells, and joint skills shown (228, 229, 232).
#include <cstdint>
#include <string>

class TKesh_Fight;

void BattleCellItems(TKesh_Fight& fight, uint8_t type, const std::string& body);
