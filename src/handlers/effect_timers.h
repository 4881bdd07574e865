#pragma once
// Routines that the sub-dispatchers of messages 185, 188, 189 and 190 call for a few sub-codes each:
// remembered places and the teleport to them (185), timed pills and effect slots with their notices and
// other small values (188), the two lists of the confession board (189/63) and the lifelong NPC sect
// flag (190). Each takes the whole body, its sub-code at offset 0.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The confession board's records as the server sent them (the ranking in arrival order, the roster last
// received first); the board window reads them decoded from TheConfessionBoardLists().
struct BoardRawLists {
    static constexpr size_t CapacityA = 100, CapacityB = 1000;
    std::vector<std::string> a, b;
};
BoardRawLists& TheBoardRawLists();

// 185: 31 remembering a place, 32 the teleport question, 33 a character's action animation, 48 the
// feature choice list.
void HandleMemoryPoint(const std::string& body);
// 188 sub-codes 91, 92, 93, 94, 95, 98 and 99.
void HandlePillEffect(const std::string& body);
void HandleRoleWord(const std::string& body);
void HandleTradeExtraValue(const std::string& body);
void HandleRefiningPointer(const std::string& body);
void HandleEffectSlot(const std::string& body);
void HandleBigPracticePill(const std::string& body);
void HandleTokenTimeLeft(const std::string& body);
// 189/63 with selector 1 (offset 1): the confession ranking's 563-byte records from offset 2.
void StoreBoardListA(const std::string& body);
// 189/63 with selector 2: the roster's 28-byte records, stored last received first.
void StoreBoardListB(const std::string& body);
// 190: 20 the answer to setting the lifelong NPC sect, 21 set, 52 cleared.
void HandleLifelongSect(const std::string& body);
