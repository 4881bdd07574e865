/*
 * Looks up the name, strength and figure of sea base facilities, draws them and writes the water
 * gates into the ship mask. SetKind fills a facility from one table keyed by wire kind, so kind
 * has to be set before the call. Later changes of strength go through FigureForStrength, whose
 * result becomes the picture that Draw shows. Gates are recognised by their exact map point, and
 * the gate functions keep no state of their own.
 */
#include "sea/sea_base_facility.h"

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "sea/ammunition_manager.h"
#include "sea/dask_boatmanager.h"
#include "sea/sea_effects.h"
#include "media/mainrole.h"
#include "media/zor_graph.h"
#include "net/msgsender.h"
#include "world/zor_scene.h"

namespace seabase {

// Counts signed crossings of the level y: +1 for an edge towards greater y, -1 for one towards
// smaller y, each only when the point lies on the matching side. The half-open tests (a.y <= y <
// b.y and the reverse) keep a corner shared by two edges from counting twice. Level edges and a
// cross product of 0 add nothing, and a count of 0 gives false.
bool InsidePolygon(const MapPoint* corners, size_t count, int64_t x, int64_t y) {
    int32_t winding = 0;
    for (size_t i = 0; i < count; ++i) {
        const MapPoint& a = corners[i];
        const MapPoint& b = corners[(i + 1) % count];
        const int64_t cross = (int64_t{b.x} - a.x) * (y - a.y) - (x - a.x) * (int64_t{b.y} - a.y);
        if (a.y <= y) {
            if (b.y > y && cross > 0) ++winding;
        } else if (b.y <= y && cross < 0) {
            --winding;
        }
    }
    return winding != 0;
}

int32_t GateAreaAt(int32_t x, int32_t y) {
    if (InsidePolygon(GateCorners1, x, y)) return 1;
    if (InsidePolygon(GateCorners2, x, y)) return 2;
    return 0;
}

int32_t GateAt(int32_t x, int32_t y) {
    if (x == GatePlace1.x && y == GatePlace1.y) return 1;
    if (x == GatePlace2.x && y == GatePlace2.y) return 2;
    return 0;
}

int32_t GateOfX(int32_t x) { return x == GatePlace1.x ? 1 : (x == GatePlace2.x ? 2 : 0); }

// States 0 and 1 have their own masks; every other value, negative ones included, gives the third.
// The masks are static, so the returned reference stays valid.
const GateMask& GateFootprint(int32_t state) {
    static constexpr GateMask Ruined{"............", ".X..........", "XXX.........", "XXX.........",
                                     "XXX.........", ".XX.........", "............", ".........XXX",
                                     ".........XXX", ".........XXX", "............"};
    static constexpr GateMask Closed{"XX..........", "XXXX........", "XXXX........", "XXXXX.......",
                                     "XXXXXXX.....", "..XXXXXXXXX.", "....XXXXXXXX", "......XXXXXX",
                                     ".......XXXXX", ".........XXX", "............"};
    static constexpr GateMask Defended{"XXX.........", "XXXXX.......", "XXXXX.......", "XXXXX.......",
                                       "XXXXX.....XX", ".XXX......XX", "..........XX", ".........XXX",
                                       ".........XXX", ".........XXX", "............"};
    return state == 0 ? Ruined : (state == 1 ? Closed : Defended);
}

// The two blocks overlap in column 105, rows 117 to 119. All three masks are clear there for
// either gate, so writing one gate never changes a cell the other has blocked; a changed mask or
// origin has to keep this.
MapPoint GateBlockOrigin(int32_t gate) { return gate == 1 ? MapPoint{105, 109} : MapPoint{94, 117}; }

void WriteGateFootprint(std::vector<uint8_t>& shipMask, int32_t state, int32_t x, int32_t y) {
    // Only the two gates own a block: a gate anywhere else must not open or close gate 2's passage.
    const int32_t gate = GateAt(x, y);
    if (gate == 0) return;
    constexpr int32_t MaskColumns = 640, MaskRows = 480;
    const MapPoint origin = GateBlockOrigin(gate);
    const GateMask& mask = GateFootprint(state);
    for (int32_t r = 0; r < GateRows; ++r)
        for (int32_t c = 0; c < GateColumns; ++c) {
            const int32_t column = origin.x + c, row = origin.y + r;
            if (column < 0 || row < 0 || column >= MaskColumns || row >= MaskRows) continue;
            // The bytes of one 8-column strip lie together, row after row. Gate 1's first cell,
            // column 105 and row 109, is at 13 * 480 + 109 = 6349, bit 105 % 8 = 1.
            const size_t at = static_cast<size_t>(column / 8) * MaskRows + static_cast<size_t>(row);
            if (at >= shipMask.size()) continue;
            const uint8_t bit = static_cast<uint8_t>(1u << (column % 8));
            // Clear cells are written too, so that cells blocked by an earlier state open again.
            if (mask[static_cast<size_t>(r)][c] == 'X') shipMask[at] |= bit;
            else shipMask[at] &= static_cast<uint8_t>(~bit);
        }
}

namespace {

struct SbKindRow {
    uint8_t kind;
    std::string name;
    int32_t fullStrength;
    int32_t figure;
};
// The bunker is named as the editor and the depot name it.
const std::array<SbKindRow, 6>& SbKindRows() {
    static const std::array<SbKindRow, 6> rows{{{Flag, "总坛标志"_gbk, 50000, 0},
                                                 {WaterGate, "水闸门"_gbk, 10000, 41195},
                                                 {Bunker, "炮塔碉堡"_gbk, 5000, 41201},
                                                 {Battery, "炮台"_gbk, 2000, 41200},
                                                 {BigMine, "大水雷"_gbk, 0, 41193},
                                                 {SmallMine, "小水雷"_gbk, 0, 41194}}};
    return rows;
}

// Points into the static table, so the result stays valid; null for a kind without a row, which
// the callers turn into an empty name or 0.
const SbKindRow* SbFindKind(uint8_t kind) {
    for (const SbKindRow& r : SbKindRows())
        if (r.kind == kind) return &r;
    return nullptr;
}

}  // namespace

std::string FacilityName(uint8_t kind) {
    const SbKindRow* r = SbFindKind(kind);
    return r ? r->name : std::string();
}
int32_t FacilityFullStrength(uint8_t kind) {
    const SbKindRow* r = SbFindKind(kind);
    return r ? r->fullStrength : 0;
}
int32_t FacilityFullFigure(uint8_t kind) {
    const SbKindRow* r = SbFindKind(kind);
    return r ? r->figure : 0;
}
bool ShowsStrength(uint8_t kind) { return kind == WaterGate || kind == Bunker || kind == Battery; }

// A gate gives 41195 from 7000 up, 41197 from 1 to 6999 and 41199 at 0 or less; a bunker changes
// at 4000 and 0 in the same way. SetStrength passes the present picture as current, so a battery's
// picture that became 0 stays 0 at a later positive strength until it is set anew, as SetKind
// does.
int32_t FigureForStrength(uint8_t kind, int32_t strength, int32_t current) {
    switch (kind) {
        case WaterGate: return strength >= 7000 ? 41195 : (strength <= 0 ? 41199 : 41197);
        case Bunker: return strength >= 4000 ? 41201 : (strength <= 0 ? 41203 : 41202);
        case Battery: return strength <= 0 ? 0 : current;
        case BigMine: case SmallMine: return strength == 0 ? 0 : current;
        default: return current;
    }
}

bool IsMineFigure(int32_t figure) { return figure >= 41192 && figure <= 41194; }

}  // namespace seabase

