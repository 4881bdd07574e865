// Questions about the loaded world map: walk cells, sea cells, the battlefield background of a position
// and the arrival spots of the six big world maps.
#include <cstdint>

#include "world/vosk_draw.h"

namespace {

// Coordinates count cells, so they are multiplied by CellSize before they serve as map pixels.
struct Spot {
    int16_t column, row;
};

// One arrival spot per area of 2112 × 1920 pixels, areas row by row (6 per row, 5 rows), one table per
// map 1000, 2000 … 6000. Spots are cells.
constexpr Spot ArrivalSpots[6][30] = {
    {{25, 21}, {55, 15}, {93, 15}, {146, 19}, {180, 22}, {235, 22}, {16, 58}, {73, 57}, {108, 54}, {145, 51},
     {167, 49}, {227, 51}, {19, 89}, {61, 94}, {105, 95}, {139, 104}, {177, 103}, {233, 100}, {25, 153}, {68, 143},
     {102, 142}, {129, 135}, {182, 134}, {235, 123}, {25, 171}, {74, 173}, {106, 179}, {134, 185}, {168, 185}, {230, 178}},
    {{27, 21}, {71, 18}, {101, 32}, {127, 33}, {188, 28}, {243, 15}, {20, 55}, {66, 57}, {95, 64}, {138, 62},
     {189, 63}, {239, 64}, {16, 81}, {69, 84}, {97, 99}, {145, 97}, {174, 99}, {233, 100}, {4, 145}, {43, 142},
     {99, 151}, {142, 143}, {176, 153}, {233, 137}, {16, 185}, {55, 179}, {98, 183}, {139, 173}, {173, 176}, {226, 176}},
    {{11, 20}, {68, 22}, {99, 21}, {127, 20}, {185, 23}, {224, 23}, {20, 51}, {63, 66}, {103, 65}, {126, 65},
     {185, 62}, {236, 70}, {22, 108}, {58, 103}, {102, 108}, {143, 109}, {182, 110}, {226, 111}, {22, 136}, {54, 136},
     {99, 151}, {91, 140}, {145, 141}, {219, 142}, {8, 177}, {70, 172}, {109, 192}, {140, 183}, {194, 193}, {228, 180}},
    {{20, 20}, {53, 30}, {98, 24}, {150, 21}, {181, 15}, {227, 16}, {19, 61}, {61, 76}, {107, 58}, {131, 52},
     {175, 62}, {241, 55}, {11, 100}, {48, 99}, {92, 101}, {143, 103}, {171, 110}, {220, 103}, {20, 113}, {64, 134},
     {109, 132}, {136, 133}, {200, 128}, {217, 139}, {30, 183}, {64, 184}, {100, 176}, {136, 173}, {175, 172}, {235, 183}},
    {{28, 18}, {63, 21}, {108, 23}, {156, 23}, {198, 26}, {242, 20}, {21, 64}, {74, 65}, {114, 59}, {153, 57},
     {198, 58}, {243, 58}, {16, 102}, {65, 92}, {116, 104}, {160, 105}, {200, 105}, {237, 102}, {29, 140}, {59, 149},
     {106, 144}, {156, 146}, {190, 144}, {239, 132}, {24, 176}, {70, 178}, {120, 178}, {136, 173}, {195, 181}, {233, 175}},
    {{28, 18}, {63, 21}, {110, 23}, {152, 25}, {198, 26}, {242, 20}, {21, 64}, {74, 65}, {114, 59}, {157, 58},
     {198, 58}, {243, 61}, {16, 102}, {59, 103}, {116, 105}, {160, 105}, {200, 99}, {237, 102}, {29, 140}, {59, 140},
     {106, 144}, {156, 146}, {185, 144}, {239, 132}, {20, 173}, {74, 175}, {120, 178}, {136, 173}, {197, 173}, {233, 175}},
};

// Landmark components near the battle position and what each adds to the battlefield code.
struct Landmark {
    // Both ends are inclusive. The ranges in the table don't overlap, so a component number
    // matches at most one entry and the order of the entries has no effect.
    int32_t low, high;
    uint16_t add;
};
constexpr Landmark Landmarks[] = {
    {3250, 3269, 311}, {3270, 3285, 310}, {3286, 3301, 314}, {3302, 3309, 313}, {3310, 3333, 312},
};

// The ground groups the battlefield background is chosen by, in the order they are tried; -1 ends a group.
constexpr int16_t GroundGroups[5][6] = {
    {0, 4, 8, 24, -1, -1}, {12, -1, -1, -1, -1, -1}, {40, 44, 48, 52, 54, -1}, {60, 62, 64, -1, -1, -1}, {30, 34, 38, -1, -1, -1},
};

// Returns the index of the group that holds the code, or -1 when none does, as for the water codes
// 80 and 90. No code stands in two groups.
int32_t GroupOf(uint8_t code) {
    for (int32_t k = 0; k < 5; ++k)
        for (int16_t c : GroundGroups[k]) {
            if (c < 0) break;
            if (c == code) return k;
        }
    return -1;
}

}  // namespace

// Coordinates are in thirds of a cell, hence the limit of three times the map size. Anything
// outside the map counts as blocked, which also keeps the mask index in range.
bool TVosk_Draw::IsCellBlocked(int32_t x16, int32_t y16) const {
    if (x16 < 0 || y16 < 0 || x16 >= 3 * mapWidth_ || y16 >= 3 * mapHeight_) return true;
    // The mask is stored column by column: one byte holds eight neighbouring x positions, and the
    // next byte is the same eight one step down. For x16 = 10, y16 = 5 this reads byte
    // WalkColumnBytes + 5 and tests 0x80 >> 2 = 0x20.
    const uint8_t byte = walkMask_[static_cast<size_t>(x16 / 8) * WalkColumnBytes + static_cast<size_t>(y16)];
    return (byte & (0x80 >> (x16 % 8))) != 0;
}

