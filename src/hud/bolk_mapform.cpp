/*
 * Places map positions on one of four large region pictures and shows an 800 × 600 view of it that
 * can be scrolled. A map number splits into a group (map / 100) and a number c within it (map %
 * 100); the group picks a table and c picks an entry, which gives the picture point. ShowRegion
 * uses Locate in mode 1 to choose the picture and the view, then fills the marks, keeping only
 * those in the own character's group. Draw locates the own character afresh in mode 2, which
 * leaves picture and view alone. A destination or server mark at {0, 0} counts as absent.
 */
#include "hud/bolk_mapform.h"

#include <initializer_list>
#include <string>

#include "base/global.h"
#include "base/random.h"
#include "hud/hud_button.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// With fixed set, the position inside the map is ignored and the whole map shares one point;
// otherwise the scaled position is added to x0, y0.
struct Entry {
    int16_t x0, y0;
    bool fixed;
};

// c ranges (inclusive) that share one entry.
struct Span {
    // An entry of -2 stands for c itself, so one span can map a run of numbers one to one. In the
    // noEntry and notDrawn lists only first and last are read, and the 0 there has no effect.
    int16_t first, last, entry;
};

// Resolving c tries spans, then noEntry, then the two fallbacks. Whether a map is drawn is decided
// separately by drawnUpTo and notDrawn, so a map can be drawn and still have no entry.
struct Region {
    int32_t group;                          // picture group
    std::vector<Entry> entries;
    std::vector<Span> spans;                // listed c first
    int32_t fallbackUpTo;                   // other c up to this give entry c (-1: none)
    int32_t fallbackEntry;                  // other c give this entry (-1: none), after fallbackUpTo
    std::vector<Span> noEntry;              // c without an entry
    int32_t drawnUpTo;
    std::vector<Span> notDrawn;
};

// Short marks for the tables below: F is a fixed entry, S a scaled one.
constexpr bool F = true, S = false;

// Unlisted c up to 23 use the entry of the same number. Map 1302 has c 2 and takes entry 2, scaled
// from {311, 183}: x 400 becomes 311 + 42 = 353.
const Region& Group13() {
    static const Region r{1,
        {{40, 355, F}, {28, 259, S}, {311, 183, S}, {594, 280, S}, {310, 376, S}, {56, 83, S}, {879, 328, S},
         {1102, 218, S}, {1230, 230, F}, {760, 310, F}, {1322, 258, F}, {805, 330, F}, {70, 110, F}, {220, 270, F},
         {255, 110, F}, {110, 170, F}, {560, 215, F}, {365, 390, F}, {65, 310, F}, {450, 210, F}, {700, 300, F},
         {75, 180, F}, {260, 255, F}, {760, 375, F}},
        {{45, 45, 0}, {47, 47, 0}, {67, 67, 0}, {51, 52, 1}, {48, 49, 3}, {64, 64, 7}, {27, 29, 8}, {36, 37, 8},
         {10, 10, 9}, {34, 35, 9}, {40, 41, 9}, {46, 46, 9}, {50, 50, 9}, {53, 55, 9}, {60, 60, 9}, {65, 66, 9},
         {22, 26, 10}, {30, 30, 10}, {42, 42, 10}, {44, 44, 10}, {56, 56, 10}, {38, 38, 18}, {61, 61, 19},
         {68, 68, 19}, {33, 33, 22}, {62, 63, 23}},
        23, -1, {}, 68, {{31, 32, 0}, {39, 39, 0}, {43, 43, 0}, {57, 59, 0}}};
    return r;
}

// There is no fallback here, so c must be listed; the closing span {0, 3, -2} gives c 0 to 3 their
// own entries. Entry 18 is not named by a span and holds the same point that Locate uses for map
// 8.
const Region& Group28() {
    static const Region r{2,
        {{24, 402, F}, {6, 48, S}, {518, 424, S}, {592, 205, S}, {470, 50, F}, {46, 90, F}, {777, 260, F},
         {415, 365, F}, {143, 318, F}, {300, 190, F}, {660, 435, F}, {385, 232, F}, {13, 267, F}, {182, 237, F},
         {133, 224, F}, {464, 156, F}, {239, 250, F}, {510, 305, F}, {16, 366, F}},
        {{77, 77, 0}, {81, 81, 0}, {90, 90, 0}, {6, 11, 4}, {37, 37, 4}, {40, 40, 4}, {51, 70, 4}, {4, 4, 5},
         {76, 76, 5}, {80, 80, 5}, {88, 88, 5}, {5, 5, 6}, {71, 72, 6}, {74, 74, 6}, {87, 87, 6}, {89, 89, 6},
         {92, 92, 6}, {22, 23, 7}, {34, 34, 7}, {38, 39, 7}, {41, 48, 7}, {73, 73, 7}, {78, 79, 7}, {82, 82, 7},
         {91, 91, 7}, {24, 24, 8}, {25, 25, 9}, {26, 26, 10}, {27, 27, 11}, {28, 28, 12}, {35, 36, 12},
         {75, 75, 12}, {29, 29, 13}, {30, 30, 14}, {49, 49, 14}, {83, 84, 14}, {86, 86, 14}, {31, 31, 15},
         {50, 50, 15}, {32, 32, 16}, {93, 93, 16}, {33, 33, 17}, {0, 3, -2}},
        -1, -1, {}, 93, {{12, 21, 0}, {85, 85, 0}}};
    return r;
}

