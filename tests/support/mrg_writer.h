#pragma once
// Writes .mrg archives for tests and the data kit: int32 count, int32 name-block length, 13-byte index
// records (size, offset from the data area, cursor, reserved), the names one per CR LF line, then the data.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace fixtures {

struct MrgEntry {
    std::string name;
    std::string bytes;
};

struct MrgOptions {
    // Archives list their names in ascending case-insensitive order; false keeps the given order.
    bool sortNames = true;
    // A line break after the last name, as some archives have.
    bool trailingBreak = false;
};

// The archive's bytes. Entries are stored in the order of their names in the name block.
std::string BuildMrg(std::vector<MrgEntry> entries, MrgOptions options = {});
// Writes the archive, making its folder; throws InOutError when it cannot.
void WriteMrg(const std::filesystem::path& file, std::vector<MrgEntry> entries, MrgOptions options = {});

// Little-endian helpers shared by the fixture writers.
void PutInt32(std::string& out, int32_t v);
void PutUInt16(std::string& out, uint16_t v);
// Many 16-bit words at once (a picture's rows, a palette): the string grows once, not once a byte.
void PutUInt16s(std::string& out, std::span<const uint16_t> words);

}  // namespace fixtures
