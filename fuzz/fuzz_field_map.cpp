// A battle layer of a scene as the battlefield map meets it (any corners, any grid size up to the
// reader's 251, any cell bytes) under any battle mode, number and set-up byte: the map is built inside
// the battle state's grids or the battle is ended, never read or written past them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/bytes.h"
#include "base/global.h"
#include "battle/field_map.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "world/interior.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    static TKesh_Fight& fight = make<TKesh_Fight>();
    static TKesh screen;
    static InteriorArea layer;
    bytes::Cursor in(std::string_view(reinterpret_cast<const char*>(data), size));
    fight.setup.mode = in.U8();
    fight.setup.battleNumber = in.I32();
    fight.setup.sideByte = in.U8();
    screen.mapLayer = in.U8();
    layer.anchorX = in.I16();
    layer.anchorY = in.I16();
    layer.farX = in.I16();
    layer.farY = in.I16();
    layer.size = in.U8();
    // The scene reader hands over whole grids only: what the input lacks reads as zeros.
    layer.cells.assign(size_t(layer.size) * layer.size * 4, 0);
    for (uint8_t& b : layer.cells) b = in.U8();
    static const bool wired = [] {
        TheFieldMapHooks().loadScene = [](const std::string&) { return true; };
        TheFieldMapHooks().layer = [](int32_t i) -> const InteriorArea* { return i >= 0 && i <= 9 ? &layer : nullptr; };
        return true;
    }();
    (void)wired;
    fight.highestCell = 0;
    BattleLoadFieldMap(screen, fight, fight.setup.battleNumber);
    if (screen.mapLayer <= 9 && fight.highestCell > TKesh_Fight::HighestCell) __builtin_trap();
    return 0;
}
