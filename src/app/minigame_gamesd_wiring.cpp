/*
 * Passes the games' pointer requests to the cursor object, which is looked up on each call; while
 * none exists, they do nothing.
 */
#include "app/minigame_gamesd_wiring.h"

#include "base/global.h"
#include "games/minigames/game_cursor_hooks.h"
#include "ui/zor_cursor.h"

void WireGameCursors() {
    GameCursorHooks& h = TheGameCursorHooks();
    h.load = [](int32_t slot, const std::string& file) {
        auto* cursor = find<Tzor_Cursor>();
        // False without a cursor or file loader, otherwise the loader's own result.
        return cursor && cursor->hooks.loadFile && cursor->hooks.loadFile(slot, file);
    };
    h.show = [](int32_t slot) {
        if (auto* cursor = find<Tzor_Cursor>()) cursor->ApplyCursor(slot);
    };
    // Returns to the cursor's own mode; show saves no earlier slot.
    h.restoreDefault = [] {
        if (auto* cursor = find<Tzor_Cursor>()) cursor->ApplyCursor(cursor->mode);
    };
}

void UnwireGameCursors() {
    GameCursorHooks& h = TheGameCursorHooks();
    h.load = nullptr;
    h.show = nullptr;
    h.restoreDefault = nullptr;
}
