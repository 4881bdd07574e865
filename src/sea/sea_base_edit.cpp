/*
 * Keeps an editable copy of the sea base's facility layout: a list of elements and a grid of
 * 16-pixel cells marking what their footprints occupy. A received list fills both, mouse input
 * places or demolishes elements, and a commit writes the list back in the same record format. The
 * placement test compares a kind's cell mask with occupied cells and with remembered terrain
 * answers, and leaves the tested spot in the object for the placing step. Demolishing relies on
 * the hover index found while the cursor is drawn. List and grid must change together.
 */
#include "sea/sea_base_edit.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>

#include "base/bytes.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/random.h"
#include "sea/sea_base.h"
#include "sea/sea_base_facility.h"
#include "media/mainrole.h"
#include "media/zor_graph.h"
#include "net/msgsender.h"
#include "platform/written_rows.h"
#include "world/vosk_draw.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

struct SeKindRow {
    uint8_t wire;
    int32_t full;
    uint16_t figure;
    int32_t rows, columns;
    // Chooses which terrain refuses the kind and which text the player sees: refusal 2 when true,
    // 3 when false.
    bool sea;
    // Distances from the position, floored to 16 pixels, to the footprint's edges. dl + dr must be
    // 16 times columns and dt + db 16 times rows, since the mask is laid from the top left corner:
    // for kind 6, 288 + 288 = 36 * 16 and 320 + 208 = 33 * 16.
    int32_t dl, dt, dr, db;
};

// Editor kinds 1..6 (index 0 unused).
constexpr std::array<SeKindRow, 7> SeKinds{{{0, 0, 0, 0, 0, false, 0, 0, 0, 0},
                                            {0, 100, 41192, 6, 3, true, 16, 80, 32, 16},
                                            {50, 100, 41193, 3, 3, true, 16, 32, 32, 16},
                                            {60, 100, 41194, 3, 3, true, 16, 16, 32, 32},
                                            {30, 5000, 41201, 18, 18, false, 144, 192, 144, 96},
                                            {40, 2000, 41200, 15, 9, false, 64, 208, 80, 32},
                                            {20, 10000, 41195, 33, 36, true, 288, 320, 288, 208}}};

// Null outside 1 to 6, which is how the lookups by kind below come to answer 0 or an empty
// rectangle for kind 0.
const SeKindRow* SeKind(int32_t kind) { return kind >= 1 && kind <= 6 ? &SeKinds[static_cast<size_t>(kind)] : nullptr; }

struct SeSpan {
    int32_t row, first, last;
};

// Occupied cells of each kind's mask, one bit per column.
const std::array<std::vector<uint64_t>, 7>& SeMasks() {
    // Built once, on first use. Rows without a span stay 0 and take part in no test: kind 1 is six
    // rows high but occupies cells only in its top two. A row is one 64-bit word, so a kind can't
    // have more than 64 columns.
    static const std::array<std::vector<uint64_t>, 7> masks = [] {
        std::array<std::vector<uint64_t>, 7> m;
        auto fill = [&](int32_t kind, std::initializer_list<SeSpan> spans) {
            m[static_cast<size_t>(kind)].assign(static_cast<size_t>(SeKinds[static_cast<size_t>(kind)].rows), 0);
            // Both ends of a span are included, and several spans of one row are joined: {10, 1,
            // 7} sets bits 1 to 7, which is 0xFE.
            for (const SeSpan& s : spans)
                for (int32_t c = s.first; c <= s.last; ++c) m[static_cast<size_t>(kind)][static_cast<size_t>(s.row)] |= uint64_t{1} << c;
        };
        fill(1, {{0, 0, 2}, {1, 0, 2}});
        fill(2, {{0, 0, 2}, {1, 0, 2}, {2, 0, 2}});
        fill(3, {{0, 0, 2}, {1, 0, 2}, {2, 0, 2}});
        fill(4, {{7, 2, 15}, {8, 2, 15}, {9, 2, 15}, {10, 1, 16}, {11, 1, 16}, {12, 1, 16}, {13, 1, 15}, {14, 4, 15},
                 {15, 4, 14}, {16, 5, 12}, {17, 11, 12}});
        fill(5, {{10, 1, 7}, {11, 0, 8}, {12, 0, 8}, {13, 0, 8}, {14, 1, 7}});
        fill(6, {{2, 16, 17},  {3, 14, 17},  {4, 13, 17},  {5, 4, 6},    {5, 11, 17},  {6, 3, 17},   {7, 2, 17},
                 {8, 0, 17},   {9, 0, 17},   {10, 0, 17},  {11, 0, 18},  {11, 33, 35}, {12, 0, 20},  {12, 32, 35},
                 {13, 0, 22},  {13, 30, 35}, {14, 0, 23},  {14, 28, 35}, {15, 2, 25},  {15, 27, 35}, {16, 3, 35},
                 {17, 5, 35},  {18, 7, 35},  {19, 11, 35}, {20, 12, 35}, {21, 14, 35}, {22, 16, 35}, {23, 18, 35},
                 {24, 19, 35}, {25, 21, 35}, {26, 23, 35}, {27, 25, 35}, {28, 25, 35}, {29, 26, 35}, {30, 28, 35},
                 {31, 30, 35}, {32, 31, 35}});
        return m;
    }();
    return masks;
}

