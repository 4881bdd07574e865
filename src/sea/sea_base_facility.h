#pragma once
// The defence facilities of an organisation's sea headquarters on the siege map 9857 (water gates,
// bunkers, batteries, mines and the headquarters' own flag), the headquarters' marked area and the two
// water gates: their areas and their footprints in the map's ship mask. The ship manager keeps up to
// 1,000 facilities; the siege messages move, fire and damage them.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TDask_AmmuManager;
namespace platform {
class Surface;
}
class TDask_AmmuFire;
class TWemo_HitNumJump;

namespace seabase {

constexpr int32_t SiegeMap = 9857;
constexpr int32_t FacilityCapacity = 1000;
constexpr int32_t HeadquartersGun = 10000;  // the shooter number of the headquarters' own gun
constexpr int32_t HeadquartersGunX = 7368, HeadquartersGunY = 3912;

// Wire kinds of the facility record.
enum FacilityKind : uint8_t { Flag = 10, WaterGate = 20, Bunker = 30, Battery = 40, BigMine = 50, SmallMine = 60 };

struct MapPoint {
    int32_t x = 0, y = 0;
};

// The two water gates: where they stand and the corners of their areas.
constexpr MapPoint GatePlace1{5344, 5584}, GatePlace2{4816, 5966};
constexpr std::array<MapPoint, 5> GateCorners1{{{5008, 5216}, {5648, 5552}, {5648, 5712}, {5520, 5760}, {5008, 5472}}};
constexpr std::array<MapPoint, 5> GateCorners2{{{4480, 5584}, {5120, 5920}, {5120, 6096}, {4992, 6144}, {4480, 5856}}};
// The headquarters' marked area.
constexpr std::array<MapPoint, 6> MarkCorners{{{7344, 3600}, {7824, 3840}, {7824, 4032}, {7392, 4272}, {6912, 3984}, {6912, 3792}}};

// The point lies inside the closed polygon by the nonzero winding rule.
bool InsidePolygon(const MapPoint* corners, size_t count, int64_t x, int64_t y);
template <size_t N> bool InsidePolygon(const std::array<MapPoint, N>& corners, int64_t x, int64_t y) {
    return InsidePolygon(corners.data(), N, x, y);
}
// Gate 1 or 2 inside whose area the point lies (gate 1 first), 0 for none.
int32_t GateAreaAt(int32_t x, int32_t y);

// The gate standing exactly at (x, y): 1, 2, or 0 for any other point.
int32_t GateAt(int32_t x, int32_t y);
// The gate of a facility list record, by its x alone (5344 or 4816): 1, 2 or 0.
int32_t GateOfX(int32_t x);

// Footprint of a gate in the ship mask: 12 columns x 11 rows of 48-px cells.
constexpr int32_t GateColumns = 12, GateRows = 11;
using GateMask = std::array<const char*, GateRows>;
// State 0 (ruined, passage open), 1 and 2; 'X' marks a blocked cell.
const GateMask& GateFootprint(int32_t state);
// Cell (column, row) where the block of gate 1 or 2 starts.
MapPoint GateBlockOrigin(int32_t gate);
// Writes the gate's block of the ship mask (80 x 480 bytes, bit column mod 8 of byte [column div 8][row]):
// all 132 cells cleared, then those of the state set. A point that is neither gate changes nothing; cells
// outside the mask (or beyond its size) are skipped.
void WriteGateFootprint(std::vector<uint8_t>& shipMask, int32_t state, int32_t x, int32_t y);

// The facility's name, full strength and figure at full strength; kinds not in the table give "", 0, 0.
std::string FacilityName(uint8_t kind);
int32_t FacilityFullStrength(uint8_t kind);
int32_t FacilityFullFigure(uint8_t kind);
// Kinds that show their strength as a jumping number (gates, bunkers, batteries).
bool ShowsStrength(uint8_t kind);
// The figure of a facility of that kind at that strength; kinds without a rule keep the current figure.
int32_t FigureForStrength(uint8_t kind, int32_t strength, int32_t current);
// Mines (figures 41192..41194) are drawn with effect 1 and never for side 2.
bool IsMineFigure(int32_t figure);

}  // namespace seabase

// One facility of the sea base on the siege map.
class Tmirv_SeaZoneEqu {
public:
    static constexpr int32_t FrameInterval = 250;
    Tmirv_SeaZoneEqu();
    ~Tmirv_SeaZoneEqu();
    Tmirv_SeaZoneEqu(const Tmirv_SeaZoneEqu&) = delete;
    Tmirv_SeaZoneEqu& operator=(const Tmirv_SeaZoneEqu&) = delete;

    // Name, full strength, figure and (for gates, bunkers and batteries) the jumping strength display.
    void SetKind();
    void SetStrength(int32_t value) {
        strength = value;
        picture = seabase::FigureForStrength(static_cast<uint8_t>(kind), value, picture);
    }
    void MakeGateArea(int32_t gate) { gateArea = gate == 1 || gate == 2 ? gate : 0; }
    // Frame + 1 (0 after 7) once more than 250 ms passed.
    void Animate(uint32_t now);
    // The figure at its place less the view, then the strength display while it jumps.
    void Draw(int32_t viewX, int32_t viewY, uint8_t ownSide);
    // The own ship asks to enter this bunker ([158][67]) when it may.
    void Click();
    // The fires of slots 0 and 1 step and draw into the scene; finished ones go.
    void DrawFires(int32_t viewX, int32_t viewY);
    // The battery's shells and their fires over the lit scene.
    void DrawShots(platform::Surface& back, int32_t viewX, int32_t viewY);

    int16_t number = 0;  // 1-based place in the list
    std::string name;
    int32_t picture = 0;  // figure (0: nothing drawn)
    int32_t maxStrength = 0;
    std::unique_ptr<TDask_AmmuManager> guns;
    std::array<std::unique_ptr<TDask_AmmuFire>, 2> fires;
    uint8_t frame = 0;
    uint32_t frameTime = 0;
    int32_t gateArea = 0;  // 1 or 2 for the two known gates
    int32_t kind = 0;
    uint16_t x = 0, y = 0;
    int32_t strength = 0;
    int16_t aimX = 0, aimY = 0;
    std::unique_ptr<TWemo_HitNumJump> hitNumbers;
    bool active = false;
};

// The marked area of the headquarters (the ships' contact test and movement read it).
struct Tmirv_SeaZoneMark {
    bool Contains(int32_t px, int32_t py) const { return seabase::InsidePolygon(seabase::MarkCorners, px, py); }
};
