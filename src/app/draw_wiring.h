#pragma once
// What the map's drawing asks of the layers above it: the Ctrl key (the flash picture manager itself is
// the game session's).
#include <cstdint>
#include <string>

// The client options the view reads each frame, before the scene's tick moves it.
void ApplyViewOptions();
// Called once from the scene handlers' wiring.
void WireMapDrawing();