// Defined here because the unique_ptr members point to types the header only declares, and
// deleting them needs the full types.
Tmirv_SeaZoneEqu::Tmirv_SeaZoneEqu() = default;
Tmirv_SeaZoneEqu::~Tmirv_SeaZoneEqu() = default;

void Tmirv_SeaZoneEqu::SetKind() {
    const auto k = static_cast<uint8_t>(kind);
    name = seabase::FacilityName(k);
    maxStrength = seabase::FacilityFullStrength(k);
    picture = seabase::FacilityFullFigure(k);
    if (seabase::ShowsStrength(k) && !hitNumbers) hitNumbers = std::make_unique<TWemo_HitNumJump>();
}

void Tmirv_SeaZoneEqu::Animate(uint32_t now) {
    // Unsigned subtraction keeps the interval right when the tick counter wraps. A long gap still
    // moves the animation by one frame only.
    if (now - frameTime <= static_cast<uint32_t>(FrameInterval)) return;
    frame = frame >= 7 ? 0 : static_cast<uint8_t>(frame + 1);
    frameTime = now;
}

void Tmirv_SeaZoneEqu::Draw(int32_t viewX, int32_t viewY, uint8_t ownSide) {
    const auto* scene = find<Tzor_SceneCtrl>();
    if ((scene && scene->sceneKind != 0) || kind == seabase::Flag) return;
    const bool mine = seabase::IsMineFigure(picture);
    if (picture != 0 && !(mine && ownSide == 2))
        if (auto* composer = find<Tmainrole>()) {
            FigureDrawing f;
            f.x = x - viewX;
            f.y = y - viewY;
            f.tint = mine ? 1 : 3;
            f.frame = frame;
            f.figure = picture;
            f.drawShadow = false;
            composer->DrawFigure(f, SceneFramePic, this);
        }
    if (hitNumbers && !hitNumbers->Done) hitNumbers->Draw(viewX, viewY);
}

void Tmirv_SeaZoneEqu::DrawFires(int32_t viewX, int32_t viewY) {
    for (auto& fire : fires) {
        if (!fire) continue;
        fire->DrawToScene(viewX, viewY);
        // Tested after the draw call because that call also steps the fire; the emptied slot is
        // skipped from then on.
        if (fire->Finished) fire.reset();
    }
}

void Tmirv_SeaZoneEqu::DrawShots(platform::Surface& back, int32_t viewX, int32_t viewY) {
    if (!guns) return;
    guns->DrawShots(back, viewX, viewY);
    guns->DrawFiresIfAny(back, viewX, viewY);
}

// The bunker is noted on the ship only after the request is sent, so an early return leaves the
// ship unchanged. insideBunker is not set here.
void Tmirv_SeaZoneEqu::Click() {
    auto* boats = find<TDask_BoatManager>();
    if (!boats || kind != seabase::Bunker) return;
    const int32_t own = TDask_BoatManager::OwnId();
    TDask_Boat* ship = boats->FindBoat(own);
    if (!ship || ship->hull == 0 || ship->type == 8 || ship->side >= 2 || ship->insideBunker) return;
    auto* sender = find<Tzor_MsgSender>();
    if (!sender) return;
    std::string payload;
    bytes::PutI32(payload, own);
    bytes::PutU16(payload, static_cast<uint16_t>(number));
    sender->SendServiceRequest67(payload);
    ship->bunker = number;
}
