#pragma once
// Single fields of combatants already in the tables: the action phase (222), the own gauge (223), scores
// (224), status effects (225), cell and facing (227), facing alone (231).
#include <cstdint>
#include <string>

class TKesh_Fight;

// Takes the body after the type byte (position 1 is its first byte).
void BattleCombatantUpdate(TKesh_Fight& fight, uint8_t type, const std::string& body);