bool TVosk_Draw::IsSeaAt(int32_t x, int32_t y) const {
    // Tested before the division, which rounds toward zero and would turn a slightly negative
    // position into cell 0.
    if (x < 0 || y < 0) return true;
    const int32_t c = x / CellSize, r = y / CellSize;
    // Beyond the mask is open sea: nothing there can be walked or built on.
    if (c >= 80 * 8 || r >= SeaColumnBytes) return true;
    // Also stored by columns, but here the lowest bit is the leftmost cell, the reverse of the
    // walk mask: cell column 10 is bit 0x04 of byte column 1.
    const uint8_t byte = seaMask_[static_cast<size_t>(c / 8) * SeaColumnBytes + static_cast<size_t>(r)];
    return (byte & (0x01 << (c % 8))) != 0;
}

// Looks through the flat components in list order and stops at the first landmark within one cell
// in any direction. The code is changed only when the result is true.
bool TVosk_Draw::NearLandmark(int32_t column, int32_t row, uint16_t& code) const {
    for (const TVosk_MapComponent& m : lists_[0]) {
        if (m.Column < column - 1 || m.Column > column + 1 || m.Row < row - 1 || m.Row > row + 1) continue;
        for (const Landmark& l : Landmarks)
            if (m.Number >= l.low && m.Number <= l.high) {
                code = static_cast<uint16_t>(code + l.add);
                return true;
            }
    }
    return false;
}

// Builds the code as a sum: base by direction, then either a landmark's number alone or 100 for
// mountains or 200 for water plus the dominant ground group. Direction 2 with mountains only and
// group 2 gives 10000 + 100 + 2 = 10102.
void TVosk_Draw::ComputeBattleGround(uint16_t x, uint16_t y, uint8_t direction) {
    // The cell is rounded up.
    const int32_t c = x / CellSize + (x % CellSize != 0 ? 1 : 0);
    const int32_t r = y / CellSize + (y % CellSize != 0 ? 1 : 0);
    uint16_t code = (direction >= 1 && direction <= 4) ? 10000 : 11000;
    if (NearLandmark(c, r, code)) {
        BattleGroundCode = code;
        return;
    }
    auto inside = [&](int32_t column, int32_t row) { return column >= 0 && column < mapWidth_ && row >= 0 && row < mapHeight_; };
    int32_t water = 0, mountains = 0;
    int32_t groups[5] = {0, 0, 0, 0, 0};
    // This window is 6 × 6 and reaches one cell further left and up than right and down; the other
    // two are centred on the cell.
    for (int32_t i = c - 3; i <= c + 2; ++i)
        for (int32_t j = r - 3; j <= r + 2; ++j)
            if (inside(i, j) && (GroundCodeAt(i, j) == 80 || GroundCodeAt(i, j) == 90)) ++water;
    for (int32_t i = c - 4; i <= c + 4; ++i)
        for (int32_t j = r - 6; j <= r + 6; ++j)
            if (inside(i, j) && CellLayer(i, j, 3) != 0) ++mountains;
    for (int32_t i = c - 5; i <= c + 5; ++i)
        for (int32_t j = r - 5; j <= r + 5; ++j)
            if (inside(i, j)) {
                const int32_t g = GroupOf(GroundCodeAt(i, j));
                if (g >= 0) ++groups[g];
            }
    // Raw cell counts are compared although the mountain window is larger (9 × 13). A tie goes to
    // water.
    if (mountains > 0 && water > 0)
        code = static_cast<uint16_t>(code + (mountains > water ? 100 : 200));
    else if (mountains > 0)
        code = static_cast<uint16_t>(code + 100);
    else if (water > 0)
        code = static_cast<uint16_t>(code + 200);
    // Group 1 stands when no group is frequent enough.
    int32_t dominant = 1;
    // 121 is the full 11 × 11 window. With integer division a group needs 74 cells (7400 / 121 =
    // 61), since 73 gives 60; two groups can't both reach that. Cells off the map still count in
    // the divisor, so near a corner the default is kept.
    for (int32_t k = 0; k < 5; ++k)
        if (groups[k] * 100 / 121 > 60) {
            dominant = k;
            break;
        }
    BattleGroundCode = static_cast<uint16_t>(code + dominant);
}

void TVosk_Draw::MoveToArrivalSpot(int32_t map, int32_t& x, int32_t& y) {
    // Other map numbers leave the position unchanged; this test also keeps the table index within
    // 0 to 5.
    if (map % 1000 != 0 || map < 1000 || map > 6000) return;
    const Spot* spots = ArrivalSpots[map / 1000 - 1];
    // The areas are tested against the starting position, because x and y are overwritten inside
    // the loop, which runs on after a match.
    const int32_t x0 = x, y0 = y;
    for (int32_t row = 0; row < 5; ++row)
        for (int32_t column = 0; column < 6; ++column) {
            const int32_t left = column * 2112, right = column == 5 ? 12815 : column * 2112 + 2111;
            const int32_t top = row * 1920, bottom = row * 1920 + 1919;
            // The areas leave one-pixel seams between them; a position on a seam stays where it is.
            if (x0 >= left && x0 < right && y0 >= top && y0 < bottom) {
                // On map 1000, position (5000, 2000) lies in column 2, row 1, so entry 8 is taken:
                // cell (108, 54), pixel (5184, 2592).
                const Spot& s = spots[row * 6 + column];
                x = s.column * CellSize;
                y = s.row * CellSize;
            }
        }
}