// c 24 to 35, 37 and 38 pass as drawn but are neither listed nor within the fallback, so Locate
// returns group 0 for them.
const Region& Group33() {
    static const Region r{3,
        {{787, 483, F}, {537, 350, S}, {272, 262, S}, {8, 298, S}, {253, 447, S}, {510, 153, S}, {214, 22, S},
         {701, 207, S}, {871, 133, S}, {762, 419, F}, {368, 580, F}, {293, 279, F}, {313, 362, F}, {227, 304, F},
         {388, 468, F}, {60, 361, F}, {118, 320, F}, {711, 405, F}, {282, 83, F}, {1000, 176, F}, {121, 447, F},
         {76, 426, F}, {36, 413, F}, {283, 577, F}},
        {{51, 52, 6}, {61, 61, 6}, {10, 10, 9}, {47, 47, 9}, {49, 49, 9}, {64, 67, 9}, {20, 21, 10}, {36, 36, 10},
         {50, 50, 10}, {48, 48, 18}, {53, 58, 18}, {62, 62, 18}, {22, 22, 19}, {59, 60, 19}, {63, 63, 19}},
        23, -1, {}, 67, {{39, 46, 0}}};
    return r;
}

// Unlisted c fall back to entry 9, for example map 8116 to {665, 308}. Because that fallback has
// no upper limit, the numbers that are not drawn must also stand in noEntry, or they would receive
// entry 9 as well.
const Region& Group81() {
    static const Region r{4,
        {{900, 440, F}, {544, 280, S}, {842, 203, S}, {304, 388, S}, {284, 173, S}, {1072, 104, S}, {51, 109, S},
         {103, 127, F}, {451, 213, F}, {665, 308, F}, {363, 418, F}, {335, 281, F}, {1267, 132, F}, {446, 418, F},
         {945, 225, F}, {804, 357, F}, {731, 304, F}, {972, 292, F}, {329, 187, F}, {1157, 153, F}, {1113, 170, F},
         {1239, 206, F}, {535, 500, F}, {92, 206, F}},
        {{0, 7, -2}, {52, 52, 0}, {82, 83, 0}, {53, 53, 1}, {54, 54, 2}, {55, 55, 3}, {50, 51, 4}, {56, 56, 4},
         {57, 57, 5}, {32, 35, 6}, {58, 58, 6}, {8, 10, 7}, {15, 15, 7}, {39, 39, 7}, {59, 59, 7}, {63, 63, 7},
         {85, 85, 7}, {11, 14, 8}, {60, 62, 8}, {69, 71, 8}, {84, 84, 8}, {18, 18, 10}, {20, 20, 11}, {21, 21, 12},
         {80, 81, 12}, {98, 98, 12}, {22, 22, 13}, {23, 23, 14}, {75, 75, 14}, {24, 24, 15}, {25, 25, 16},
         {26, 26, 17}, {72, 72, 17}, {27, 27, 18}, {90, 90, 18}, {28, 28, 19}, {40, 40, 19}, {29, 29, 20},
         {44, 44, 20}, {30, 30, 21}, {49, 49, 21}, {38, 38, 22}, {31, 31, 23}},
        -1, 9,
        {{19, 19, 0}, {73, 73, 0}, {76, 79, 0}, {91, 92, 0}, {95, 95, 0}, {97, 97, 0}, {99, 99, 0}},
        99, {{19, 19, 0}, {73, 73, 0}, {76, 79, 0}, {91, 92, 0}, {95, 95, 0}, {97, 97, 0}, {99, 99, 0}}};
    return r;
}

// Gives null for groups without a table. The tables are function statics, built on first use and
// shared from then on.
const Region* RegionOf(int32_t group) {
    switch (group) {
    case 13: return &Group13();
    case 0:
    case 28: return &Group28();
    case 33: return &Group33();
    case 81:
    case 82: return &Group81();
    default: return nullptr;
    }
}

bool InSpans(const std::vector<Span>& spans, int32_t c) {
    for (const Span& s : spans)
        if (c >= s.first && c <= s.last) return true;
    return false;
}

