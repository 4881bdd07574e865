#pragma once
// Corpses and ground items in the depth-sorted draw list: which of them a frame shows, and how each is
// drawn into the scene picture. Entries carry the object's slot, looked up again when drawn, so that a
// list changed between the frame's passes never leaves an entry pointing at a freed record.
#include <cstdint>

#include "world/map_drawlist.h"

class Tzor_BodyManager;
class Tzor_GdItemManager;
class Tzor_PlainPic;
namespace platform {
class Surface;
}

// The corpse picture's frames (the shared "bone" pictures, full and three-quarter) and its ground icon.
inline constexpr int32_t BodyFrameWidth = 160, BodyFrameHeight = 72;
inline constexpr int32_t BodySmallFrameWidth = 120, BodySmallFrameHeight = 54;
inline constexpr uint16_t BodyGroundItem = 40193;

// Corpses lying in the view's area of the scene kind.
void AddVisibleBodies(const Tzor_BodyManager& bodies, MapDrawList& list, uint8_t kind, int32_t viewX, int32_t viewY);
// Ground items lying (not being picked up) in the view's area.
void AddVisibleGroundItems(const Tzor_GdItemManager& items, MapDrawList& list, uint8_t kind, int32_t viewX,
                           int32_t viewY);
// The corpse's lower layer (its picture, frame by item number), drawn before the sorted pass.
void DrawBodyPicture(const Tzor_BodyManager& bodies, int32_t slot, uint8_t kind, int32_t viewX, int32_t viewY,
                     Tzor_PlainPic& target);
// The corpse's ground icon (sorted pass, or after every figure with corpses on top).
void DrawBodyIcon(Tzor_BodyManager& bodies, int32_t slot, uint8_t kind, int32_t viewX, int32_t viewY);
void DrawGroundItemEntry(Tzor_GdItemManager& items, int32_t slot, uint8_t kind, int32_t viewX,
                         int32_t viewY);
// With Ctrl held, the item's name beside it in red on white into the scene picture (not for the
// stand-in pictures of map 6461 indoors); the name's box takes the pointer like the picture does.
void DrawGroundItemName(Tzor_GdItemManager& items, int32_t slot, uint8_t kind, int32_t viewX, int32_t viewY,
                        Tzor_PlainPic& target);
// With Ctrl held, the overlay pass draws the item once more on the back surface, picture and name,
// so that it lies over the labels; it takes the pointer as in the scene picture.
void DrawGroundItemOverLabels(Tzor_GdItemManager& items, int32_t slot, uint8_t kind, int32_t viewX, int32_t viewY,
                              platform::Surface& back);
// The name of the ground item or corpse under the pointer, centred above it (green; a stall good red).
void DrawGroundHoverLabel(int32_t viewX, int32_t viewY, platform::Surface& back);
