#pragma once
// The stage controller's event state: what the contest and event messages (type 169 and its
// neighbours) write and the map, panel, battle and feature windows read. It lives below the windows
// and the handlers so both can reach it; the stage controller makes it with itself and frees it with
// itself, so none of it is cleared by a stage change.
//
// Each group of fields belongs to one family of sub-codes and sits in its own labelled section.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "player/guardians.h"

class StageEvents {
public:
    // ---- event entries and flag sets (shared by several message families) ----

    // Five event entries (numbered 1..5): kind byte, 16-bit value.
    struct EventEntry {
        uint8_t kind = 0;
        uint16_t value = 0;
        bool operator==(const EventEntry&) const = default;
    };
    std::array<EventEntry, 5> eventEntries{};
    // The 15 raw bytes of the five entries, entry 1 first (fewer bytes fill fewer entries).
    void SetEventEntries(std::string_view raw);
    // Entry 1..5; another number changes nothing.
    void SetEventEntry(uint8_t number, uint8_t kind, uint16_t value);
    // The first entry of the kind; kind 0 and value 0 when none.
    EventEntry FindEventEntry(uint8_t kind) const;

    // Three numbered flag sets, flag n in byte (n - 1) / 8 at bit n % 8 (flag 8 is bit 0 of byte 0): the
    // server sends them in this layout. Numbers 0 and above the set's size test false and set nothing.
    std::array<uint8_t, 5> eventFlags{};      // 40 switches
    std::array<uint8_t, 800> cardFlags{};     // 6,400: card k of set s is 16 * (s - 1) + k
    std::array<uint8_t, 50> setBonusFlags{};  // 400: the bonus of card set s was taken
    static uint8_t FlagMask(bool on, uint8_t bit);
    bool TestEventFlag(uint16_t n) const;
    bool TestCardFlag(uint16_t n) const;
    bool TestSetBonusFlag(uint16_t n) const;
    void SetEventFlag(uint16_t n, bool on);
    void SetCardFlag(uint16_t n, bool on);
    void SetSetBonusFlag(uint16_t n, bool on);
    // A whole set as the server sends it (extra bytes ignored, missing ones left as they were).
    static void LoadFlagBytes(std::span<uint8_t> set, std::string_view raw);

    // ---- tournaments ----

    // ---- duels, rings and summons ----

    // ---- battle-field event updates ----
    // Twelve event cell marks (1..12 at index 0..11): marker 40941 is a used slot, 0 a free one.
    static constexpr uint16_t EventCellMarker = 40941;
    struct CellMark {
        uint16_t column = 0, row = 0;
        int32_t marker = 0;
    };
    std::array<CellMark, 12> CellMarkSlots{};
    // The mode-28 ranking: entries 1..3 from the ranking list, entry 4 the own value.
    struct RankSlot {
        int32_t id = 0;
        std::string name;  // at most 16 bytes
        uint16_t value = 0;
    };
    std::array<RankSlot, 4> RankSlots{};

    // ---- event counters, siege buildings and the top-organisation contest ----

    // ---- horse race and holy beasts ----

    // The feeding total of holy beasts 1..8 (index 0 unused; their level, stage and picture are the
    // stage helpers' beast records) and the contribution of the last feeding.
    std::array<int32_t, 9> holyBeastFeeding{};
    int32_t lastFeeding = 0;

    // ---- scene event switches and panel event state ----

    // ---- rewards, lists and feature windows ----

    // The exchange slots are the five event entries; the switches, collection and claim bits are the
    // three flag sets above.
    std::array<uint8_t, 7> ClaimBytes{};
    // The champion tournament's 20 teams (index 0 is team 1): whether the team has a join password (the
    // password itself is never kept; the server checks what the player types), ten members of at most
    // 16 bytes each; member 1 is the captain.
    struct ChampionTeam {
        bool hasPassword = false;
        std::array<std::string, 10> members;
        bool operator==(const ChampionTeam&) const = default;
    };
    std::array<ChampionTeam, 20> ChampionTeams{};
    // The champion prize box: item number, count and the item's name (at most 20 bytes).
    struct ChampionPrize {
        uint16_t item = 0, count = 0;
        std::string name;
        bool operator==(const ChampionPrize&) const = default;
    };
    static constexpr size_t ChampionPrizeCapacity = 600;
    std::array<ChampionPrize, ChampionPrizeCapacity> ChampionPrizes{};

    // ---- player and scene state settings ----

    // The two reduced-cost switches the item-use rules read.
    uint8_t EventItemFlagA = 0, EventItemFlagB = 0;
    // Two 24-byte records as the server sends them (two bytes, six bytes, four bytes, three i32).
    std::array<std::array<uint8_t, 24>, 2> EventRecords{};
    // The records are the own guardian gods: guardian 1 or 2 as its record says (empty outside 1..2).
    GuardianRecord Guardian(int32_t record) const;
    // Ids the server hands out one message at a time; never more than the capacity.
    static constexpr size_t IdListCapacity = 200;
    std::array<int32_t, IdListCapacity> IdList{};
    int32_t IdCount = 0;
};
