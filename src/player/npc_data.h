#pragma once
// The NPC data table: one 237-byte record per NPC kind, loaded at start-up from Dat\Npc3.Dat and merged
// with the supplement Dat\Npc4.Dat by NPC number. Both files are scrambled field by field with masks
// drawn from the [Keys] NpcTable setting.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

inline constexpr size_t NpcRecordSize = 237;
inline constexpr int32_t NpcTableRows = 10001;  // positions 0..10000; 0 is the files' leading record

// The record scramble (it undoes itself): the name's 20 character bytes reversed, then the marked
// fields XORed with their masks. The record must be 237 bytes.
void ScrambleNpcRecord(std::string& record, uint32_t key);

class Tzor_NpcData {
public:
    Tzor_NpcData();
    ~Tzor_NpcData();

    // Mode 0 or 1 loads Dat\Npc3.Dat into the base table, mode 2 Dat\Npc4.Dat into the supplement
    // (each name then loses its extra leading character); mode 0 then loads and merges the supplement.
    // A file found neither under the data root nor in the working folder shows "Npc<d>.Dat档不存在"
    // in a message box and loads nothing; a file whose length is not whole records or whose records do
    // not fit the table shows "Npc<d>.Dat读档错误" and loads nothing.
    void LoadNpcData(int32_t mode, const std::filesystem::path& dataRoot, const std::filesystem::path& workDir,
                     uint32_t key);
    // Reads a file image into the base (mode 0, 1) or supplement (mode 2) table; false when refused.
    bool ReadNpcFile(std::string_view data, int32_t mode, uint32_t key);
    // Supplement records replace base records of their number or are inserted in number order. A merge
    // that would need more than 10,000 NPCs drops the records that do not fit (logged).
    void MergeNpc4IntoNpc3();
    // NpcNumberIndex[number of record i] := i for i = 1..count.
    void BuildIndex();
    // Base-table position of the NPC number over positions 0..count; 0 when absent.
    uint16_t FindNpcDataIndex(uint16_t number) const;
    // What a talk window shows of an NPC's record: its name, portrait number (+23) and figure (+25);
    // found is false for an NPC without a whole record.
    struct Face {
        bool found = false;
        std::string name;
        uint16_t portrait = 0, figure = 0;
    };
    Face FaceOf(uint16_t number) const;
    uint16_t NumberAt(int32_t position) const;
    std::string NameAt(int32_t position) const;
    // --- teaching entries ---
    // The sixteen (art, highest level) entries of an NPC's record, entry 0 first; entries 3..15 are the
    // arts a teaching NPC offers. Entry k's art is the k-th 16-bit value of the record's word run (93,
    // 95 … 121, then 89), its level the k-th 32-bit value from 123, held to 0..65535. Empty for an NPC
    // without a record.
    std::vector<std::pair<uint16_t, uint16_t>> TeachingOf(uint16_t number) const;

    // NpcTableRows positions each; positions 0..count (supplementCount) hold NpcRecordSize bytes, the
    // others are empty and read as all zeros through NumberAt and NameAt.
    std::vector<std::string> base, supplement;
    uint16_t count = 0, supplementCount = 0;
    std::vector<uint16_t> NpcNumberIndex;  // 65,536 entries

private:
    const std::string& Row(int32_t position) const;
    void Say(const std::string& text);
};