// The entry of map number `map` in its region, -1 when none.
int32_t EntryOf(const Region& r, int32_t c) {
    // The first matching span wins and overrides the fallback: in group 13, c 10 gives entry 9
    // although 10 is within the range up to 23.
    for (const Span& s : r.spans)
        if (c >= s.first && c <= s.last) return s.entry == -2 ? c : s.entry;
    if (InSpans(r.noEntry, c)) return -1;
    if (c <= r.fallbackUpTo) return c;
    return r.fallbackEntry;
}

struct PictureOf {
    const char* name;
    int32_t width, height;
};
// Indexed by picture group minus 1, so the order must match the group values 1 to 4 in the region
// tables. The sizes set the scroll limits.
constexpr PictureOf RegionPictures[4] = {{"SMap002", 1374, 600}, {"SMap003", 820, 600}, {"SMap004", 1100, 650},
                                         {"SMap005", 1374, 600}};

int32_t Clamp(int32_t v, int32_t low, int32_t high) { return v < low ? low : v > high ? high : v; }

}  // namespace

RegionMapHooks& TBolk_MapForm::Hooks() {
    static RegionMapHooks hooks;
    return hooks;
}

TBolk_MapForm::TBolk_MapForm() {
    SetBounds(0, 0, 800, 600);
    UiPainter& paint = Painter();
    framePicture = paint.FindPic("SMap001");
    ownPicture = paint.FindPic("inf005");
    markPicture = paint.FindPic("inf006");
    destinationPicture = paint.FindPic("fpoint");
    struct Arrow {
        int32_t id, x, y;
        const char* picture;
    };
    // The ids are the directions ScrollBy understands: 1 left, 2 right, 3 up, 4 down. The id is
    // copied into the handler because the loop variable is gone by the time a button is pressed.
    for (const Arrow a : {Arrow{1, 25, 287, "map011"}, Arrow{2, 750, 287, "map012"}, Arrow{3, 387, 25, "map013"},
                          Arrow{4, 387, 550, "map014"}})
        MakeHudButton<Tzor_Button>(this, a.x, a.y, 25, 25, a.picture, [this, id = a.id] { ScrollBy(id); });
}

TBolk_MapForm::~TBolk_MapForm() { forget<TBolk_MapForm>(this); }

// Integer arithmetic avoids floating-point error on exact halves: 400 gives 42.5 and becomes 42,
// 240 gives 25.5 and becomes 26.
int32_t TBolk_MapForm::Scale(int32_t v) {
    // v x 0.10625 = v x 17 / 160, rounded exactly: a half goes to the even neighbour.
    const int64_t n = int64_t(v) * 17;
    int64_t q = n / 160, r = n % 160;
    // Division truncates toward zero, so a negative remainder is shifted to turn the quotient into
    // a floor. For -80 the quotient -8 with remainder -80 becomes -9 with 80, a tie that then
    // rounds to the even -8.
    if (r < 0) {
        r += 160;
        --q;
    }
    if (2 * r > 160 || (2 * r == 160 && (q & 1))) ++q;
    return static_cast<int32_t>(q);
}

bool TBolk_MapForm::IsRegionMap(int32_t map) {
    const int32_t group = map / 100, c = map % 100;
    // Has to come before the switch, since map 8 belongs to group 0, which is otherwise refused.
    if (map == 8) return true;
    switch (group) {
    case 0: return false;
    case 13:
    case 28:
    case 33:
    case 81: {
        // Only the four groups named above arrive here, and RegionOf has a table for each of them,
        // so the dereference is valid.
        const Region& r = *RegionOf(group);
        return c <= r.drawnUpTo && !InSpans(r.notDrawn, c);
    }
    case 82: return c == 4 || c == 5;
    default: return true;  // no entry, yet counted as drawn
    }
}

// When no entry is found the result is group 0 at {0, 0}, and even in mode 1 the picture, its size
// and the view keep their values.
TBolk_MapForm::Located TBolk_MapForm::Locate(int32_t mode, int32_t map, int32_t x, int32_t y) {
    Located out;
    const int32_t group = map / 100, c = map % 100;
    Entry e{0, 0, true};
    const Region* r = nullptr;
    if (map == 8) {
        r = &Group28();
        e = {16, 366, true};
    } else if (group == 82) {
        if (c != 4 && c != 5) return out;
        r = &Group81();
        // Maps 8204 and 8205 borrow the fixed entry 21 of the group 81 table, the point {1239,
        // 206}.
        e = Group81().entries[21];
    } else if (group != 0 && (r = RegionOf(group))) {
        const int32_t k = EntryOf(*r, c);
        if (k < 0 || k >= static_cast<int32_t>(r->entries.size())) return out;
        e = r->entries[static_cast<size_t>(k)];
    } else {
        return out;
    }
    out.group = r->group;
    out.point = e.fixed ? UiPoint{e.x0, e.y0} : UiPoint{e.x0 + Scale(x), e.y0 + Scale(y)};
    if (mode == 1) {
        const PictureOf& p = RegionPictures[out.group - 1];
        regionPicture = Painter().FindPic(p.name);
        pictureWidth = p.width;
        pictureHeight = p.height;
        // Half the 800 × 600 view is subtracted to centre the point. The result may lie outside
        // the picture until ScrollBy clamps it: map 8 at {16, 366} gives a view of (-384, 66),
        // which ends as (0, 0).
        viewX = out.point.x - 400;
        viewY = out.point.y - 300;
    }
    return out;
}

