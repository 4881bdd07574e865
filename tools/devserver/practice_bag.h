#pragma once
// The practice server's answers to the own bag's requests: equip (21 → 23), unequip (22 → 24), drop
// (13 → the item on the ground, 13), use (11 → tool wear 105), study (96 → 104), the belt bag (152/14 →
// 184/18, 152/15 → 184/19). Each answer is a whole message (type byte first); an unknown or short
// request has none.
#include <cstdint>
#include <string>
#include <vector>

std::vector<std::string> AnswerBagRequest(int32_t ownId, const std::string& request);
