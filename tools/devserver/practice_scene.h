#pragma once
// What the practice scene tells the client about its own character and where its doors lead: the bag,
// worn items, stats block and tail of the entry message, and the scene change a door request gets.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The own character's record as the entry message carries it. Attribute values by code; codes the
// block does not carry are ignored by the writer.
struct PracticeRole {
    struct Item {
        uint16_t item = 0, value = 0;
        uint8_t uses = 0;
    };
    std::vector<Item> bag;
    std::array<Item, 9> worn{};  // equipment slots 1..9
    std::map<int32_t, int64_t> attrs;
    std::array<int16_t, 28> statuses{};
    uint8_t gameMaster = 0;
    uint32_t stageLevel = 0;
    uint8_t experienceOverflow = 0;
    uint32_t onlineKe = 1920;  // the online record's first word, in ke of 75 s
};

const PracticeRole& ThePracticeRole();

// The 879-byte stats block of messages 29, 30 and 159.
std::string StatsBlockBytes(const PracticeRole& role);
// Message 30's part before the 50-byte entry (bag count, bag, nine worn items) and after it (stats
// block and the 22-byte tail).
std::string EnterWorldBagPart(const PracticeRole& role);
std::string EnterWorldStatsPart(const PracticeRole& role);

// A door request (message 8 or 93: map, x, y, facing) from the scene `from`, answered as the server
// does: the own scene entry (type 8: u16 map, x, y, facing) and then the scene-ready message (type 49).
// Empty when the scene has no door to that map: the server decides where a door leads, not the client.
// `doorKnown`: the caller has checked the door itself (the village's houses).
std::vector<std::string> AnswerDoorRequest(uint16_t from, uint16_t map, uint16_t x, uint16_t y, uint8_t facing,
                                           bool doorKnown = false);
// The doors of the practice world: the open country 1000 (where characters start), the town 101 and
// its inn 102, and the open field 2000 where the battle kit's dialogue NPC stands.
bool HasDoor(uint16_t from, uint16_t to);
