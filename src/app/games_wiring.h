#pragma once
// The games slice installed at wiring with what its services must read outside the slice: the side
// buttons (app's), the important-notice window (the trade slice's), the home game board's flag (the
// housing slice's), the event quiz window (the events slice's) and the stage's own id (the shell's).
#include "games/games_slice.h"

void WireMiniGames();
void UnwireMiniGames();
// The two dice tables: their services and the host's dice routing (the host is wired first).
void WireDice();
void UnwireDice();
// The six side buttons and the important-notice window queued to show again or to hide (the game
// screens and the light preview hide them).
void GameScreenWindows(bool show);
