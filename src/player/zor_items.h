#pragma once
// The item table: one 566-byte record per item kind, looked up by item number through the item index.
// Start-up loads it from Dat\Item3.dat and Dat\Item4.dat (scrambled with the [Keys] ItemTable setting),
// appends the three built-in items and indexes it; the set-stone table comes from Dat\SuitStone.dat and
// the socket table from the server. The item-number classifiers many rules share live here too.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

inline constexpr size_t ItemRecordSize = 566;
inline constexpr size_t ItemNumberOffset = 130;  // uint16
inline constexpr size_t ItemClassOffset = 176;   // uint8
inline constexpr int32_t ItemTableRows = 30001;  // row 0 is never a loaded item

// Field offsets of a record (integers little-endian).
namespace itemrec {
inline constexpr size_t Name = 0;           // length byte + up to 64 bytes
inline constexpr size_t Number = 130;       // u16
inline constexpr size_t Group = 132;        // u8
inline constexpr size_t Kind = 133;         // u8
inline constexpr size_t Effects = 134;      // 3 x (code i32, value i32)
inline constexpr size_t Skill = 158;        // u16
inline constexpr size_t SkillLevel = 160;   // u16
inline constexpr size_t Slot = 162;         // u8
inline constexpr size_t Battle = 163;       // u8
inline constexpr size_t Gender = 165;       // u8
inline constexpr size_t Requirement = 166;  // i32
inline constexpr size_t Amount = 170;       // u16
inline constexpr size_t Byte172 = 172;      // u8
inline constexpr size_t UsesMax = 173;      // u8
inline constexpr size_t BookSkill = 174;    // u16
inline constexpr size_t Class = 176;        // u8
inline constexpr size_t Price = 179;        // i32
inline constexpr size_t Weight = 183;       // u8
inline constexpr size_t Icon = 184;         // u16
inline constexpr size_t Description = 193;  // length byte + up to 255 bytes
inline constexpr size_t Picture = 450;      // length byte + up to 5 bytes
inline constexpr size_t Grade = 456;        // i32
inline constexpr size_t UseClass = 467;     // u8
inline constexpr size_t ClassValue = 468;   // i32
inline constexpr size_t Components = 472;   // 15 x u16
inline constexpr size_t ComponentCounts = 502;  // 15 x u8
}  // namespace itemrec

// The record scramble of the item files: the name's bytes 1..20 and the description's bytes 1..254
// reversed, and fifteen fields XORed with masks drawn from the key. Both steps undo themselves, so the
// same call scrambles (the data kit) and unscrambles (the loader). The record must be 566 bytes.
void ScrambleItemRecord(std::string& record, uint32_t key);

class Tzor_ItemTable {
public:
    Tzor_ItemTable();
    ~Tzor_ItemTable();

    // Clears the table, reads Dat\Item3.dat then Dat\Item4.dat under the data root (a missing file is
    // skipped), unscrambles records 1..count, gives item 50042 class 4, appends the three built-in items
    // and loads the set stones. A file whose length is not whole records, or whose records would not fit
    // the 30,001 rows, is refused and logged; the other file still loads. InOutError when an existing
    // file cannot be read.
    void LoadItemTable(const std::filesystem::path& dataRoot, uint32_t key);
    // The same from file images (name, bytes) in order; no set stones.
    void LoadItemImages(const std::vector<std::pair<std::string, std::string>>& images, uint32_t key);
    // Index building: rows 1..count in order; a later row replaces an earlier one of the same item number
    // only when its name is not empty.
    void BuildIndex();
    // Set stones from Dat\SuitStone.dat (at most 100 records, up to the first key 0); clears the sockets.
    void LoadSuitStones(const std::filesystem::path& dataRoot);

    // Puts a record (shorter ones are padded with zeros) at the row and indexes its item number; the
    // count grows to the row. RangeError for a row outside 1..30000.
    void SetRecord(int32_t row, std::string_view record);
    // The row of the item number (0 when unknown).
    int32_t GetItemRecordIndex(uint16_t item) const;
    // The record of the item number (row 0's when unknown) and its row.
    const std::string& GetItemRecord(uint16_t item, int32_t* row = nullptr) const;
    // The last row (highest first, down to 1) whose name equals the text byte for byte; 0 when none.
    int32_t FindItemByName(std::string_view name) const;
    uint16_t ItemNumberAt(int32_t row) const;
    uint8_t ClassAt(int32_t row) const;
    // Fields of the item number's record (row 0's, all zero, for an unknown item).
    uint8_t KindOf(uint16_t item) const;
    uint8_t WeightOf(uint16_t item) const;
    uint8_t UsesMaxOf(uint16_t item) const;
    uint8_t GroupOf(uint16_t item) const;
    std::string NameOf(uint16_t item) const;

    // 1-based position of the set stone / socket record with the key, -1 when absent.
    int32_t FindSuitStone(uint16_t key) const;
    int32_t FindInlayRecord(uint16_t key) const;
    // A 47-byte socket record from the server: replaces the one with its key or is appended (at most
    // 500; further new keys are dropped).
    void PutInlayRecord(std::string_view record);

    // ItemTableRows rows; rows 0..count hold ItemRecordSize bytes, a row never loaded is empty and reads
    // as all zeros through the accessors.
    std::vector<std::string> records;
    std::vector<int32_t> index;        // item number -> row
    uint16_t count = 0;                // the last row in use
    std::vector<std::string> suitStones;  // 65-byte records
    std::vector<std::string> sockets;     // 47-byte records

private:
    const std::string& Row(int32_t row) const;
    // Appends a file's records at row `next`; false (logged) when the file is refused.
    bool ReadItemImage(std::string_view data, const std::string& name, int32_t& next);
};

// Classifiers of item numbers.
int32_t GetSpecialItemClass(uint16_t item);  // 1..6, -1 for other items
// The special weapon class of an item that the raising items 37512..37515 take: 25086 -> 1, 26103 -> 2,
// 22097 -> 3, 27176 -> 4, every other item 0.
int32_t GetSpecialWeaponClass(uint16_t item);
// Socketed items are never reported: the value is 0 and the result false.
bool IsSocketedItem(uint16_t item, int32_t& socketValue);
// Tier 1..8 and group 1..3 of the upgradeable items; 0 and 0 otherwise.
int32_t GetItemUpgradeTier(uint16_t item, int32_t& group);
