#pragma once
// Mounts, vehicles and captured units: a unit linked to the fighter who rides or owns it.
#include <cstdint>

class TKesh_Fight;

// A captured horse is led to the capture goal: its walk destination becomes that cell (moved := 1).
void BattlePlaceCapturedUnit(TKesh_Fight& fight, int32_t unit, uint8_t& moved, int32_t& row, int32_t& column);
// The own fighter follows its mount: position, cell and facing from unit n.
void BattleSyncOwnFromUnit(TKesh_Fight& fight, int32_t unit);
