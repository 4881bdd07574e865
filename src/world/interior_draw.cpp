// Where one may stand in the loaded interior, and how it is drawn.
#include <charconv>

#include "base/global.h"
#include "media/ground.h"
#include "world/interior.h"
#include "world/zor_manmanager.h"

namespace {

// Column offsets from the character's own cell, both ends included.
struct InteriorFootprintRow {
    int32_t lo, hi;
};
// Index 0 is the character's own row and the rest lie below it. The shape is 12 cells wide at the
// top, 16 at index 4 and 2 at the last row.
constexpr InteriorFootprintRow InteriorFootprint[8] = {{-6, 5}, {-6, 5}, {-7, 5}, {-7, 6},
                                                       {-8, 7}, {-6, 5}, {-4, 3}, {-1, 0}};

// interior_cells.h declares another type of this name at global scope; including it here would
// make the name ambiguous.
struct InteriorPoint {
    uint16_t x, y;
};

// The numbered pictures of the event maps: the own map picks a group; a number in the group's range
// takes a place by its last digit and shows while the event flag its number names is set.
struct InteriorEventGroup {
    // A group applies on map itself or anywhere from mapsFrom to mapsTo, ends included.
    int32_t map, mapsFrom, mapsTo;
    int32_t numberFrom, numberTo;
    // The flag is (number - flagBase) / flagDivisor, rounded down.
    int32_t flagBase, flagDivisor;
    // Flags from depthFrom to depthTo also set the element's base row to flag + depthOffset; other
    // flags leave it as it was.
    int32_t depthFrom, depthTo, depthOffset;
    std::array<InteriorPoint, 5> places;
    int32_t placeCount;
};

// The first group matching both map and number decides. Map 17158 has two groups, whose numbers
// must stay apart: the first yields flags 3 to 10, the second 11 to 22.
constexpr InteriorEventGroup InteriorEventGroups[] = {
    {17152, 17176, 17195, 17152011, 17152204, 17152000, 10, 5, 20, 75,
     {{{516, 1059}, {766, 1059}, {1016, 1059}, {1266, 1059}}}, 4},
    {17153, 17196, 17215, 171530101, 171532004, 171530000, 100, 5, 20, 74,
     {{{586, 901}, {836, 901}, {1083, 900}, {1333, 900}}}, 4},
    {17154, 17216, 17235, 171540101, 171541203, 171540000, 100, 4, 12, 58, {{{1170, 708}, {1420, 708}, {1670, 708}}}, 3},
    {17155, 17236, 17255, 171550101, 171552004, 171550000, 100, 5, 20, 67,
     {{{787, 686}, {1037, 686}, {1287, 684}, {1520, 684}}}, 4},
    {17156, 17256, 17275, 171560101, 171562004, 171560000, 100, 1, 20, 67,
     {{{678, 738}, {928, 738}, {1178, 738}, {1428, 738}}}, 4},
    {17157, 17276, 17295, 17157011, 17157204, 17157000, 10, 5, 20, 66,
     {{{659, 698}, {909, 698}, {1159, 698}, {1409, 698}}}, 4},
    {17158, 17296, 17315, 17158031, 17158031 + 72, 17158000, 10, 3, 10, 67, {{{155, 1155}, {405, 1155}, {655, 1155}}}, 3},
    {17158, 17296, 17315, 17158111, 17158225, 17158000, 10, 5, 20, 67,
     {{{483, 826}, {733, 826}, {983, 826}, {1233, 826}, {1483, 826}}}, 5},
};

// The server's element list moves some elements of other slots to set places first.
struct InteriorFixedSlot {
    // Serves both as the index into the value list and as the slot in layer 3.
    int32_t entry;
    int32_t value;
    InteriorPoint place;
};
// Slot 17 appears four times with different values, so at most one of its places applies to a
// given list.
constexpr InteriorFixedSlot InteriorFixedSlots[] = {
    {55, 2100608, {250, 1192}}, {45, 2100008, {320, 880}},  {48, 2100608, {683, 1072}},
    {17, 2200606, {126, 461}},  {17, 2200607, {108, 460}},  {17, 2200608, {118, 462}},
    {17, 2200609, {108, 460}},  {52, 2200008, {1260, 990}}, {54, 2200608, {1638, 1328}},
};

// Must cover the maps of every event group, because DrawElement consults the groups only when this
// is true.
bool InteriorIsEventMap(int32_t map) { return (map >= 17152 && map <= 17158) || (map >= 17176 && map <= 17315); }

// Text that is not wholly a number gives 0, which is in no group's range, so such an element is
// drawn as an ordinary one.
int32_t InteriorPictureNumber(std::string_view text) {
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

// Anything outside the scene counts as blocked. With no rows or columns, as before the first load,
// that is every cell.
bool TQuen_SceneHandle::IsBlocked(int32_t row, int32_t column) const {
    if (row < 0 || row > rows - 1 || column < 0 || column > columns - 1) return true;
    return blockedGrid[static_cast<size_t>(row) * GridSide + static_cast<size_t>(column)] == 1;
}

bool TQuen_SceneHandle::FindFreePoint(int32_t& x, int32_t& y) const {
    if (x >= pixelWidth - 1 || x < 0) x = 200;
    if (y >= pixelHeight - 1 || y < 0) y = 200;
    // The rings stay centred on this point while cx and cy move.
    const int32_t X = x, Y = y;
    int32_t cx = X, cy = Y, k = -1;
    // Every probe of a ring past the scene's far edge is blocked: the rings are bounded so a scene with
    // no free cell ends the search instead of spinning.
    for (int32_t s = 0; IsBlocked(cy / CellSize, cx / CellSize); ++s) {
        // Each step changes one coordinate and keeps the other from the step before, so the order
        // of the cases matters. From (400, 400) the first ring probes (380, 400), (380, 380),
        // (420, 380), (440, 380), (440, 420), (440, 440), (380, 440) and (360, 440).
        const int32_t p = s % 8;
        if (p == 0) {
            // Gives up after 200 rings of 8 probes, before x and y are written.
            if (k + 1 >= FreePointRings) return false;
            cx = X - 20;
            ++k;
        } else if (p == 1) cy = Y - (2 * k + 1) * 20;
        else if (p == 2) cx = X + (2 * k + 1) * 20;
        else if (p == 3) cx = X + (2 * k + 2) * 20;
        else if (p == 4) cy = Y + (2 * k + 1) * 20;
        else if (p == 5) cy = Y + (2 * k + 2) * 20;
        else if (p == 6) cx = X - (2 * k + 1) * 20;
        else cx = X - (2 * k + 2) * 20;
    }
    x = cx;
    y = cy;
    return true;
}

// Distance is the sum of the horizontal and vertical gaps to the anchor. Index 0 is also the
// answer when there are no areas, so a caller must look at areaCount to tell the two apart.
int32_t TQuen_SceneHandle::FindNearestArea(int32_t x, int32_t y) const {
    int32_t best = 100000, index = 0;
    for (int32_t i = 0; i < areaCount && i < MaxAreas; ++i) {
        const InteriorArea& a = areas[static_cast<size_t>(i)];
        const int32_t d = std::abs(x - a.anchorX) + std::abs(y - a.anchorY);
        // On equal distances the later area wins.
        if (d <= best) {
            best = d;
            index = i;
        }
    }
    return index;
}

// The cells are marked in the loaded grid itself and stay blocked until another scene is copied
// over them. At (1000, 600) the own cell is column 50, row 30: row 30 is blocked from column 44 to
// 55 and row 34 from 42 to 57.
void TQuen_SceneHandle::MarkNpcFootprint(int32_t pictureCode, uint16_t x, uint16_t y) {
    if (pictureCode < 41378 || pictureCode > 41390) return;
    const int32_t cx = x / CellSize, cy = y / CellSize;
    for (int32_t r = 0; r < 8; ++r) {
        const int32_t row = cy + r;
        if (row < 0 || row >= GridSide) continue;
        for (int32_t c = cx + InteriorFootprint[r].lo; c <= cx + InteriorFootprint[r].hi; ++c)
            if (c >= 0 && c < GridSide) blockedGrid[static_cast<size_t>(row) * GridSide + static_cast<size_t>(c)] = 1;
    }
}

// Draws the background and layer 2, but only lists the layer 3 elements near the view, so the
// caller can sort them among the characters and pass each slot to DrawElement.
void TQuen_SceneHandle::DrawGround(int32_t viewX, int32_t viewY, std::vector<ElementDrawPoint>& points, int32_t& count) {
    const int32_t map = OwnMap();
    if (loaded) {
        if (background) background->Draw(viewX, viewY);
        for (int32_t i = 0; i < Count(2); ++i) {
            stripSelector = 0;
            tintSelector = 0;
            TElmHandle& e = Element(2, i);
            e.Draw(e.x - viewX, e.y - viewY, 0, 0, map);
        }
    }
    // Emptied even when elements are hidden, so the caller never draws an earlier frame's list.
    points.clear();
    count = 0;
    if (!ShowElements) return;
    // The depth is the lower edge of the base row: row 30 gives 30 * 20 + 20 = 620.
    for (int32_t i = 0; i < Count(3); ++i) {
        const TElmHandle& e = Element(3, i);
        if (e.x >= viewX - 1000 && e.y >= viewY - 1000 && e.x <= viewX + 810 && e.y <= viewY + 610)
            points.push_back({i, e.baseRow * 20 + 20});
    }
    count = static_cast<int32_t>(points.size());
}

void TQuen_SceneHandle::DrawElement(int32_t viewX, int32_t viewY, int32_t slot, uint8_t strip, uint8_t tint) {
    // Kept even when the slot is refused below, because DrawUpperLayers draws with the last values
    // set here.
    stripSelector = strip;
    tintSelector = tint;
    if (slot < 0 || slot >= LayerCapacity) return;
    const int32_t map = OwnMap();
    TElmHandle& e = Element(3, slot);
    // The check has to come before the draw, as it may move the element.
    if (InteriorIsEventMap(map) && !CheckEventElement(slot, InteriorPictureNumber(e.pictureName))) return;
    e.Draw(e.x - viewX, e.y - viewY, strip, tint, map);
}

// More than a query: it writes the element's position and base row. For 17152053 on map 17152,
// digit 3 places it at (1016, 1059), the flag is 53 / 10 = 5 and the base row becomes 80. Numbers
// in no group give true.
bool TQuen_SceneHandle::CheckEventElement(int32_t slot, int32_t number) {
    if (slot < 0 || slot >= LayerCapacity) return true;
    const int32_t map = OwnMap();
    for (const InteriorEventGroup& g : InteriorEventGroups) {
        if (map != g.map && (map < g.mapsFrom || map > g.mapsTo)) continue;
        if (number < g.numberFrom || number > g.numberTo) continue;
        TElmHandle& e = Element(3, slot);
        const int32_t digit = number % 10;
        // A last digit of 0 or above the group's place count leaves the position alone.
        if (digit >= 1 && digit <= g.placeCount) {
            e.x = g.places[static_cast<size_t>(digit - 1)].x;
            e.y = g.places[static_cast<size_t>(digit - 1)].y;
        }
        const int32_t flag = (number - g.flagBase) / g.flagDivisor;
        if (flag >= g.depthFrom && flag <= g.depthTo) e.baseRow = static_cast<int16_t>(flag + g.depthOffset);
        // While the hook is not wired, the numbered pictures stay hidden.
        return Hooks().eventFlag && Hooks().eventFlag(flag);
    }
    return true;
}

void TQuen_SceneHandle::DrawUpperLayers(int32_t viewX, int32_t viewY) {
    const int32_t map = OwnMap();
    // Hiding the elements skips layer 4 only; layer 5 is still drawn.
    for (int32_t layer = ShowElements ? 4 : 5; layer <= 5; ++layer)
        for (int32_t i = 0; i < Count(layer); ++i) {
            TElmHandle& e = Element(layer, i);
            e.Draw(e.x - viewX, e.y - viewY, stripSelector, tintSelector, map);
        }
}

void TQuen_SceneHandle::GetElementInfo(int32_t originX, int32_t originY, int32_t slot, int32_t& x, int32_t& y,
                                       std::string& name, int32_t& count) const {
    count = Count(3);
    // For such a slot only count is set; x, y and name keep what the caller had in them.
    if (slot < 0 || slot >= LayerCapacity) return;
    const TElmHandle& e = layers[1][static_cast<size_t>(slot)];
    x = e.x - originX;
    y = e.y - originY;
    name = e.pictureName.empty() ? "0" : e.pictureName;
}

void TQuen_SceneHandle::ApplyElementStates(const std::vector<int32_t>& values, uint8_t lastIndex) {
    // lastIndex is inclusive and held to the list's end; the empty case is handled apart because
    // size() - 1 would wrap.
    const size_t last = std::min<size_t>(lastIndex, values.size() == 0 ? 0 : values.size() - 1);
    if (values.empty()) return;
    // Guards the read of values at a fixed slot's entry, which may lie beyond a short list.
    auto has = [&](int32_t entry) { return static_cast<size_t>(entry) <= last; };
    for (size_t i = 0; i <= last && i < static_cast<size_t>(LayerCapacity); ++i) {
        TElmHandle& e = Element(3, static_cast<int32_t>(i));
        // As unsigned, a negative value becomes very large and falls to the last branch.
        const auto v = static_cast<uint32_t>(values[i]);
        if (v >= 21002 && v <= 2200806) {
            // Looks up the table's entries in the whole list, not just slot i; repeating this for
            // later slots writes the same places again.
            for (const InteriorFixedSlot& f : InteriorFixedSlots)
                if (has(f.entry) && values[static_cast<size_t>(f.entry)] == f.value) {
                    TElmHandle& placed = Element(3, f.entry);
                    placed.x = f.place.x;
                    placed.y = f.place.y;
                }
            e.pictureName = std::to_string(v);
            e.state = 1;
            e.LoadFrames(e.pictureName);
        } else if (v == 2) {
            // The value 2 shows the slot with the picture name it already has.
            e.state = 1;
            e.LoadFrames(e.pictureName);
        } else {
            e.state = 5;
            e.ClearFrames();
        }
    }
}
