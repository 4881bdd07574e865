#pragma once
// The practice children: the own character's child and the child of the first practice walker, told on
// entry as a real server tells them (191 sub-code 68, the own child's block; 191 sub-code 82, the
// children in view), and a reader of the child commands the client sends (164).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "devserver/practice_child_items.h"

class PracticeWalkers;

inline constexpr int32_t PracticeChildIdOffset = 30'000'000;

// The 1777-byte block of the own child standing at (x, y) on the map, wearing and carrying what the
// book holds.
std::string PracticeOwnChildBlock(int32_t ownId, uint16_t map, uint16_t x, uint16_t y, const PracticeChildBook& book);
// One 39-byte list entry.
std::string PracticeChildEntry(int32_t childId, uint8_t figure, const std::string& utf8Name, uint8_t state,
                               uint16_t x, uint16_t y);
// The children in view of the walkers' scene (191 sub-code 82): the walker's child beside its parent. A
// real server tells them after every scene entry, since the client keeps only its own child.
std::vector<std::string> PracticeChildrenInView(const PracticeWalkers& walkers, int64_t nowMs);
// The entry messages: the own child's block, then the list with the walker's child beside its parent.
std::vector<std::string> PracticeChildrenGreeting(int32_t ownId, uint16_t map, uint16_t x, uint16_t y,
                                                  const PracticeWalkers& walkers, int64_t nowMs,
                                                  const PracticeChildBook& book);

// A child command as the client sends it: type 164, sub-code, payload.
struct PracticeChildCommand {
    uint8_t subCode = 0;
    std::string payload;
};
std::optional<PracticeChildCommand> ReadPracticeChildCommand(const std::string& message);
// The log line of a child command: its sub-code and payload bytes in hex (a child command carries no
// secret).
std::string DescribePracticeChildCommand(const PracticeChildCommand& command);

// --- travellers and inventory answers ---
// A travelling child as message 191 sub-code 101 lists it (35 bytes an entry).
struct PracticeTraveller {
    int32_t childId = 0;
    uint8_t figure = 20;
    std::string utf8Name;
    uint8_t state = 5;
    uint16_t routeCode = 0;
    uint8_t seconds = 0;
    uint16_t mountLooks = 0;
};
std::string PracticeTravelList(const std::vector<PracticeTraveller>& travellers);
// 191 sub-code 83: a traveller took a new route.
std::string PracticeTravelUpdate(int32_t childId, uint16_t routeCode);
// The work request (child command 16): kinds 1..3 name a tool, kind 4 the farming tool and a seed.
struct PracticeWorkRequest {
    uint8_t kind = 0, area = 0;
    uint16_t tool = 0, seed = 0;
};
std::optional<PracticeWorkRequest> ReadPracticeWorkRequest(const PracticeChildCommand& command);
// The server's answer to a child command about items: a supply used (27) is taken from the child with
// 191 sub-code 93; other commands get no item answer.
std::optional<std::string> PracticeChildItemAnswer(const PracticeChildCommand& command);
