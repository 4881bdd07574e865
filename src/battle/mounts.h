#pragma once
// Mounts, vehicles and captured units: a unit linked to the fighter who rides or owns it.
//
// A ridable unit (kind 38179) and its rider point at each other (the unit's owner index is the rider's
// fighters-table index, the fighter's mount index the unit's units-table index) and move as one; the
// carried flag says which of the two is drawn and targeted. Captured units (kinds 40116..40122) are led
// to the battle's capture goal and may escape over an exit cell on the way.
#include <cstdint>

class TKesh_Fight;

// Links mount n with the first fighter whose kind equals its owner id and puts it on the rider's cell.
void BattleAttachUnitToOwner(TKesh_Fight& fight, int32_t unit);
// Separates mount n from its rider; the own fighter dismounting takes over the mount's cell.
void BattleDetachUnit(TKesh_Fight& fight, int32_t unit);
// Puts the mount of fighter f on the fighter's cell.
void BattleSyncLinkedUnit(TKesh_Fight& fight, int32_t fighter);
// The own fighter follows its mount: position, cell and facing from unit n.
void BattleSyncOwnFromUnit(TKesh_Fight& fight, int32_t unit);
// A click on the battlefield while the own fighter rides ends automatic mode.
void BattleCancelAutoOnMount(TKesh_Fight& fight);
// A captured horse is led to the capture goal: its walk destination becomes that cell (moved := 1).
void BattlePlaceCapturedUnit(TKesh_Fight& fight, int32_t unit, uint8_t& moved, int32_t& row, int32_t& column);
// A captured unit without owner standing on an exit cell escapes and leaves the battle.
void BattleCheckCapturedEscape(TKesh_Fight& fight, int32_t unit);
