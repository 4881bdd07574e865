#pragma once
// The team battle mode's player table: one record per team slot 1..14, with the character in the slot
// and the items it carries in that mode. The mode's messages fill it; the battle reads it to draw the
// fighters' items and to decide whether a pick-up can still be carried.
#include <array>
#include <cstddef>
#include <cstdint>

struct TeamBattleItemEntry {
    uint8_t active = 0;  // 1 = carried
    uint16_t item = 0;
    std::array<uint8_t, 3> extra{};
};

struct TeamBattlePlayer {
    static constexpr int32_t ItemEntries = 12;
    // The pick-up places an item into the first six entries only.
    static constexpr int32_t PickUpEntries = 6;
    int32_t characterId = 0;
    std::array<TeamBattleItemEntry, ItemEntries> items{};
};

struct TeamBattlePlayerTable {
    static constexpr int32_t Slots = 14;
    std::array<TeamBattlePlayer, Slots> players{};

    // The record of team slot 1..14; null for any other slot.
    const TeamBattlePlayer* Slot(int32_t teamSlot) const;
    // The record holding that character; null for id 0 or when no record holds it.
    const TeamBattlePlayer* FindCharacter(int32_t characterId) const;
    // The character's record has a pick-up entry with no item in it.
    bool HasFreeItemSlot(int32_t characterId) const;
    void Clear() { players = {}; }
};

// The one table of the running game.
TeamBattlePlayerTable& TeamBattlePlayers();
