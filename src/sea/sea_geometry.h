#pragma once
// The sea's shared arithmetic: little-endian fields of the ship messages, the fixed view projection of
// the sea scene, the eight-direction sector and heading of a vector, the Chinese numerals, the harbour
// rectangles and the names of the sea zones. Pure functions: no state, no globals.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace sea {

// Sea maps are 9800..9899 and 12,800 x 9,600 pixels; a clamp replaces a value beyond the map by a
// point 50 px inside the edge.
constexpr int32_t MapWidth = 12800, MapHeight = 9600;
constexpr bool IsSeaMap(int32_t map) { return map >= 9800 && map <= 9899; }
constexpr bool IsPortMap(int32_t map) { return map >= 9853 && map <= 9856; }
constexpr int32_t ClampSeaX(int32_t x) { return x < 0 ? 0 : (x > MapWidth - 1 ? MapWidth - 50 : x); }
constexpr int32_t ClampSeaY(int32_t y) { return y < 0 ? 0 : (y > MapHeight - 1 ? MapHeight - 50 : y); }
// NPC ships have ids above this bound; the last decimal digit is their type.
constexpr int32_t NpcIdBound = 100000000;
constexpr bool IsNpcShipId(int32_t id) { return id > NpcIdBound; }

// Fields, low byte first (messages are read with the checked byte cursor).
std::string PackWordLE(uint16_t v);
std::string PackIntLE(int32_t v);

struct Vec3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vec3&) const = default;
};
// The sea view: a rotation of 60 degrees about the x axis (screen y = 0.5 ground y + 0.866 height).
using Matrix3 = std::array<std::array<float, 3>, 3>;
constexpr Matrix3 SeaView{{{1.0f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.866f}, {0.0f, -0.866f, 0.5f}}};
Vec3 ProjectIsometric(const Vec3& v);
// The ground point (height 0) seen at a screen point: (x, 2y, 0) for this view.
Vec3 UnprojectIsometric(float x, float y);

// The sector of the vector from (x0, y0) to (x1, y1) on screen (y down): 0 up, 1 up-left, 2 left,
// 3 down-left, 4 down, 5 down-right, 6 right, 7 up-right; a zero vector gives 4.
uint8_t Direction8(int32_t x0, int32_t y0, int32_t x1, int32_t y1);

// The heading in whole degrees clockwise from up of the same vector, the direction being its sector.
// A target straight above gives 0, straight below 180; one flatter than the tangent table reaches
// (more than 655 times as far across as down) gives 90 or 270 by its side.
uint16_t HeadingTo(uint8_t direction, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// Entry k of the heading's tangent table: round(100 tan k degrees) for 1..89, 65,535 for 90, 0 for 0.
uint16_t TangentEntry(int32_t k);

// Entry i = -sin(i degrees), i = 0..360.
const std::array<double, 361>& NegSineTable();

// "一".."十" (GBK) for 1..10.
const std::array<std::string, 10>& ChineseNumerals();

// The point lies inside the harbour rectangle of the sea map; false on a map without one.
bool IsInHarbour(int32_t map, int32_t x, int32_t y);
// The name of the sea zone or port of the map (GBK), empty for any other map.
std::string SeaZoneName(int32_t map);

// The side of (x, y) against the line from (x1, y1) to (x2, y2): 1 or -1 by the sign of the cross
// product, 7 on the line. Worked in 64 bits: any 32-bit inputs give the true side.
int32_t SideOfGuideLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x, int32_t y);

// The siege map's gate zone that holds the point (nonzero winding): 1, 2, or 0 for neither. Zone 1 is
// tested first.
int32_t GateZoneAt(int32_t x, int32_t y);

}  // namespace sea
