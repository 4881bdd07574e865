#pragma once
// The masks of one battle's messages. Client and server derive them alike from two values both know
// when the battle starts: the own character's id and the battle's random offset. The battle's
// generator (WireRandom) seeded with their sum gives, draw by draw: the cell mask (row and column), the
// id mask, the count mask, the result mask, the tag base of the unit list and the spectator's exit
// value. Adding a value means appending a draw, so the earlier ones stay as they are.
#include <cstdint>

struct BattleMasks {
    uint8_t cell = 0;    // a unit's destination or selected row and column
    uint32_t id = 0;     // the ids of a hit list, the acting one included
    uint8_t count = 0;   // a hit list's count
    uint8_t result = 0;  // an outcome report's result value
    uint8_t tag = 0;     // the base of the unit list's per-entry tag
    int32_t spectatorExit = 0;  // the outcome detail of a spectator who leaves (0..2^31-1)

    uint8_t Cell(uint8_t value) const { return static_cast<uint8_t>(value ^ cell); }
    uint32_t Id(uint32_t value) const { return value ^ id; }
    int32_t Id(int32_t value) const { return static_cast<int32_t>(static_cast<uint32_t>(value) ^ id); }
    uint8_t Count(uint8_t value) const { return static_cast<uint8_t>(value ^ count); }
    uint8_t Result(uint8_t value) const { return static_cast<uint8_t>(value ^ result); }
    // The unit list's tag of one entry: the base mixed with the entry's id, so that a tag copied from
    // another entry does not pass.
    uint8_t Tag(int32_t unitId) const {
        const auto u = static_cast<uint32_t>(unitId);
        return static_cast<uint8_t>(tag ^ u ^ (u >> 8) ^ (u >> 16) ^ (u >> 24));
    }
};

// The masks of the battle of character `ownId` with the random offset `randomOffset` (the sum wraps
// round in 32 bits).
BattleMasks MakeBattleMasks(int32_t ownId, int32_t randomOffset);
