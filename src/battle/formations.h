#pragma once
// Formations and battle arrays. A fighter who casts a formation art marks the cells of the formation's
// pattern around it for its camp; fighters of that camp standing on the marked cells with a fitting weapon
// and art become members, and once as many stand in place as the formation needs, it is complete. The
// battle arrays (arts 4127..4130) are laid by the server: five cells around the fighter count as array
// cells of the array's kind.
//
// A formation is named by its art number x 100 + 1; its family is the art number div 100. Fighter indices
// outside the fighters table and cells outside the grid are RangeErrors that abandon the step.
#include <cstdint>

class TKesh_Fight;

// The formation table: members needed, family and the two weapon slots (10 for a formation not listed).
uint8_t FormationSize(int32_t formation);
uint16_t FormationFamily(int32_t formation);
uint8_t FormationSlotA(int32_t formation);
uint8_t FormationSlotB(int32_t formation);
// The weapon code a slot asks for (two readings: slot 11 is no weapon, 0, or code 18) and the slot of a
// weapon code.
int32_t SlotWeaponCode(int32_t slot);
int32_t SlotWeaponCodeAlt(int32_t slot);
int32_t WeaponCodeSlot(int32_t code);

// 1 when the cell is one of the pattern cells of fighter `fighter`'s formation, read by its facing.
uint8_t BattleFormationPatternAt(TKesh_Fight& fight, int32_t row, int32_t column, int32_t fighter);
// Marks the cell for the fighter's formation, or clears it when it no longer belongs to it.
void BattleMarkFormationCell(TKesh_Fight& fight, int32_t row, int32_t column, int32_t fighter);
// Every battle tick: recounts the members of each camp's formation and tells the server when the own
// formation becomes complete (232 with 1) or breaks up (232 with 0).
void BattleCountFormations(TKesh_Fight& fight);
// The caster's formation ends (caster defeated, server order): its camp's members leave it.
void BattleCancelFormation(TKesh_Fight& fight, int32_t fighter);
// Command 16: casts the formation chosen in the command's list, or asks for (or takes up) a battle array.
void BattleFormationCommand(TKesh_Fight& fight);
// Before an attack: inside a complete formation an art of its family is carried out as the formation art.
void BattleUseFormationSkill(TKesh_Fight& fight, int32_t art);

// The array cells of an array of kind 1..4 laid by fighter `fighter`. A pattern cell outside the grid is
// not counted; its entry in the fighter's array cells is marked unused (ArrayCellUnused) and skipped when
// the array is taken up.
constexpr uint8_t ArrayCellUnused = 255;
void BattlePlaceArrayMarks(TKesh_Fight& fight, int32_t fighter, int32_t kind);
void BattleRemoveArrayMarks(TKesh_Fight& fight, int32_t fighter);
// The array request (raw battle message 236): the array identifier or 0 to take the array up.
void BattleSendArrayRequest(int32_t array);
