#pragma once
// Set-stone records of Dat\SuitStone.dat: 65 bytes each (item u16, slot kind, bonus kind, maximum level,
// the bonus of levels 1..15 as i32), the file a run of them ended by a record with item 0 or the end.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

struct SuitStoneSpec {
    uint16_t item = 0;
    uint8_t slotKind = 1;   // 1..3
    uint8_t bonusKind = 1;  // 1..5
    uint8_t maxLevel = 0;
    std::array<int32_t, 15> bonus{};  // levels 1..15
};

inline std::string SuitStoneRecord(const SuitStoneSpec& s) {
    std::string r;
    auto put = [&r](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) r += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put(s.item, 2);
    put(s.slotKind, 1);
    put(s.bonusKind, 1);
    put(s.maxLevel, 1);
    for (int32_t b : s.bonus) put(static_cast<uint32_t>(b), 4);
    return r;
}

inline std::string SuitStoneFile(const std::vector<SuitStoneSpec>& stones) {
    std::string file;
    for (const SuitStoneSpec& s : stones) file += SuitStoneRecord(s);
    return file;
}

// The practice world's strengthenable item: an attack bonus of 10 per level, up to level 10.
inline SuitStoneSpec PracticeSuitStone(uint16_t item) {
    SuitStoneSpec s{item, 1, 1, 10, {}};
    for (int32_t k = 0; k < 15; ++k) s.bonus[static_cast<size_t>(k)] = 10 * (k + 1);
    return s;
}

}  // namespace fixtures
