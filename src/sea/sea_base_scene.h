#pragma once
// The sea base as the stage meets it: the editing scene's input and drawing (scene kind 12), a press on
// a bunker of the siege map, and the end of what the sea-base messages left with the game session.
#include <cstdint>

// The game session ends: the editing run and the sea base's state go with it.
void EndSeaBaseSession();

// Scene kind 12: true when the editor took the press (the map under the windows).
bool SeaBaseEditorMouseDown(int32_t kind, uint8_t button, int32_t x, int32_t y);
void SeaBaseEditorMouseUp(int32_t kind);
void SeaBaseEditorMouseMove(int32_t kind, int32_t x, int32_t y);
// The arrow keys scroll the editor's view; true when taken.
bool SeaBaseEditorKey(int32_t kind, uint16_t key);
// The editor's elements and the figure under the pointer over the map; the editing ends when the sea
// headquarters' battle has stopped it.
void DrawSeaBaseEditor();
// A left press on the siege map: the bunker under the pointer is asked for; true when one was there.
bool SeaBaseFacilityClick(int32_t mapX, int32_t mapY);
