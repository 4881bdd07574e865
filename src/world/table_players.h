#pragma once
// Beside the scene controller: the character ids of the running table game's seats, in seat order (the
// board-game hall copies them when the own table's game starts), and when the animated disguises of
// characters on the scene began.
#include <cstdint>
#include <unordered_map>
#include <vector>

std::vector<int32_t>& MiniGamePlayers();
// The rest of what the hall hands a starting table game: the owner's time setting (minutes for Go and
// Chinese chess, seconds per move for the others) and the chip kind (1-based into the chip names).
struct TableGameSettings {
    uint8_t time = 0;
    uint8_t chipKind = 0;
};
TableGameSettings& TableGameHandOver();
// Character id -> the tick its disguise 41107, 41109 or 41111 began.
std::unordered_map<int32_t, uint32_t>& DisguiseTicks();
