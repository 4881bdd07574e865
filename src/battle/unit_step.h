#pragma once
// The automatic step of a battle unit: whether it may act in this tick, resting, choosing a target, and
// then attacking (announced with battle message 215), walking towards the target or wandering. The
// server decides every outcome; the client only drives the units it is responsible for.
//
// Every routine indexes the battle tables with checks: an index outside its table throws RangeError,
// which BattleUnitStep catches, abandoning the whole step; the next tick starts afresh.
#include <cstdint>

class TKesh_Fight;

// One automatic step of units-table entry n (the battle tick calls it once per entry and sub-tick).
void BattleUnitStep(TKesh_Fight& fight, int32_t n);
// Unit n may act in this tick (by battle mode and kind; mostly a chance).
bool BattleUnitTakesTurn(TKesh_Fight& fight, int32_t n);
// Mount n (kind 38179) should rest now.
bool BattleMountShouldRest(TKesh_Fight& fight, int32_t n);
// Unit n should rest now (more likely the less life it has left).
bool BattleUnitShouldRest(TKesh_Fight& fight, int32_t n);
// Lets unit n, or for the own mount the own fighter, rest: battle message 222.
void BattleUnitRest(TKesh_Fight& fight, int32_t n);
// The merged-table index of unit n's target, -1 none; distance receives the search bound.
int32_t BattleChooseUnitTarget(TKesh_Fight& fight, int32_t n, int32_t& distance);
// Unit n attacks its target or walks towards it. A fixed target a battle map prescribes may replace the
// target: when the map prescribes one that is not there, target becomes -1 and the unit does nothing.
void BattleUnitAct(TKesh_Fight& fight, int32_t n, int32_t& target, int32_t& distance);
// A random walk of unit n.
void BattleUnitWander(TKesh_Fight& fight, int32_t n);