// Plain division rounds towards zero and would misplace footprints that reach left of or above the
// map. Here 31 gives 16, -1 gives -16 and -16 stays -16.
int32_t SeFloor16(int32_t v) { return v >= 0 ? v / 16 * 16 : -((-v + 15) / 16 * 16); }
int32_t SeFloorDiv16(int32_t v) { return v >= 0 ? v / 16 : -((-v + 15) / 16); }

// Figure 0 draws nothing, so an element of an unknown wire kind stays in the list without being
// seen.
void SeDrawFigure(int32_t figure, int32_t x, int32_t y, int32_t effect) {
    auto* composer = find<Tmainrole>();
    if (!composer || figure == 0) return;
    FigureDrawing f;
    f.x = x;
    f.y = y;
    f.tint = effect;
    f.figure = figure;
    f.drawShadow = false;
    composer->DrawFigure(f, SceneFramePic, nullptr);
}

}  // namespace

TWemo_SeaZoneEdit::TWemo_SeaZoneEdit()
    : Cells(static_cast<size_t>(GridRows) * RowWords), KnownWords(static_cast<size_t>(GridRows), 0) {
    // The terrain is looked up at each question, not captured. Without one both tests answer true,
    // which refuses sea kinds and land kinds alike.
    shipBlockedAt = [](int32_t x, int32_t y) {
        const auto* terrain = find<TVosk_Draw>();
        return !terrain || terrain->IsSeaAt(x, y);
    };
    cellBlocked = [](int32_t column, int32_t row) {
        const auto* terrain = find<TVosk_Draw>();
        return !terrain || terrain->IsCellBlocked(column, row);
    };
}

// An existing editor is returned as it is, with its elements and cells, not reset.
TWemo_SeaZoneEdit& TWemo_SeaZoneEdit::Ensure() {
    if (auto* e = find<TWemo_SeaZoneEdit>()) return *e;
    return make<TWemo_SeaZoneEdit>();
}

TWemo_SeaZoneEdit* TWemo_SeaZoneEdit::Find() { return find<TWemo_SeaZoneEdit>(); }

uint16_t TWemo_SeaZoneEdit::KindFigure(int32_t kind) {
    const SeKindRow* r = SeKind(kind);
    return r ? r->figure : 0;
}
uint8_t TWemo_SeaZoneEdit::WireKindOf(int32_t kind) {
    const SeKindRow* r = SeKind(kind);
    return r ? r->wire : 0;
}
int32_t TWemo_SeaZoneEdit::FullStrength(int32_t kind) {
    const SeKindRow* r = SeKind(kind);
    return r ? r->full : 0;
}

// Reverses WireKindOf for kinds 2 to 6. Kind 1 has wire kind 0, which comes back as 0 and not as
// 1.
uint8_t TWemo_SeaZoneEdit::EditorKindOf(uint8_t wireKind) {
    switch (wireKind) {
        case 20: return 6;
        case 30: return 4;
        case 40: return 5;
        case 50: return 2;
        case 60: return 3;
        default: return 0;
    }
}

