/*
 * Holds the one shared pace record, built on first use, and looks up a listed owner's maximum
 * life.
 */
#include "battle/pace_sources.h"

BattlePaceSources& TheBattlePaceSources() {
    static BattlePaceSources sources;
    return sources;
}

std::optional<int32_t> ListedMaxLife(int32_t ownerId) {
    // Unfilled entries carry owner 0, so without this test owner 0 would match one and give life
    // 0.
    if (ownerId == 0) return std::nullopt;
    for (const auto& e : TheBattlePaceSources().cartLives)
        if (e.ownerId == ownerId) return e.maxLife;
    return std::nullopt;
}
