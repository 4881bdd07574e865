#pragma once
// What the event messages keep on a running battle beside the engine's own state: per fighter the
// status marks the server sets and clears, their values, the sect-skill timer and the mine it stepped
// on; for the battle the poison mines laid on cells and the own fighter's marks.
#include <array>
#include <cstdint>
#include <vector>

// The status kinds a mark message may name; a kind outside the table is skipped.
inline constexpr size_t BattleStatusKinds = 28;

// An interval timer of the event messages: started at a frame tick for a duration, running until it is
// stopped. The start is the monotonic frame tick, never the wall clock.
struct BattleEventTimer {
    uint32_t startTick = 0;
    int32_t duration = 0;
    uint8_t running = 0;
};

// Per fighter record.
struct BattleSideMarks {
    std::array<uint8_t, BattleStatusKinds> statusMarks{};
    // The three values a mark of kind 3 or 4 carries.
    struct Values {
        uint16_t a = 0;
        int32_t b = 0;
        uint16_t c = 0;
    } values;
    // The fall of B: the amount lost and its flag (cleared when it is set, for the screen to show it).
    int32_t poolLoss = 0;
    uint8_t poolLossFlag = 0;
    int32_t targetValue = 0;
    uint8_t fighterByte = 0;
    uint8_t mineHit = 0;
    uint8_t autoQi = 0;
    int32_t timedValue = 0;
    BattleEventTimer sectSkillTimer;
};

// Per battle.
struct BattleSideState {
    std::array<uint8_t, BattleStatusKinds> ownStatusMarks{};
    uint8_t battleByte = 0;
    // The mines laid, each its column and its row; a removed mine leaves a zeroed entry behind.
    struct Mine {
        uint8_t column = 0, row = 0;
    };
    std::vector<Mine> mineList{};
    int32_t mineCount = 0;  // mines ever added
};