// For wire kinds 20 and 30 the figure changes at half and at a tenth of the full strength, and the
// limit itself belongs to the weaker figure: a 20 with 5,000 shows 41197 and with 1,000 shows
// 41199.
uint16_t TWemo_SeaZoneEdit::FigureForStrength(uint8_t wireKind, int32_t strength) {
    switch (wireKind) {
        case 20: return strength > 5000 ? 41195 : (strength <= 1000 ? 41199 : 41197);
        case 30: return strength > 2500 ? 41201 : (strength <= 500 ? 41203 : 41202);
        case 40: return 41200;
        case 50: return 41193;
        case 60: return 41194;
        default: return 0;
    }
}

std::pair<int32_t, int32_t> TWemo_SeaZoneEdit::FootprintSize(int32_t kind) {
    const SeKindRow* r = SeKind(kind);
    return r ? std::pair{r->rows, r->columns} : std::pair{0, 0};
}

bool TWemo_SeaZoneEdit::FootprintMask(int32_t kind, int32_t row, int32_t column) {
    const SeKindRow* r = SeKind(kind);
    if (!r || row < 0 || row >= r->rows || column < 0 || column >= r->columns) return false;
    return (SeMasks()[static_cast<size_t>(kind)][static_cast<size_t>(row)] >> column) & 1u;
}

// The position is floored first, so all positions within one cell share a footprint. Kind 5 at
// (1000, 1000) floors to (992, 992) and gives left 928, top 784, right 1072, bottom 1024.
SeaEditRect TWemo_SeaZoneEdit::FootprintRect(int32_t kind, int32_t x, int32_t y) {
    const SeKindRow* r = SeKind(kind);
    if (!r) return {};
    const int32_t fx = SeFloor16(x), fy = SeFloor16(y);
    return {fx - r->dl, fy - r->dt, fx + r->dr, fy + r->db};
}

// The device line has its own order, different from the editor kinds; kind 1 has none and gives
// -1.
int32_t TWemo_SeaZoneEdit::DeviceLineOf(int32_t kind) {
    switch (kind) {
        case 4: return 0;
        case 5: return 1;
        case 6: return 2;
        case 2: return 3;
        case 3: return 4;
        default: return -1;
    }
}

// Asked when the player clicks to place, not while the cursor figure is drawn and not for gates
// placed through PlaceGate. The limits are uneven: x 11280 and y 7200 are still open ground, x
// 11281 and y 7201 are not.
bool TWemo_SeaZoneEdit::InSafeArea(int32_t mapX, int32_t mapY) {
    if (mapX < 400 || mapX > 11280 || mapY < 200 || mapY >= 7201) return true;
    if (mapX >= 6200 && mapX < 6400 && mapY >= 4400 && mapY < 4600) return true;
    if (mapX >= 7300 && mapX < 7400 && mapY >= 4400 && mapY < 4500) return true;
    return seabase::GateAreaAt(mapX, mapY) != 0;
}

// Cells outside the grid are dropped silently, so a footprint may hang over the edge. Only the
// taken bit changes; the remembered terrain answers in the same entry stay valid.
void TWemo_SeaZoneEdit::SetCell(int32_t column, int32_t row, uint8_t value) {
    if (column < 0 || row < 0 || column >= GridColumns || row >= GridRows) return;
    uint64_t& taken = Cells[static_cast<size_t>(row) * RowWords + static_cast<size_t>(column >> 6)].taken;
    const uint64_t bit = uint64_t{1} << (column & 63);
    taken = value != 0 ? taken | bit : taken & ~bit;
}

void TWemo_SeaZoneEdit::MarkCells(int32_t kind, const SeaEditRect& r, uint8_t value) {
    const auto [rows, columns] = FootprintSize(kind);
    const int32_t ox = SeFloorDiv16(r.left), oy = SeFloorDiv16(r.top);
    for (int32_t i = 0; i < rows; ++i)
        for (int32_t j = 0; j < columns; ++j)
            if (FootprintMask(kind, i, j)) SetCell(ox + j, oy + i, value);
}

