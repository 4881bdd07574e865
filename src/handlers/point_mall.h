#pragma once
// Type 50 sub-codes of the point mall and the prize machines: 95 a mall purchase, 96..99 the slot
// machine (purchase, prize, bet, second purchase), 100..104 the poke board, 112..114 the treasure-box
// machine, 115, 116 and 119 the key boxes, 120 the key-box ranking. Each takes the whole body (sub-code
// at offset 0).
#include <cstdint>
#include <string>

void HandleMallPurchase(const std::string& body);      // 95
void HandleSlotMachine(const std::string& body);       // 96..99
void HandlePokeBoard(const std::string& body);         // 100..104
void HandleTreasureMachine(const std::string& body);   // 112..114
void HandleKeyBoxes(const std::string& body);          // 115, 116, 119
void HandleKeyBoxRanking(const std::string& body);     // 120

// The prize item of a key box 37509 for the count the server drew; the received item for any other
// count. `pick` chooses among equal choices (0 .. n-1).
uint16_t KeyBoxPrize(uint16_t item, uint8_t count, uint32_t (*pick)(uint32_t n));
