#pragma once
// What the map's drawing asks of the layers above it: the Ctrl key and the flash pictures' removal
// request (the flash picture manager itself is the game session's).
#include <cstdint>
#include <string>

// The client options the view reads each frame, before the scene's tick moves it.
void ApplyViewOptions();
// Called once from the scene handlers' wiring.
void WireMapDrawing();
// The removal request of a flash picture as it goes to the server: 58, 3, then the id (16 bits).
std::string FlashRemovalPayload(uint16_t id);