// Appends to the list and marks the cells without clearing either first. Loading stops at Capacity
// or at a record shorter than 9 bytes, and the elements read before that stay. A record of unknown
// kind marks no cells but is kept, so a later layout request sends it back unchanged.
void TWemo_SeaZoneEdit::LoadFromList(std::string_view list) {
    bytes::Cursor c(list);
    const uint16_t count = c.U16();
    for (uint16_t i = 0; i < count && !c.Overrun() && ElementCount() < Capacity; ++i) {
        if (c.Remaining() < 9) {
            LogError("sea-base editor: facility list cut short after " + std::to_string(i) + " records");
            break;
        }
        TWemo_SZ_Element e;
        e.WireKind = c.U8();
        e.ElementX = c.U16();
        e.ElementY = c.U16();
        e.ElementStrength = c.I32();
        e.EditorKind = EditorKindOf(e.WireKind);
        e.ElementFigure = FigureForStrength(e.WireKind, e.ElementStrength);
        const SeaEditRect r = FootprintRect(e.EditorKind, e.ElementX, e.ElementY);
        e.FootLeft = r.left, e.FootTop = r.top, e.FootRight = r.right, e.FootBottom = r.bottom;
        MarkCells(e.EditorKind, r, 1);
        Elements.push_back(e);
    }
}

void TWemo_SeaZoneEdit::View(int32_t& x, int32_t& y) {
    const auto* map = find<Tzor_MapCtrl>();
    x = map ? map->viewX : 0;
    y = map ? map->viewY : 0;
}

void TWemo_SeaZoneEdit::ScrollDown() {
    if (auto* map = find<Tzor_MapCtrl>()) map->viewY = std::min(map->viewY + 32, 8991);
}
void TWemo_SeaZoneEdit::ScrollLeft() {
    if (auto* map = find<Tzor_MapCtrl>()) map->viewX = std::max(map->viewX - 96, 0);
}
void TWemo_SeaZoneEdit::ScrollRight() {
    if (auto* map = find<Tzor_MapCtrl>()) map->viewX = std::min(map->viewX + 96, 12016);
}
void TWemo_SeaZoneEdit::ScrollUp() {
    if (auto* map = find<Tzor_MapCtrl>()) map->viewY = std::max(map->viewY - 32, 0);
}

// The pointer is kept in screen coordinates and the view is added when it is used, so scrolling
// moves the map spot under a resting mouse.
void TWemo_SeaZoneEdit::MouseMove(int32_t x, int32_t y) {
    PointerX = std::max(x, 0);
    PointerY = std::max(y, 0);
}

// In mode 1 the click's own coordinates are not used: Demolish takes the element that
// DrawCursorFigure last found under the pointer. MapPress must be set before the call, because it
// marks the demolition as the player's and keeps gates standing.
void TWemo_SeaZoneEdit::MouseDown(int32_t x, int32_t y) {
    MapPress = 1;
    if (Mode == 1) Demolish();
    else if (Mode == 0 && PlaceKind != 0 && Placing == 1) PlaceAt(x, y);
}

// A gate in hand is not dropped by a right click; GateQuestionAnswer clears it.
void TWemo_SeaZoneEdit::RightClick() {
    if (PlaceKind == GateKind) return;
    PlaceKind = 0;
    Placing = 0;
    if (clearSelection) clearSelection();
    if (showWindow) showWindow();
}

// The order decides which notice appears: a full list first, then the closed areas, then terrain
// and occupied cells. CanPlace must come directly before Place, which uses the spot it stored.
void TWemo_SeaZoneEdit::PlaceAt(int32_t x, int32_t y) {
    if (IsFull()) {
        Refusal = 1;
        return ShowRefusal();
    }
    int32_t vx = 0, vy = 0;
    View(vx, vy);
    if (InSafeArea(x + vx, y + vy)) return notices::Notice("安全区域无法布置"_gbk, 0);
    if (CanPlace(x, y)) return Place();
    MapPress = 0;
    ShowRefusal();
}

bool TWemo_SeaZoneEdit::CanPlace(int32_t x, int32_t y) {
    int32_t vx = 0, vy = 0;
    View(vx, vy);
    return CanPlaceAtMap(x + vx, y + vy);
}

// Terrain answers are dropped here and nowhere else. CanPlaceAtMap calls this when one of the two
// tests has been replaced; a change of the terrain behind the same tests is not noticed there.
void TWemo_SeaZoneEdit::ForgetTerrain() {
    std::fill(KnownWords.begin(), KnownWords.end(), uint16_t{0});
    KeptShipSets = shipBlockedAt.Sets();
    KeptCellSets = cellBlocked.Sets();
}

