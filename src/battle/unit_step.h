#pragma once
// The automatic step of a battle unit: whether it may act in this tick, resting, choosing a target, and
// then attacking (announced with battle message 215), walking towards the target or wandering. The
// server decides every outcome; the client only drives the units it is responsible for.
//
// Every routine indexes the battle tables with checks: an index outside its table throws RangeError,
// which BattleUnitStep catches, abandoning the whole step; the next tick starts afresh.
#include <cstdint>
#include <vector>

class TKesh_Fight;

// What the target choice reads of one merged-table entry.
struct BattleCandidate {
    int32_t kind = 0, id = 0, life = 0;
    uint8_t camp = 0, row = 0, column = 0;
    uint8_t valid = 0;  // present, not out and not carried
    // One past the last entry of the run of entries of this camp that goes on from here: a unit passes
    // the entries of its own camp, usually in long runs, at once.
    int32_t campRunEnd = 0;
};

// The target choice's view of the used merged-table entries, in table order. Every unit scans every
// entry, and the participant records are large: the few fields it reads are taken once into a compact
// array that the unit steps of a sub-tick share. It stays true while the merged table is not rewritten;
// the unit steps themselves write only the units table.
struct BattleCandidates {
    explicit BattleCandidates(const TKesh_Fight& fight);
    std::vector<BattleCandidate> entries;
};

// One automatic step of units-table entry n with the sub-tick's view of the merged table. The battle
// tick's unit step (TKesh_Fight::StepUnits) moves the units and lets a share of those at rest take it,
// all of them on one view.
void BattleUnitStep(TKesh_Fight& fight, int32_t n, const BattleCandidates& candidates);
// Unit n may act in this tick (by battle mode and kind; mostly a chance).
bool BattleUnitTakesTurn(TKesh_Fight& fight, int32_t n);
// Mount n (kind 38179) should rest now.
bool BattleMountShouldRest(TKesh_Fight& fight, int32_t n);
// Unit n should rest now (more likely the less life it has left).
bool BattleUnitShouldRest(TKesh_Fight& fight, int32_t n);
// Lets unit n, or for the own mount the own fighter, rest: battle message 222.
void BattleUnitRest(TKesh_Fight& fight, int32_t n);
// The merged-table index of unit n's target, -1 none; distance receives the search bound.
int32_t BattleChooseUnitTarget(TKesh_Fight& fight, int32_t n, int32_t& distance, const BattleCandidates& candidates);
// Unit n attacks its target or walks towards it. A fixed target a battle map prescribes may replace the
// target: when the map prescribes one that is not there, target becomes -1 and the unit does nothing.
void BattleUnitAct(TKesh_Fight& fight, int32_t n, int32_t& target, int32_t& distance);
// A random walk of unit n.
void BattleUnitWander(TKesh_Fight& fight, int32_t n);
