#pragma once
// Fixed item and sect code tables: the sect numbers and names, level bands, the items each sect's
// contest bars, and the two tables of the secret-book exchange.
#include <cstdint>
#include <span>
#include <string>

// Sect index 1..17 of a sect number; 0 for 0 or an unknown number.
int32_t GetSectIndex(int32_t sectNumber);
// The sect's name (GBK); empty for an unknown number.
std::string GetSectName(int32_t sectNumber);
// 1 for levels 1..100, 2 for 101..200, 3 for 201..300, 4 for 301..400, 0 otherwise.
int32_t GetLevelBand(int32_t level);
bool IsUnexchangeableSecretBook(uint16_t item);
// The secret book five of which make the treasured book; 0 when it cannot be made.
uint16_t GetRequiredSecretBook(uint16_t treasuredBook);
inline uint16_t ItemNumberToWord(int32_t number) { return static_cast<uint16_t>(number & 0xFFFF); }
// The contest item list of sect index 1..17 (empty outside).
std::span<const uint16_t> SectContestItems(int32_t sectIndex);