// Asks both tests for up to 64 cells and keeps the answers for land kinds and sea kinds together,
// so a change of kind asks nothing again. A blocked cell refuses land kinds; an unblocked one, or
// one where shipBlockedAt is true, refuses sea kinds. An unset test refuses nothing. Word 1 covers
// columns 64 to 127, starting at pixel 1024.
void TWemo_SeaZoneEdit::LearnWord(int32_t row, int32_t w) {
    const bool askShips = static_cast<bool>(shipBlockedAt), askCells = static_cast<bool>(cellBlocked);
    uint64_t land = 0, sea = 0;
    for (int32_t column = w * 64; column < std::min(w * 64 + 64, GridColumns); ++column) {
        const uint64_t bit = uint64_t{1} << (column & 63);
        // A cell's pixel is its top left corner: every footprint starts on a 16-px boundary.
        const bool ships = askShips && shipBlockedAt(column * CellSize, row * CellSize);
        const bool blocked = askCells && cellBlocked(column, row);
        if (blocked) land |= bit;
        if (ships || (askCells && !blocked)) sea |= bit;
    }
    CellWords& words = Cells[static_cast<size_t>(row) * RowWords + static_cast<size_t>(w)];
    words.refused[0] = land;
    words.refused[1] = sea;
    KnownWords[static_cast<size_t>(row)] |= static_cast<uint16_t>(1u << w);
}

// Cells outside the grid have no word to keep an answer in, so the tests are asked directly each
// time.
bool TWemo_SeaZoneEdit::TerrainRefuses(int32_t column, int32_t row, bool sea) {
    if (column < 0 || row < 0 || column >= GridColumns || row >= GridRows) {
        if (sea) return (shipBlockedAt && shipBlockedAt(column * CellSize, row * CellSize)) || (cellBlocked && !cellBlocked(column, row));
        return cellBlocked && cellBlocked(column, row);
    }
    const int32_t w = column >> 6;
    if (((KnownWords[static_cast<size_t>(row)] >> w) & 1u) == 0) LearnWord(row, w);
    return (Cells[static_cast<size_t>(row) * RowWords + static_cast<size_t>(w)].refused[sea] >> (column & 63)) & 1u;
}

namespace {

// The 64 cells from bit `shift` of lo on, the rest from hi.
uint64_t SeWindow(uint64_t lo, uint64_t hi, int32_t shift) { return (lo >> shift) | ((hi << 1) << (63 - shift)); }

}  // namespace

// Judges the spot without the remembered words and must follow the same cell order and the same
// precedence, terrain before occupancy, as CanPlaceAtMap, which compares the two results. It
// answers 4 for an occupied cell and draws no random number.
uint8_t TWemo_SeaZoneEdit::PlainRefusal(int32_t mapX, int32_t mapY) const {
    const SeKindRow* kind = SeKind(PlaceKind);
    if (!kind) return 0;
    const SeaEditRect spot = FootprintRect(PlaceKind, mapX, mapY);
    const int32_t ox = SeFloorDiv16(spot.left), oy = SeFloorDiv16(spot.top);
    for (int32_t i = 0; i < kind->rows; ++i)
        for (int32_t j = 0; j < kind->columns; ++j) {
            if (!FootprintMask(PlaceKind, i, j)) continue;
            const int32_t column = ox + j, row = oy + i, px = spot.left + CellSize * j, py = spot.top + CellSize * i;
            if (kind->sea ? (shipBlockedAt && shipBlockedAt(px, py)) || (cellBlocked && !cellBlocked(column, row))
                          : cellBlocked && cellBlocked(column, row))
                return kind->sea ? 2 : 3;
            if (!CellFree(column, row)) return 4;
        }
    return 0;
}

