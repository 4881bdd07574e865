#pragma once
// Beside the scene controller: the character ids of the running table game's seats, in seat order (the
// board-game hall copies them when the own table's game starts), and when the animated disguises of
// characters on the scene began.
#include <cstdint>
#include <unordered_map>
#include <vector>

std::vector<int32_t>& MiniGamePlayers();
// Character id -> the tick its disguise 41107, 41109 or 41111 began.
std::unordered_map<int32_t, uint32_t>& DisguiseTicks();
