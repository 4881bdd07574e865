#pragma once
// The fixed texts of the gift windows: 53 love phrases (12 to 218 bytes) and 102 lantern wishes (8 to
// 140 bytes), GBK.
#include <cstddef>
#include <cstdint>
#include <string>

constexpr int32_t LovePhraseCount = 53;
constexpr int32_t LanternWishCount = 102;
// Empty outside the table.
const std::string& LovePhrase(int32_t index);
const std::string& LanternWish(int32_t index);
// The text's first bytes up to `bytes`, never splitting a two-byte character.
std::string CutBytes(const std::string& text, size_t bytes);
