#pragma once
// What the map's drawing asks of the layers above it: the Ctrl key, the flash pictures and their
// removal request.
#include <cstdint>
#include <string>

// Called once from the scene handlers' wiring.
void WireMapDrawing();
// The flash picture manager of the game stage, made with the scene's managers and freed with them.
void MakeFlashPictures();
void FreeFlashPictures();
// The removal request of a flash picture as it goes to the server: 58, 3, then the id (16 bits).
std::string FlashRemovalPayload(uint16_t id);
