#pragma once
// Event-script archive entries and scene text blocks for tests, the fuzzer's seeds and the data kit.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fixtures {

// The name of a scene's object and event entries: the map number, at least four digits.
std::string EventSceneKey(int32_t map);
// One event record: 20 name bytes, status, condition numbers, effect numbers.
std::string EventRecord(uint8_t status, const std::vector<int32_t>& conditions, const std::vector<int32_t>& effects);
// Records are a kind byte and its body, as the tables store them.
std::string EffectSceneChange(int32_t map, int32_t x, int32_t y, uint8_t facing);
std::string EffectTexts(uint8_t kind, const std::vector<int32_t>& texts);  // kinds 1, 21
std::string EffectAnswers(int32_t number, const std::vector<std::pair<int32_t, int32_t>>& answers);  // kind 9
std::string EffectNumber(uint8_t kind, int32_t number);
// The unpacked entry: counts then records of the three sections.
std::string EventTables(const std::vector<std::string>& events, const std::vector<std::string>& conditions,
                        const std::vector<std::string>& effects);
// The archive entry: the tables LZSS-packed with a header.
std::string PackedEventEntry(const std::string& tables);
// A scene text as the text blocks store it, scrambled with the key.
std::string ScrambleEventText(const std::string& plain, uint8_t key);
// A "Text"/"Text2" entry with the given plain texts, scrambled with the key; gzip or zlib header.
std::string TextBlockEntry(const std::vector<std::pair<uint32_t, std::string>>& texts, uint8_t key, bool gzip);

// One scene object record of an object entry.
struct ObjectSpec {
    uint16_t slot = 0;
    int32_t x = 0, y = 0;
    uint16_t npcNumber = 0;
    std::string name{};
    uint8_t type = 0;
    int32_t width = 48, height = 48;
    uint8_t encounterRate = 0;
    std::vector<int32_t> events{};
    // NPCs and monsters: facing, wander type, second cell, and the shichen window (255 = always shown).
    uint8_t display = 1, npcByte = 0;
    int32_t npcValue1 = 0, npcValue2 = 0;
    uint8_t startShichen = 255, endShichen = 255;
    // Type 3: (code, comparison, value) twice.
    uint8_t reqCode[2]{}, reqComparison[2]{};
    int32_t reqValue[2]{};
};
// The unpacked object entry: the 30-byte header text (ending in "Map" for a world map), the count, the
// records.
std::string ObjectEntry(const std::string& header, const std::vector<ObjectSpec>& objects);
// The archive entry: LZSS-packed with a header.
std::string PackedObjectEntry(const std::string& header, const std::vector<ObjectSpec>& objects);

}  // namespace fixtures
