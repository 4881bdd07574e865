/*
 * Each function returns a reference to its own static object, made on first call and shared by its
 * callers.
 */
#include "world/table_players.h"

std::vector<int32_t>& MiniGamePlayers() {
    static std::vector<int32_t> players;
    return players;
}

std::unordered_map<int32_t, uint32_t>& DisguiseTicks() {
    static std::unordered_map<int32_t, uint32_t> ticks;
    return ticks;
}

TableGameSettings& TableGameHandOver() {
    static TableGameSettings settings;
    return settings;
}
