#pragma once
// The practice server's second scripted stream: the battlefield stream. Like the first (see
// practice_battle_script.h, whose frame and replay formats it shares) it walks a client through battle
// messages frame by frame, here those of the battlefield's markers, items, formations, joining units,
// effects, a headquarters siege and the battle's end. Three battles follow one another, each ended by a
// scene entry (8 and 49) in the scene the character stood in:
//   1. mode 1, battle PracticeFieldNumber: markers (210, sub-types 0..5), formation states (226), cell
//      items (228), a pick-up (232), a joint skill (229), an NPC unit joining with no cell of its own
//      (233: the client picks a start cell and reports it, 227), the own cart (234, reported likewise),
//      behaviour modes (247, 248), this client made the units' host (235), formations chosen (236: for
//      the own fighter a room check, perhaps a cancel report 236) and in force (238: a differing one
//      cancels), effect codes (239; code 11 on a unit makes a host client report the unit's facing,
//      231), removals (230 of 4 and 5 bytes), the end countdown (244), the tiger tally (245), refusals
//      (246), the lag probe (237, answered with 237), the own turn (198) and a defending action phase (222), a failed
//      escape (249 0: the defending client reports its action, 222) and last a successful one (249 1);
//   2. mode 5, battle PracticeFieldSiegeNumber, a headquarters siege on the data kit's placement ring
//      (dat\Bomb2.dat): the siege slot (241), the building list (240), hit counts destroying some (242),
//      a building's target (243), field objects set (250) and damaged (251), the end countdown (244);
//   3. mode 6: the own fighter leaves and stays as a watcher (230 of 5 bytes), which returns the client
//      to its scene before the server's own scene entry.
// Every message is built here from the message layouts: nothing is shared with the client's readers.
//
// The server reads the client's answers to the stream (227 form 1 for a unit, 236, 237, 222, 231) with
// readers of its own, checks them against what the stream said, and keeps them in order with their bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "devserver/practice_battle_script.h"
#include "net/battle_mask.h"

// The battle start with this number begins the battlefield stream.
constexpr uint32_t PracticeFieldNumber = 1005;
// The siege battle: its number names the headquarters layout (2) and the placement file dat\Bomb2.dat.
constexpr uint32_t PracticeFieldSiegeNumber = 9602;
// Units of the stream: the NPC unit that joins (units-table slot 5) and the own cart (slot 6), both the
// data kit's roaming monster (NPC 1000); the other fighters: a camp mate and a rival.
constexpr int32_t PracticeFieldUnit = 100000000 + 5 * 100000 + 1000;
constexpr int32_t PracticeFieldCart = 100000000 + 6 * 100000 + 1000;
constexpr int32_t PracticeFieldMate = 900021, PracticeFieldRival = 900022;
// The own formation the stream chooses (pattern 1), and the one it then puts in force (pattern 2).
constexpr int32_t PracticeFieldFormation = 412701;
constexpr uint16_t PracticeFieldForceCode = 4128;

// One building of the siege's layout: its place in the layout (the siege slot), kind and code.
struct PracticeSiegeBuilding {
    uint16_t kind = 0, code = 0;
    uint8_t column = 0, row = 0;
};
// The siege's buildings: the data kit's placement ring of dat\Bomb2.dat (twelve records of kind 2, at
// columns 20 + 3i, rows 30 + 5(i mod 4)); a record's code is its number in the ring plus 1.
std::vector<PracticeSiegeBuilding> PracticeSiegeLayout();
// A building's id: 200,000,000 + its slot x 100,000 + its code.
int32_t PracticeSiegeBuildingId(size_t slot);

// The battlefield stream for the character `ownId` that stood in `scene` at x, y. Frame 0 is the first
// battle's start, host flag and roster.
PracticeStream PracticeFieldStream(int32_t ownId, uint16_t scene, uint16_t x, uint16_t y);
// Where the practice server saves the replay of the battlefield stream, under the program folder.
std::string PracticeFieldReplayPath();

// ---- the server's readers of the client's answers ----

// What the server knows when it reads an answer: the link's check value and the battle's masks, the
// cells per side (0: not said yet, cells not range-checked), the own character and the units that joined.
struct PracticeFieldContext {
    uint32_t checkSeed = 0;
    BattleMasks masks;
    uint16_t cells = 0;
    int32_t ownId = 0;
    std::vector<int32_t> units;
};
// One answer as read. `row` and `column` are unmasked (227 of a unit); `sequence` is 222's sequence
// value; `bytes` is the message as it came, type byte first.
struct PracticeFieldAnswer {
    uint8_t type = 0;
    int32_t id = 0;  // 227, 222, 231
    uint8_t row = 0, column = 0, facing = 0;
    int32_t formation = 0;  // 236
    uint8_t maximum = 0;    // 237: the largest tick lag
    uint8_t action = 0;     // 222
    uint32_t sequence = 0;  // 222
    std::string bytes;
    bool operator==(const PracticeFieldAnswer&) const = default;
};
// Reads a 227 (a unit's position report, its cell masked; the own fighter's, its cell plain), 236, 237,
// 222 (the own action report) or 231 (a facing report) against its layout: its exact length, its check
// byte (the sum of the bytes before it and the check value, mod 256), the ids the stream knows, cells
// inside the battlefield and facings 0..7. Nothing for any other message or a fault; `why` then says
// which (when given).
std::optional<PracticeFieldAnswer> ReadFieldAnswer(const std::string& message, const PracticeFieldContext& context,
                                                   std::string* why = nullptr);
// The log line of an answer read.
std::string DescribeFieldAnswer(const PracticeFieldAnswer& answer);
