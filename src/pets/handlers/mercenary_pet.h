#pragma once
// Message 183: the mercenaries, the Q-pets, their items, errands, money and trades. HandleMercenaryPet
// reads the sub-code (body offset 0) and hands the whole body to the routine of that sub-code; the
// routines of this file are the ones no other pet file holds: the companions of other characters (9),
// a pet put out to foster (13), another character's pet (23), the pet's reaction at work (32) and
// another player's pet visiting (44).
#include <cstdint>
#include <string>

#include "base/hook.h"

struct MercenaryPetHooks {
    // 52..55: the poison mines of the battlefield; (whole body, sub-code at 0).
    Hook<void(const std::string& body)> battleMines{"MercenaryPetHooks.battleMines"};
};
MercenaryPetHooks& TheMercenaryPetHooks();

void HandleMercenaryPet(const std::string& body);

// Set when another player's Q-pet came to the own character (183/44).
bool& OwnPetVisited();

// 9: 16-byte entries to the end: i32 character id, u16 companion kind (0 removes it), 10-byte name.
void HandleCompanions(const std::string& body);
// 13: u8 result; the pet goes to foster and no longer follows.
void HandlePetFostered(const std::string& body);
// 23: i32 character id, u16 kind (0 removes the pet), name to the end.
void HandleOtherPet(const std::string& body);
// 32: u8 activity row 0..9, u8 column 0..10: the pet's name and its reaction text.
void HandlePetWorkReaction(const std::string& body);
// 44: i32 sender id, u8 kind: 1 the sender's pet brought something, 2 it found the player.
void HandleQPetVisit(const std::string& body);

// The reaction text of a cell; empty for an empty or unknown cell.
std::string PetWorkReactionText(uint8_t row, uint8_t column);