// Stores the spot and its footprint even when the answer is no, and sets Refusal only on a no.
// Kind 0 passes without a test.
bool TWemo_SeaZoneEdit::CanPlaceAtMap(int32_t mapX, int32_t mapY) {
    SpotX = mapX;
    SpotY = mapY;
    Spot = FootprintRect(PlaceKind, mapX, mapY);
    const SeKindRow* kind = SeKind(PlaceKind);
    if (!kind) return true;
    if (shipBlockedAt.Sets() != KeptShipSets || cellBlocked.Sets() != KeptCellSets) ForgetTerrain();
    const int32_t ox = SeFloorDiv16(Spot.left), oy = SeFloorDiv16(Spot.top);
    const int32_t rows = kind->rows, columns = kind->columns;
    const bool sea = kind->sea;
    const uint64_t* const maskRows = SeMasks()[PlaceKind].data();
    // No mask row is wider than its kind.
    const uint64_t width = columns >= 64 ? ~uint64_t{0} : (uint64_t{1} << columns) - 1;
    const auto refuse = [&] {
        // The first refused cell in row order names the refusal: walk them one by one.
        for (int32_t i = 0; i < rows; ++i) {
            const int32_t row = oy + i;
            // Removing the lowest set bit each round visits the occupied cells from left to right.
            for (uint64_t pending = maskRows[i] & width; pending != 0; pending &= pending - 1) {
                const int32_t column = ox + std::countr_zero(pending);
                if (TerrainRefuses(column, row, sea)) {
                    Refusal = sea ? 2 : 3;
                    return false;
                }
                if (!CellFree(column, row)) {
                    // Both numbers mean an occupied cell; chance only picks the wording.
                    Refusal = ClientRandom(2) == 0 ? 4 : 5;
                    return false;
                }
            }
        }
        return true;
    };
    bool clear = true;
    if (ox >= 0 && oy >= 0 && ox + columns <= GridColumns && oy + rows <= GridRows) {
        // Inside the grid a footprint row is one window of two words: its cells are taken or refused at once.
        const int32_t w = ox >> 6, shift = ox & 63;
        // One bit per word the footprint touches. With ox = 60 and 36 columns, w is 0 and shift is
        // 60; 60 + 36 = 96 passes 64, so words 0 and 1 are both needed.
        const uint16_t need = static_cast<uint16_t>((1u << w) | (shift + columns > 64 ? 2u << w : 0u));
        for (int32_t i = 0; i < rows && clear; ++i) {
            const uint64_t bits = maskRows[i] & width;
            if (bits == 0) continue;
            const int32_t row = oy + i;
            const uint16_t known = KnownWords[static_cast<size_t>(row)];
            if ((known & need) != need) {
                if ((known & (1u << w)) == 0) LearnWord(row, w);
                if ((need & ~known & (2u << w)) != 0) LearnWord(row, w + 1);
            }
            const CellWords* words = &Cells[static_cast<size_t>(row) * RowWords + static_cast<size_t>(w)];
            // Bit 0 of the window is column ox, which lines it up with the mask row. When the row
            // fits in one word, the second word's bits land beyond the mask and have no effect.
            const uint64_t blocked = SeWindow(words[0].taken | words[0].refused[sea], words[1].taken | words[1].refused[sea], shift);
            clear = (blocked & bits) == 0;
        }
    } else {
        // At the grid's edge the window can't be used, so refuse() decides cell by cell and may
        // still allow the spot.
        clear = false;
    }
    const bool placeable = clear || refuse();
    if (platform::VerifyWrittenRows()) {
        // The kept terrain answers must still be what the tests say.
        const uint8_t plain = PlainRefusal(mapX, mapY);
        // The random choice between 4 and 5 is folded back to 4, the one number PlainRefusal
        // gives.
        const uint8_t kept = placeable ? 0 : (Refusal == 5 ? 4 : Refusal);
        if (plain != kept) {
            std::fprintf(stderr, "sea-base editor: the placement test at (%d, %d) kept refusal %d, the terrain says %d\n", mapX, mapY,
                         kept, plain);
            std::fflush(stderr);
            std::abort();
        }
    }
    return placeable;
}

// Refusal is cleared after showing, so a reason is told once; without one the default text
// appears.
void TWemo_SeaZoneEdit::ShowRefusal() {
    std::string text;
    switch (Refusal) {
        case 1: text = "防守设施已达上限"_gbk; break;
        case 2: text = "该设施只能建设于海洋"_gbk; break;
        case 3: text = "该设施只能建设于陆地"_gbk; break;
        case 4: text = "这个地方太小了"_gbk; break;
        case 5: text = "别逆天! 尺寸不合啦!"_gbk; break;
        default: text = "未开放"_gbk; break;
    }
    notices::Notice(text, 0);
    Refusal = 0;
}

