#pragma once
// The practice server's side of the item families: once "/wear on" is said, items wear on a short timer
// (message 138 kind 1), perishables decay (message 20 kind 4, one unit) and the worn weapon loses a use
// (message 147, for the weapon the character last put on with request 21) until "/wear off"; the timer
// is off at login so that the other roads' bags stay as they are. Chat commands do the same at once and
// hand out test goods: "/wear", "/decay n", "/durability", "/escort" (a bodyguard's cargo with one use
// left), "/familygoods" (a pill, a book, a tool and a teleport scroll) and "/race" (the race line-up and
// the own lane 1).
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int64_t PracticeWearPeriodMs = 20'000;

class PracticeItemWear {
public:
    struct Answer {
        std::vector<std::string> replies;
        std::string log;  // empty: not an item-family command
    };
    // Requests the character sends: its weapon from the equip request (21, slot 6); a combine tool's
    // target request (95: item, value, uses) is read and named for the log. Empty: nothing to log.
    std::string Note(int32_t ownId, std::string_view request);
    Answer Chat(int32_t ownId, std::string_view line);
    // The timer's messages for a character in the world, due every PracticeWearPeriodMs once switched on.
    std::vector<std::string> Due(int32_t ownId, int64_t nowMs);
    void Forget(int32_t ownId) { own_.erase(ownId); }

private:
    struct Own {
        uint16_t weapon = 0, weaponValue = 0;
        uint8_t weaponUses = 0;
        bool timer = false;
        int64_t nextTick = -1;
    };
    std::vector<std::string> WearMessages(Own& own, int32_t units) const;
    std::map<int32_t, Own> own_;
};

// The messages on their own, for the tests.
std::string PracticeWearTick();                    // 138, kind 1
std::string PracticeDecay(int32_t units);          // 20, kind 4
std::string PracticeDurability(uint16_t item, uint16_t value, uint8_t before, uint8_t now);  // 147
