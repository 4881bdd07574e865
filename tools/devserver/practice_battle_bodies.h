#pragma once
// The server's own builders of the battle message bodies that every scripted practice stream sends: the
// scene entry that ends a battle, a server-started battle, the host flag, the positioned roster and the
// count-free lists of an id and a byte. Written from the wire layouts, sharing nothing with the client.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A message of that type with no body yet, and one byte (the low 8 bits of `v`) added to a message.
std::string PracticeBody(uint8_t type);
void PracticePutByte(std::string& m, uint32_t v);

// 8 and 49: the character enters a scene at x, y facing down; any battle ends with it.
std::vector<std::string> PracticeSceneEntry(uint16_t scene, uint16_t x, uint16_t y);

// 209: a server-started battle of that mode and number in an interior (battleground: map x 100) that the
// own character fights in on its own side, against no NPC of the battle's number (side byte 1).
std::string PracticeServerBattleStart(int32_t ownId, uint8_t mode, uint32_t number, uint16_t scene);

// 235: whether this client drives the NPC units.
std::string PracticeHostFlag(bool drives);

struct PracticePlaced {
    int32_t id = 0;
    uint8_t camp = 0, row = 0, column = 0, facing = 0;
    int32_t life = 0;
    uint16_t label = 0, statuses = 0;
    int32_t maxLife = -1;  // long records: applied when not -1
};
// 220, the positioned roster: short records (20 bytes, 8-bit status mask) or long ones (26 bytes, 16-bit
// mask, the maximum-life flag and value). Nobody aboard, no owner.
std::string PracticeRoster(const std::vector<PracticePlaced>& entries, bool longForm);

// Count-free records of an id and one byte.
std::string PracticeIdBytes(uint8_t type, const std::vector<std::pair<int32_t, uint8_t>>& records);
