#pragma once
// What the command panel keeps for the board-game hall and the own disguise: the game kind last chosen
// for the hall (1..6, 0 none; the hall takes and clears it) and the own character's disguise figure as
// the server last told it.
#include <cstdint>

struct CommandPanelLooks {
    uint8_t boardGameChoice = 0;
    // How the pointer comes back when the hall or its kind choice closes: 0 nothing to give back; 1 the
    // martial-arts practice pointer; 2 automatic work; 3 the picture it showed (hallPointerPicture).
    uint8_t hallPointerMode = 0;
    int32_t hallPointerPicture = 0;
    uint16_t disguiseFigure = 0;
    bool disguised = false;
};
CommandPanelLooks& ThePanelLooks();
