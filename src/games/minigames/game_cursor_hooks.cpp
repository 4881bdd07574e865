/*
 * Hands out the one shared hook table, built on first call.
 */
#include "games/minigames/game_cursor_hooks.h"

GameCursorHooks& TheGameCursorHooks() {
    static GameCursorHooks hooks;
    return hooks;
}
