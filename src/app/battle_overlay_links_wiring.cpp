// The overlay pass and the cell overlay read what the zones, the cell decorations and the overlay numbers
// keep; those are built beside each other in the battle layer, and this is where they are joined.
#include <cstdint>

#include "base/global.h"
#include "battle/cell_decorations.h"
#include "battle/cell_overlay.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/overlay_numbers.h"
#include "battle/overlays.h"
#include "battle/zones.h"
#include "world/zor_scene.h"

namespace {

int32_t OlOwnMap() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->sceneNumber : 0;
}

}  // namespace

void WireBattleOverlayLinks() {
    TheOverlayHooks().numbersAndTexts = [](int32_t merged, int32_t ax, int32_t ly) {
        auto* screen = find<TKesh>();
        auto* fight = find<TKesh_Fight>();
        if (!screen || !fight || merged < 0 || static_cast<size_t>(merged) >= fight->merged.size()) return;
        DrawOverlayNumbers(*screen, *fight, fight->merged[static_cast<size_t>(merged)], ax, ly);
    };
    CellOverlayHooks& cells = TheCellOverlayHooks();
    // Modes 23, 24 and 31 name their teleport cells by battle, mode 25 by its own list, mode 19 by the
    // map the own character stands on.
    cells.isTeleportCell = [](uint8_t mode, int32_t row, int32_t column) {
        const auto* fight = find<TKesh_Fight>();
        if (!fight) return false;
        if (mode == 19) return BattleIsMapTeleportCell(OlOwnMap(), row, column);
        if (mode == 25) return BattleIsModeTeleportCell(*fight, row, column);
        return BattleIsTeleportCell(*fight, row, column);
    };
    cells.isExitCell = [](int32_t row, int32_t column) {
        const auto* fight = find<TKesh_Fight>();
        return fight && BattleIsExitCell(*fight, row, column);
    };
    cells.isSiegeBlockedCell = [](int32_t row, int32_t column) {
        const auto* fight = find<TKesh_Fight>();
        return fight && BattleIsSiegeBlockedCell(*fight, row, column);
    };
    cells.isMarkedCell = [](int32_t row, int32_t column) { return BattleIsMarkedCell(row, column); };
}

void UnwireBattleOverlayLinks() {
    TheOverlayHooks().numbersAndTexts = nullptr;
    CellOverlayHooks& cells = TheCellOverlayHooks();
    cells.isTeleportCell = nullptr;
    cells.isExitCell = nullptr;
    cells.isSiegeBlockedCell = nullptr;
    cells.isMarkedCell = nullptr;
}
