#pragma once
// The saved headquarters designs, prlfile\Altar.dat: one file shared by every character and account that
// plays on this machine. No header; 812,970 bytes:
//   names:   90 x 33 bytes, group g (0..8) slot s (0..9) at 330 g + 33 s: a length byte (0..32) and up to
//            32 bytes of text (Big5, as the traditional-script display enters it);
//   designs: 90 x 9000 bytes, group g slot s at 2970 + 90,000 g + 9000 s: 1500 records of three u16
//            (kind, col, row), kind 0 an empty record.
// The group of an outer ground is map - 9606 (9606..9613 -> 0..7); group 8 is never used, and only slots
// 0..4 are ever chosen, but the file keeps all of them as it found them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct HqDesignRecord {
    uint16_t Kind = 0, Col = 0, Row = 0;
    bool operator==(const HqDesignRecord&) const = default;
};

class HqDesignFile {
public:
    static constexpr int32_t Groups = 9, Slots = 10, Records = 1500, NameBytes = 33, NameLimit = 32;
    static constexpr size_t NamesBytes = size_t{Groups} * Slots * NameBytes;  // 2970
    static constexpr size_t DesignBytes = size_t{Records} * 6;                 // 9000
    static constexpr size_t FileBytes = NamesBytes + size_t{Groups} * Slots * DesignBytes;  // 812,970
    using Design = std::array<HqDesignRecord, Records>;

    // Every design empty, every name the default name.
    HqDesignFile();
    // The default name of a slot never saved, "清除总坛布置", in Big5 as the other names.
    static std::string DefaultName();
    // The group of an outer ground's map, -1 for any other map.
    static int32_t GroupOfMap(int32_t map);
    // The name the toolbar shows for an outer ground (9606..9613), empty for any other map.
    static const std::string& MapName(int32_t map);

    // Reads a whole file. Refused (nothing, the reason in error) unless it has exactly FileBytes bytes.
    // A name whose length byte is above 32 is cut to 32; a record with a kind above 162, or a column or row
    // beyond the one byte the layout message carries, is emptied: each is counted in Repaired().
    static std::optional<HqDesignFile> Parse(std::string_view bytes, std::string* error = nullptr);
    std::string Serialize() const;

    // g in 0..8 and s in 0..9; anything else raises RangeError.
    std::string Name(int32_t g, int32_t s) const;
    // Stores at most 32 bytes, cut at a whole double-byte character.
    void SetName(int32_t g, int32_t s, std::string_view name);
    Design& DesignAt(int32_t g, int32_t s);
    int32_t Repaired() const { return repaired_; }

private:
    static size_t Slot(int32_t g, int32_t s);
    std::vector<std::string> names_;
    std::vector<Design> designs_;
    int32_t repaired_ = 0;
};

// The designs file as the toolbar uses it: read once when the toolbar is made, written whole on each save.
class HqDesignStore {
public:
    enum class State : uint8_t { Missing, Read, Damaged };
    // Reads the file at path (absent: the defaults, State Missing; unreadable or of another size: the
    // defaults, State Damaged, the reason logged).
    void Load(const std::filesystem::path& path);
    // Writes the file whole through a temporary beside it and a rename, so a failed or cut write keeps the
    // old file. False (reason in error) when the write failed; a damaged file is never overwritten.
    bool Save(std::string* error = nullptr);
    State state = State::Missing;
    std::filesystem::path path;
    HqDesignFile file;
};
