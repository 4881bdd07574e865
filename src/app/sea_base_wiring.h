#pragma once
// The sea base: the sea-base messages' windows (editor, depot, holy beast), the list window's beast and
// reward entries, the rank view's feeding figures, the ship manager's siege flags, and the editing
// scene's input and drawing (scene kind 12).
#include <cstdint>

namespace platform {
class Surface;
}

void WireSeaBase(), UnwireSeaBase();  // sea_base_wiring.cpp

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
