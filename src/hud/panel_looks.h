#pragma once
// What the command panel keeps for the board-game hall and the own disguise: the game kind last chosen
// for the hall (1..6, 0 none; the hall takes and clears it) and the own character's disguise figure as
// the server last told it.
#include <cstdint>

struct CommandPanelLooks {
    uint8_t boardGameChoice = 0;
    uint16_t disguiseFigure = 0;
    bool disguised = false;
};
CommandPanelLooks& ThePanelLooks();
