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
#include <functional>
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
    // False, after the box "PlugIn_MoveMap.dat Not Found", when the file does not exist: the table stays
    // empty. Names are kept in the display script (ToDisplayText), cut to 255 bytes.
    bool LoadFromFile(const std::filesystem::path& file);
    void ReadRecords(std::string_view data);
    std::vector<MoveMapPointRecord> records;
};

// One timed-effect slot: the effect's record and what the server said of it.
class TEffectOperator {
public:
    struct EffectStateBlock {
        int64_t remainingMs = 0;
        int32_t valueA = 0, valueB = 0;
        int32_t effectNumber = 0;  // 0 = slot free
        int32_t valueC = 0;
        uint8_t kind = 0;
        std::array<int32_t, 3> further{};
    };
    explicit TEffectOperator(int32_t slotIndex = 0) : slotIndex_(slotIndex) {}
    void Clear();
    // A null record is looked up in the effect table (when made).
    void Assign(int32_t effectNumber, uint8_t kind, const EffectTableRecord* record, int64_t remainingMs,
                const std::array<int32_t, 3>& further);
    int32_t GetEffectNumber() const { return state_.effectNumber; }
    int32_t GetSlotIndex() const { return slotIndex_; }
    const EffectTableRecord* GetRecord() const { return record_; }
    EffectStateBlock CopyState() const { return state_; }
    uint8_t filled = 0;

private:
    friend class TEffectManager;
    int32_t slotIndex_;
    const EffectTableRecord* record_ = nullptr;
    EffectStateBlock state_;
};

// The active timed effects: fifty slots advanced one second at a time. Lives for the whole run.
class TEffectManager {
public:
    static constexpr int32_t Slots = 50;
    TEffectManager();
    void Reset();
    // Slot index 1..50, 0 when not kept (effect 0, or all fifty slots active).
    int32_t AddEffect(int32_t effectNumber, uint8_t kind, const EffectTableRecord* record, int64_t remainingMs,
                      const std::array<int32_t, 3>& further = {});
    bool RemoveEffect(int32_t effectNumber);
    TEffectOperator* FindEffect(int32_t effectNumber);
    TEffectOperator* FindByKind(int32_t kind);
    int32_t GetCount() const { return count_; }
    TEffectOperator* GetSlot(int32_t index);
    // Each frame: once a whole second has passed on the local clock (and never when it went back),
    // every active slot 1..count loses 1,000 ms, and a slot whose time ran out is freed.
    void Tick();
    void Tick(int64_t nowMs);
    bool CheckConditions(const EffectTableRecord* record) const;
    bool CheckCondition(const EffectListPair& pair) const;
    void ShowPlayTimeRefusal(int32_t code, int32_t hours) const;
    // The role's effect-flag word: set when bit 0 of kind is set; a bit 0..31 tested likewise.
    void SetEffectFlags(uint8_t kind, int32_t value);
    bool TestEffectFlag(uint8_t kind, int32_t bit) const;

private:
    std::array<TEffectOperator, Slots + 1> slots_;  // 1..50 used
    int32_t count_ = 0;
    int64_t lastTick_ = 0;
};

// Online-time tests of the use conditions (hours x 48 units).
bool HasPlayTimeAtLeast(int64_t onlineUnits, int32_t hours);
bool HasPlayTimeAtMost(int64_t onlineUnits, int32_t hours);
