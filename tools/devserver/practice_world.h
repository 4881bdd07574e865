#pragma once
// The practice server's one scene and one character: plain data, so a run can be changed without
// touching the server's wire code.
#include <cstdint>
#include <string>

struct PracticeWorld {
    std::string characterName;  // UTF-8 here, GBK on the wire
    uint16_t scene = 0;
    uint16_t x = 0, y = 0;
    uint8_t direction = 0;
    int32_t gameClock = 0;
};

const PracticeWorld& ThePracticeWorld();

// The start scene's door into the hall, in 48-pixel cells of the start map (the data kit writes it
// there). It stands two cells east of the start: a character coming in on a held start spot moves 64
// pixels east, onto the cell between, and never onto the door, which would walk it into the hall.
constexpr int32_t PracticeHallDoorCellX = 19, PracticeHallDoorCellY = 15;

// A name slot of the entries: a length byte and the text padded with zeros to `width` (cut to it).
void PutFixedText(std::string& out, const std::string& text, size_t width);

// Type 30 for a character standing in the practice scene: the game clock, then the state block (no bag
// entries, the block's head, the 50-byte short entry: id, name and nickname of 17 bytes each, scene, x
// and y in four bytes each).
// gameMaster: the role data carries the game-master flag.
std::string EnterWorldMessage(int32_t ownId, const PracticeWorld& world, uint16_t x, uint16_t y, bool gameMaster = false);
// Type 7: one character placed at a point facing a direction.
std::string PlaceCharacterMessage(int32_t id, uint16_t x, uint16_t y, uint8_t direction);
