#pragma once
// Where the world map window puts a place (map number, pixel x and y within that map): on the large world
// maps the position is scaled into the world picture from its region's origin; every other map (interiors,
// caves, villages) has a fixed point looked up by its hundred group and then by its exact number. The own
// marker, the server's marks and the searched player each keep their own copy of the point tables, which
// agree in most rows. A map that no rule covers has no point: its marker is not drawn.
#include <cstdint>
#include <optional>

#include "ui/uipaint.h"

namespace worldmap {

// Off screen: a marker placed here is drawn nowhere visible.
inline constexpr UiPoint HiddenPoint{-2000, -2000};

// The region origin of a large world map in map pixels; (0, 0) for any other map.
UiPoint RegionOrigin(int32_t map);
// (origin + p) x 0.0313, to the nearest integer (an exact half to the even one), less 6.
UiPoint ScaledPoint(int32_t map, int32_t x, int32_t y);

// The own marker: scene kind 0 is the world scene; `x`, `y` are the ridden vehicle's while riding.
std::optional<UiPoint> OwnMarkerPoint(uint8_t sceneKind, int32_t map, int32_t x, int32_t y);
// A server mark (message 149).
std::optional<UiPoint> ServerMarkPoint(int32_t map, int32_t x, int32_t y);
// The player found by a search.
std::optional<UiPoint> SearchedPlayerPoint(int32_t map, int32_t x, int32_t y);

// The page (column, row) the view follows for the own map; the page given is kept where no rule names
// one (and, for a rule naming only a column, its row).
struct Page {
    int32_t column = 0, row = 0;
    friend bool operator==(const Page&, const Page&) = default;
};
Page FollowPage(uint8_t sceneKind, int32_t map, Page current);

}  // namespace worldmap
