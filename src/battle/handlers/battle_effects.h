#pragma once
// Formations chosen (236) and in force (238) per fighter, and effect results (239) per fighter or unit.
// A chosen formation marks its cells around the fighter; the own one is checked for room and refused
// locally when its camp lacks the cells, and the server then hears that the own formation is cancelled
// (236 with 0). Effect results start the hit and floating texts over their targets, set the effect bytes
// the battle logic and the drawing read, turn the target (code 11) and handle the horse captures.
#include <cstdint>
#include <string>

class TKesh_Fight;

void BattleEffects(TKesh_Fight& fight, uint8_t type, const std::string& body);
