#pragma once
// The pictures of items and corpses the game stage draws: item icons and ground pictures (bags, the
// ground, the pointer's carried item), the shared icon cell the pointer shows, and the corpse and mask
// pictures. Made when the game stage starts (or its surfaces come back), freed when they go.
#include <cstdint>

namespace platform {
class Surface;
}

void MakeItemPictures(int32_t videoTier);
void FreeItemPictures();
// Once per frame, over the windows: the item or corpse the pointer carries off the map, its icon centred
// on the pointer (the map no longer draws it where it lay). An item dragged out of a window is drawn by the
// window manager instead.
void DrawCarriedItem(platform::Surface& back);
