#pragma once
// Type 50 sub-codes of the prize machines and boards, each taking the whole body (sub-code at offset 0):
// 96..99 the big/small machine, 100..104 the poke board (100 the shared list), 112..114 the treasure-box
// machine (114 the shared list), 115, 116 and 119 the key treasure-box machine, 120 the leaderboard.
#include <string>

void HandleSlotMachine(const std::string& body);      // 96..99
void HandlePokeBoard(const std::string& body);        // 100..104
void HandleTreasureMachine(const std::string& body);  // 112..114
void HandleKeyBoxes(const std::string& body);         // 115, 116, 119
void HandleKeyBoxRanking(const std::string& body);    // 120
