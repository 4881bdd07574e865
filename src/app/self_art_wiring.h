#pragma once
// The self-created-art windows, the light designer and preview, and the teaching windows, wired into
// the handlers, the command panel, the pointer, the role and the scene controller.
#include <cstdint>

class Tzor_Cursor;

void WireSelfArt();
void UnwireSelfArt();
// The pointer's slot: a right press abandons the partner pick and the invitation is asked again.
void WireSelfArtCursorHooks(Tzor_Cursor& cursor);

// The scene kinds of the designer (11) and the preview (10): drawing, and the pointer when no window
// takes it. The presses answer true when the scene took them.
void SelfArtSceneDraw(uint8_t kind);
void SelfArtSceneUpdate(uint8_t kind);
bool SelfArtSceneMouseDown(int32_t kind, uint8_t button, int32_t x, int32_t y);
void SelfArtSceneMouseUp(int32_t kind, uint8_t button, int32_t x, int32_t y);
void SelfArtSceneMouseMove(int32_t kind, int32_t x, int32_t y);
// The class of weapon the art being created is fought with (18: none needed).
int32_t SelfArtWeaponNature();
