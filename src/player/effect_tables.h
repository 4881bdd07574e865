#pragma once
// The start-up data tables: the timed-effect table (dat\Effect.dat), the daily-login rewards
// (dat\DayLoginItem.dat), the assistant's map points (Dat\PlugIn_MoveMap.dat) and the fixed
// recover-condition table; and the timed-effect manager of the items.
//
// Each file is a signed 32-bit record count and that many fixed records. A count that is negative or
// larger than the file holds refuses the file's records (logged): the table stays empty, and the
// client goes on with it.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct EffectListPair {
    int32_t code = 0;
    int32_t value = 0;
};

struct EffectTableRecord {
    static constexpr size_t Size = 1957;
    int32_t number = 0;
    int32_t kind = 0;  // 12 practice window; 14 and 15 ask before replacing an active effect
    std::string listName, messageName, addedText;
    std::array<std::string, 4> lists;  // "Name:value;..." texts
    std::array<int32_t, 4> pairCount{};
    std::array<std::array<EffectListPair, 8>, 4> pairs{};
};

class TEffectTBManager {
public:
    static constexpr int32_t NameCount = 29;
    // False when the file does not exist or cannot be read.
    bool LoadFromFile(const std::filesystem::path& file);
    bool Load(const std::filesystem::path& file) { return LoadFromFile(file); }
    // Reads the records of a whole file image (used by the loader and the fuzz target).
    void ReadRecords(std::string_view data);
    // Splits every record's four lists into at most eight (code, value) pairs.
    void ParseEffectLists();
    // The first record with the effect number, in file order; null when none.
    const EffectTableRecord* FindEffect(int32_t number) const;
    // The last position of the name in the effect-name table; 0 when absent (case matters).
    static int32_t CodeOfEffectName(std::string_view name);
    // One list text into its pairs; returns the pair count.
    static int32_t ParseList(std::string_view text, std::array<EffectListPair, 8>& pairs);

    std::vector<EffectTableRecord> records;
    int32_t count = 0;
};

struct DayLoginItemRecord {
    static constexpr size_t Size = 16;
    int32_t dayKey = 0;
    std::array<uint16_t, 3> items{}, counts{};
};

class TDayLoginItemTBManager {
public:
    // False (after the message "DayLoginItem.Dat Not Found") when the file does not exist.
    bool LoadFromFile(const std::filesystem::path& file);
    bool Load(const std::filesystem::path& file) { return LoadFromFile(file); }
    void ReadRecords(std::string_view data);
    // Null for key 0; else the first record with the key.
    const DayLoginItemRecord* FindByKey(int32_t dayKey) const;
    int32_t GetMaxKey() const { return maxKey; }
    // The character's daily-login word: the low byte is the day key, the high byte the taken mark.
    static void SplitWord(uint16_t word, uint8_t& low, uint8_t& high) {
        low = static_cast<uint8_t>(word & 0xFF);
        high = static_cast<uint8_t>(word >> 8);
    }

    std::vector<DayLoginItemRecord> records;
    int32_t maxKey = 0;
};

struct MoveMapPointRecord {
    static constexpr size_t Size = 414;
    uint8_t groupFlag = 0;
    int32_t index = 0;
    std::string name;
    int32_t scene = 0, x = 0, y = 0;
};

class TPlugIn_Common {
public:
    // Names pass through the display conversion given (unchanged when empty).
    bool LoadFromFile(const std::filesystem::path& file);
    void ReadRecords(std::string_view data);
    std::vector<MoveMapPointRecord> records;
};

struct TEffectSpecial_RecoverCondition {
    uint16_t group = 0;
    uint8_t keyCount = 0;
    std::vector<int32_t> keys;
};

class TEffectSpecial_RecoverConditionManager {
public:
    TEffectSpecial_RecoverConditionManager() { FillDefaults(); }
    void AddCondition(int32_t group, int32_t key);
    const TEffectSpecial_RecoverCondition* FindCondition(int32_t group, int32_t key) const;
    // One group, number 1: keys 5, 15, 8, 2, 6, 3, 10, 26.
    void FillDefaults();
    std::vector<TEffectSpecial_RecoverCondition> conditions;
    int32_t value = 0;
};

class TEffectManager {};