// Relies on Spot, SpotX and SpotY set beforehand, by CanPlaceAtMap or by PlaceGate, and tests no
// terrain itself. The full check is repeated because PlaceGate does not come through PlaceAt.
void TWemo_SeaZoneEdit::Place() {
    if (IsFull()) {
        Refusal = 1;
        return ShowRefusal();
    }
    if (!SeKind(PlaceKind)) return;
    TWemo_SZ_Element e;
    e.EditorKind = PlaceKind;
    e.WireKind = WireKindOf(PlaceKind);
    // The record keeps 16 bits: the editable sea lies well inside them.
    e.ElementX = static_cast<uint16_t>(std::clamp(SpotX, 0, 0xFFFF));
    e.ElementY = static_cast<uint16_t>(std::clamp(SpotY, 0, 0xFFFF));
    e.ElementStrength = FullStrength(PlaceKind);
    e.ElementFigure = KindFigure(PlaceKind);
    e.FootLeft = Spot.left, e.FootTop = Spot.top, e.FootRight = Spot.right, e.FootBottom = Spot.bottom;
    // Sorted by bottom edge, then right edge, as elements are drawn in list order and those
    // further down should cover those above. An equal element goes behind the existing ones.
    const auto at = std::upper_bound(Elements.begin(), Elements.end(), e, [](const TWemo_SZ_Element& a, const TWemo_SZ_Element& b) {
        return a.FootBottom != b.FootBottom ? a.FootBottom < b.FootBottom : a.FootRight < b.FootRight;
    });
    Elements.insert(at, e);
    MarkCells(PlaceKind, Spot, 1);
    // Must come before PlaceKind is cleared, as the device line is derived from it.
    if (deviceCountChanged) deviceCountChanged(DeviceLineOf(PlaceKind), -1);
    PlaceKind = 0;
    Placing = 0;
    Modified = 1;
    if (showWindow) showWindow();
    Spot = {};
    SpotX = SpotY = 0;
}

void TWemo_SeaZoneEdit::Demolish() {
    if (Elements.empty() || HoverIndex < 0 || HoverIndex >= ElementCount()) return;
    const TWemo_SZ_Element e = Elements[static_cast<size_t>(HoverIndex)];
    if (e.EditorKind == GateKind && MapPress == 1) {
        SeaBaseMessageBox("水闸门仅能新增与修复"_gbk);
        return;
    }
    // A device is handed back only for an element at full strength; demolishing a damaged one
    // returns nothing.
    if (IsFullStrength(e.EditorKind, e.ElementStrength) && deviceCountChanged) deviceCountChanged(DeviceLineOf(e.EditorKind), +1);
    MarkCells(e.EditorKind, {e.FootLeft, e.FootTop, e.FootRight, e.FootBottom}, 0);
    Elements.erase(Elements.begin() + HoverIndex);
    // Erasing shifts the later indexes, so a second click before the next drawing finds no element
    // instead of a neighbour.
    HoverIndex = -1;
    Modified = 1;
}

int32_t TWemo_SeaZoneEdit::FindByFoot(int32_t right, int32_t bottom) const {
    // A list loaded from the server need not be in draw order: every element is looked at.
    for (int32_t i = 0; i < ElementCount(); ++i) {
        const TWemo_SZ_Element& e = Elements[static_cast<size_t>(i)];
        if (e.FootRight == right && e.FootBottom == bottom) return i;
    }
    return -1;
}

// Skips the placement test and the closed areas, so the position must be known to suit a gate.
void TWemo_SeaZoneEdit::PlaceGate(int32_t x, int32_t y) {
    PlaceKind = GateKind;
    SpotX = x;
    SpotY = y;
    Spot = FootprintRect(GateKind, x, y);
    Place();
}

