#pragma once
// A fighter (211) or a unit (212) walks to a cell.
#include <cstdint>
#include <string>

class TKesh_Fight;

// Takes the body after the type byte (position 1 is its first byte).
void BattleCombatantWalk(TKesh_Fight& fight, uint8_t type, const std::string& body);
