/*
 * Declares the marker entry, which receives the type apart from the body.
 */
#pragma once
// Battlefield markers (210).
#include <cstdint>
#include <string>

class TKesh_Fight;

void BattleMarkers(TKesh_Fight& fight, uint8_t type, const std::string& body);