// One answer handles one gate. If neither stands, gate 2 is placed; if one is absent, that one; if
// both stand, gate 2 is renewed when below 10,000, otherwise gate 1.
void TWemo_SeaZoneEdit::GateQuestionAnswer(bool ok) {
    if (ok) {
        const int32_t g1 = FindByFoot(Gate1Right, Gate1Bottom), g2 = FindByFoot(Gate2Right, Gate2Bottom);
        // MapPress 0 lets Demolish take a gate. Demolishing must come first: it frees the list
        // slot, and clearing the old footprint afterwards would wipe the new gate's cells.
        auto replace = [this](int32_t index, int32_t x, int32_t y) {
            HoverIndex = index;
            MapPress = 0;
            Demolish();
            PlaceGate(x, y);
        };
        if (g1 < 0 && g2 < 0) {
            PlaceGate(Gate2X, Gate2Y);
        } else if (g1 < 0 || g2 < 0) {
            if (g1 < 0) PlaceGate(Gate1X, Gate1Y);
            else PlaceGate(Gate2X, Gate2Y);
        } else if (Elements[static_cast<size_t>(g2)].ElementStrength < 10000) {
            replace(g2, Gate2X, Gate2Y);
        } else if (Elements[static_cast<size_t>(g1)].ElementStrength < 10000) {
            replace(g1, Gate1X, Gate1Y);
        } else {
            notices::Notice("不需新增或修复水闸门"_gbk, 0);
        }
    }
    Placing = 0;
    Mode = 0;
    PlaceKind = 0;
    if (clearSelection) clearSelection();
    if (showWindow) showWindow();
}

void TWemo_SeaZoneEdit::DrawElements(int32_t viewX, int32_t viewY) {
    for (const TWemo_SZ_Element& e : Elements) SeDrawFigure(e.ElementFigure, e.ElementX - viewX, e.ElementY - viewY, 0);
}

// Besides drawing, this sets the state a click relies on: in mode 1 it renews HoverIndex.
// Searching from the end picks the element drawn last, the one seen on top.
void TWemo_SeaZoneEdit::DrawCursorFigure(int32_t viewX, int32_t viewY) {
    const int32_t mx = PointerX + viewX, my = PointerY + viewY;
    if (Mode == 0 && Placing == 1 && PlaceKind >= 1 && PlaceKind <= 5) {
        if (mx >= 400 && mx <= 12416 && my >= 200 && my <= 9191)
            SeDrawFigure(KindFigure(PlaceKind), PointerX, PointerY, CanPlaceAtMap(mx, my) ? 10 : 1);
    } else if (Mode == 1) {
        HoverIndex = -1;
        for (int32_t i = ElementCount() - 1; i >= 0; --i) {
            const TWemo_SZ_Element& e = Elements[static_cast<size_t>(i)];
            if (SeaEditRect{e.FootLeft, e.FootTop, e.FootRight, e.FootBottom}.Holds(mx, my)) {
                HoverIndex = i;
                break;
            }
        }
        if (HoverIndex >= 0) {
            const TWemo_SZ_Element& e = Elements[static_cast<size_t>(HoverIndex)];
            SeDrawFigure(e.ElementFigure, e.ElementX - viewX, e.ElementY - viewY, 1);
        }
    }
}

// The field order must match what LoadFromList reads. Three elements make 2 + 3 * 9 = 29 bytes
// before the device payload; an empty list is a count of 0.
std::string TWemo_SeaZoneEdit::LayoutRequest(const std::vector<TWemo_SZ_Element>& elements, std::string_view devicePayload) {
    std::string m;
    bytes::PutU16(m, static_cast<uint16_t>(elements.size()));
    for (const TWemo_SZ_Element& e : elements) {
        m.push_back(static_cast<char>(e.WireKind));
        bytes::PutU16(m, e.ElementX);
        bytes::PutU16(m, e.ElementY);
        bytes::PutI32(m, e.ElementStrength);
    }
    m.append(devicePayload);
    return m;
}

// Without a change, command 3 goes out with an empty body and the payload is ignored. Modified
// records that something was done, not that the layout differs.
void TWemo_SeaZoneEdit::Commit(std::string_view devicePayload) {
    auto* sender = find<Tzor_MsgSender>();
    if (!sender) return;
    if (Modified == 0) return sender->SendSeaZoneCommand(3, {});
    sender->SendSeaZoneCommand(1, LayoutRequest(Elements, devicePayload));
}

void TWemo_SeaZoneEdit::Close() {
    if (auto* scene = find<Tzor_SceneCtrl>()) scene->sceneKind = returnKind;
    // A run opened away from the sea headquarters' map gives the map's own terrain back.
    if (auto* terrain = find<TVosk_Draw>(); terrain && returnMap != 0) terrain->LoadMap(std::to_string(returnMap));
    Elements.clear();
    // Destroys the object this method runs on, so it must stay last, after returnKind and
    // returnMap have been read.
    destroy<TWemo_SeaZoneEdit>();
}
