#pragma once
// Battlefield markers (210): markers added to and taken off the three marker lists, the values of the
// third list's first four entries, and a fighter's maximum life. The first body byte picks the kind.
#include <cstdint>
#include <string>

class TKesh_Fight;

void BattleMarkers(TKesh_Fight& fight, uint8_t type, const std::string& body);
