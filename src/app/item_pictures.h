#pragma once
// The pictures of items and corpses the game stage draws: item icons and ground pictures (bags, the
// ground, the pointer's carried item), the shared icon cell the pointer shows, and the corpse and mask
// pictures. Made when the game stage starts (or its surfaces come back), freed when they go.
#include <cstdint>

void MakeItemPictures(int32_t videoTier);
void FreeItemPictures();
