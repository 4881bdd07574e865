#pragma once
// Small helpers the character unit shares with its neighbours: direction codes, the ring of points
// around a character, free spots next to it, the city group of the scene, the pet's mood and
// little-endian byte strings (the bag-page sorting of item kinds comes with player/bag_kinds.h).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/hook.h"
#include "player/bag_kinds.h"
#include "world/chat_text.h"

// 0 north, 1 north-west, 2 west, 3 south-west, 4 south, 5 south-east, 6 east, 7 north-east.
uint8_t DirectionSector(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
uint8_t DirectionBetween(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

struct RingPoints {
    std::array<int32_t, 8> x{}, y{};
};
// The eight points of an ellipse of half-width radius and half-height radius / 2, in direction order.
RingPoints RingPointsOnEllipse(int32_t x, int32_t y, int32_t radius);
// The first ring point, in the facing's order, that the scene lets a follower stand on. Only world maps
// and interiors have such points; false elsewhere and for a facing outside 0..7 (outputs unchanged).
bool FindFreeSpotAround(int32_t x, int32_t y, int32_t radius, int32_t facing, int32_t& freeX, int32_t& freeY);

int32_t GetSceneCityGroup();
int32_t CityGroupOfMap(int32_t map);

uint8_t PetMoodFromValue(uint8_t value);
bool IsPetSick(uint8_t health);

// A chat text with each item link (a zero byte and the 5-byte descriptor) turned into "【name】"; with
// onlyKnown, links the message window does not hold for the message being shown vanish. A link cut
// short at the end stays as it stands.
std::string ResolveItemLinks(std::string_view text, bool onlyKnown);
// What the link walk asks of the message window above: whether it holds a link for the message being
// shown, and an item's name. app/ wires both.
struct ItemLinkHooks {
    Hook<bool(const chattext::Descriptor&)> known{"ItemLinkHooks.known"};
    Hook<std::string(uint16_t item)> nameOf{"ItemLinkHooks.nameOf"};
};
ItemLinkHooks& TheItemLinkHooks();