namespace {

// The own character's scene and position in map pixels; map 0 without a scene or a character.
MapPlace BmOwnPlace() {
    const auto* scene = find<Tzor_SceneCtrl>();
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    if (!scene || !own) return {};
    return {scene->sceneNumber, own->GetX(), own->GetY()};
}

}  // namespace

void TBolk_MapForm::ShowRegion() {
    if (auto* m = find<Tzor_MenuHandler>()) m->SetFocus(this);
    visible = true;
    RegionMapHooks& h = Hooks();
    const MapPlace own = BmOwnPlace();
    // A drawn map without an entry keeps the picture of the previous showing.
    const Located at = Locate(1, own.map, own.x, own.y);
    // Set before the destination and the marks are handled, because both are compared with
    // ownGroup.
    ownMark = at.point;
    ownGroup = at.group;
    // Cleared first, so a destination from an earlier showing does not remain when there is none
    // now or it lies in another region.
    destinationMark = {0, 0};
    if (const MapPlace dest = h.walkDestination(); dest.map != 0 && IsRegionMap(dest.map)) {
        const Located d = Locate(2, dest.map, dest.x, dest.y);
        if (d.group == ownGroup) destinationMark = d.point;
    }
    UpdateMarks();
    // Id 0 moves nothing and is called only to clamp the view that Locate has just set.
    ScrollBy(0);
}

void TBolk_MapForm::UpdateMarks() {
    marks.fill({0, 0});
    const std::vector<MapPlace> list = Hooks().serverMarks();
    // A mark keeps its position from the server's list; skipped ones stay {0, 0}, and those beyond
    // the tenth are ignored.
    for (size_t i = 0; i < list.size() && i < marks.size(); ++i) {
        const MapPlace& m = list[i];
        if (m.map == 0 || !IsRegionMap(m.map)) continue;
        const Located at = Locate(2, m.map, m.x, m.y);
        if (at.group == ownGroup) marks[i] = at.point;
    }
}

void TBolk_MapForm::ScrollBy(int32_t id) {
    if (id == 1) viewX -= 80;
    else if (id == 2) viewX += 80;
    else if (id == 3) viewY -= 60;
    else if (id == 4) viewY += 60;
    // The limit is the picture size minus the view, never below 0. A 1374 wide picture scrolls to
    // 574 at most, so a step right from 540 stops there. Only the 650 high picture can move
    // vertically, by up to 50.
    viewX = Clamp(viewX, 0, pictureWidth - 800 > 0 ? pictureWidth - 800 : 0);
    viewY = Clamp(viewY, 0, pictureHeight - 600 > 0 ? pictureHeight - 600 : 0);
}

void TBolk_MapForm::Draw() {
    UiPainter& paint = Painter();
    // The region goes down first and the frame over it; the marks follow, shifted by the view so
    // that they move with the picture.
    paint.DrawPicRect(regionPicture, 0, 0, {viewX, viewY, viewX + 800, viewY + 600}, false);
    paint.DrawPicRect(framePicture, 0, 0, {0, 0, 800, 600}, true);
    // The marks flicker: each frame a draw of 0 or 1 decides whether they show.
    if (ClientRandom(2) == 0) return;
    const MapPlace own = BmOwnPlace();
    const Located at = Locate(2, own.map, own.x, own.y);
    ownMark = at.point;
    ownGroup = at.group;
    paint.DrawPicRect(ownPicture, ownMark.x - viewX, ownMark.y - viewY, {12, 0, 24, 12}, true);
    for (const UiPoint& m : marks)
        if (m.x != 0 && m.y != 0) paint.DrawPicRect(markPicture, m.x - viewX, m.y - viewY, {12, 0, 24, 12}, true);
    if (destinationMark.x != 0 && destinationMark.y != 0)
        paint.DrawPicRect(destinationPicture, destinationMark.x - viewX, destinationMark.y - viewY, {0, 0, 12, 12}, true);
}

void TBolk_MapForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    // No bounds test is needed, since the window covers the full 800 × 600 area.
    manager.SetUnderPointer(this);
    UpdateChildren(manager);
}
