#pragma once
// Writes the item, NPC and start-up tables in their file formats, for tests and the data kit.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fixtures {

// One item record in its plain (unscrambled) form.
struct ItemSpec {
    uint16_t number = 0;
    std::string name;  // GBK
    uint8_t group = 0, kind = 0, slot = 0, usesMax = 0, handling = 0, weight = 0;
    int32_t price = 0;
    uint16_t icon = 0;
    std::string description;  // GBK
    std::string picture;
    int32_t effectCode = 0, effectValue = 0;
    std::string femaleCode, maleCode;  // sprite codes of the equipment layer ("ma0102"), at most 6 characters
};
// An item of a kind with the fields most fixtures set.
ItemSpec MakeItem(uint16_t number, std::string name, uint8_t kind, uint8_t usesMax = 0, uint8_t weight = 0,
                  uint8_t slot = 0);
std::string ItemRecordBytes(const ItemSpec& item);
// An item file: a leading record 0, then the items scrambled with the key.
std::string ItemFileBytes(const std::vector<ItemSpec>& items, uint32_t key);

struct NpcSpec {
    uint16_t number = 0;
    std::string name;  // GBK, at most 20 bytes
    int16_t value25 = 0;
    uint16_t portrait = 0;  // +23: the UI picture "s<portrait>", 0 none
    // Teaching entries 0..15 (art, highest level) at the record's word run and 32-bit run.
    std::vector<std::pair<uint16_t, uint16_t>> teaching = {};
    // +33 and +37: the life a unit of this NPC enters a battle with, and its highest life.
    int32_t life = 0, maxLife = 0;
    uint8_t footprint = 0;  // +54: a battle unit's footprint, shape x 10 + size
};
std::string NpcRecordBytes(const NpcSpec& npc);
// An NPC file: the leading record, then the NPCs scrambled with the key; the supplement's names carry
// one extra leading character.
std::string NpcFileBytes(const std::vector<NpcSpec>& npcs, uint32_t key, bool supplement);

struct EffectSpec {
    int32_t number = 0, kind = 0;
    std::string listName, messageName, addedText;
    std::string lists[4];
};
std::string EffectFileBytes(const std::vector<EffectSpec>& effects);

struct DayLoginSpec {
    int32_t dayKey = 0;
    uint16_t items[3] = {}, counts[3] = {};
};
std::string DayLoginFileBytes(const std::vector<DayLoginSpec>& days);

}  // namespace fixtures
