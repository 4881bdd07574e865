/*
 * Serialises recipes into fixed 55-byte records and joins them with no header or count, so the
 * number of records follows from the file's length.
 */
#pragma once
// Writes dat\cmpnent.dat records: 55 bytes each, little-endian, in the field order the client reads.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace fixtures {

struct RecipeSpec {
    uint16_t product = 0;
    std::vector<std::pair<uint16_t, int32_t>> materials{};
    uint8_t level = 0;
    int32_t skill1 = 0;
    uint16_t skill1Level = 0;
    int32_t skill2 = 0;
    uint16_t skill2Level = 0;
    int32_t station = 0;
    uint16_t rank = 0;
    uint8_t talismanFlag = 0;
};

// Appends the low n bytes of v, lowest first; n must not exceed 8, or the shift would pass the
// width of v.
inline void PutLe(std::string& s, uint64_t v, int n) {
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

inline std::string RecipeRecordBytes(const RecipeSpec& r) {
    std::string s;
    PutLe(s, r.product, 2);
    int slots = 0;
    for (const auto& [item, quantity] : r.materials) {
        // Materials after the fifth are dropped. With fewer, the next loop zero-fills the rest:
        // two materials leave three empty slots, 18 bytes, so the level byte is at offset 32 in
        // either case.
        if (slots++ == 5) break;
        PutLe(s, item, 2);
        PutLe(s, static_cast<uint32_t>(quantity), 4);
    }
    for (; slots < 5; ++slots) s.append(6, '\0');
    s.push_back(static_cast<char>(r.level));
    s.push_back('\0');
    PutLe(s, static_cast<uint32_t>(r.skill1), 4);
    PutLe(s, r.skill1Level, 2);
    PutLe(s, static_cast<uint32_t>(r.skill2), 4);
    PutLe(s, r.skill2Level, 2);
    PutLe(s, static_cast<uint32_t>(r.station), 4);
    PutLe(s, r.rank, 2);
    s.push_back(static_cast<char>(r.talismanFlag));
    s.append(2, '\0');
    return s;
}

inline std::string RecipeFile(std::initializer_list<RecipeSpec> records) {
    std::string s;
    for (const RecipeSpec& r : records) s += RecipeRecordBytes(r);
    return s;
}

}  // namespace fixtures
