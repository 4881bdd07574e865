/*
 * Answers questions about a house floor from plain numbers: map number, style, door state,
 * furniture kind and character ids. It keeps no state, so the functions can be called in any
 * order. The style found for a house kind feeds the floor set-up and both cell lists. Within the
 * 23xxx and 24xxx series, the last two digits of the map, low or high and odd or even, choose the
 * plan. The furniture rules turn a kind, and for clicks the clicker's standing, into an action or
 * a label position.
 */
#include "housing/rald_house_floor.h"

#include <utility>

namespace house_floor {

// Kind 0 and kinds above 20 give nullopt, on which SetUpHouseScene keeps the style class it
// already had.
std::optional<uint8_t> StyleOfKind(uint8_t k) {
    if (k == 1 || k == 2 || k == 7 || k == 8) return 1;
    if ((k >= 3 && k <= 6) || (k >= 9 && k <= 11)) return 4;
    if (k == 12 || k == 13 || k == 17 || k == 18) return 5;
    if ((k >= 14 && k <= 16) || k == 19 || k == 20) return 7;
    return std::nullopt;
}

// Only the last two digits count within a series, so 23137 gives the same set-up as 23037. The
// scene's number is not the map's: for 23037, n is 37, above 36 and odd, so style 1 gets columns
// 16 to 23, rows 18 to 24 and scene 24001, while style 4 gets the other rectangle and scene 24004.
std::optional<HouseFloorSetup> SetupOf(int32_t map, uint8_t style) {
    const int32_t n = map % 100;
    const bool odd = n % 2 == 1;
    if (map >= 23000 && map <= 23999) {
        if (n > 36) {
            HouseFloorSetup s = style == 4 ? HouseFloorSetup{17, 19, 24, 25, {}} : HouseFloorSetup{16, 18, 23, 24, {}};
            s.scene = !odd ? "24002" : style == 4 ? "24004" : "24001";
            return s;
        }
        return HouseFloorSetup{17, 18, 23, 25, !odd ? "23002" : style == 4 ? "23004" : "23001"};
    }
    if (map >= 24000 && map <= 24999) {
        if (n > 24) {
            // In the 24xxx series the style changes just the scene of odd floors, never the
            // rectangle: 24025 shows 24007 for style 7 and 24005 for any other.
            if (odd) return HouseFloorSetup{17, 19, 27, 28, style == 7 ? "24007" : "24005"};
            return HouseFloorSetup{18, 21, 28, 28, "24006"};
        }
        if (odd) return HouseFloorSetup{18, 19, 27, 29, style == 7 ? "23007" : "23005"};
        return HouseFloorSetup{19, 19, 26, 29, "23006"};
    }
    return std::nullopt;
}

namespace {

// Appends at most `count` cells in list order; the default takes the whole list.
void AddCells(std::vector<HouseStairCell>& out, std::initializer_list<std::pair<int32_t, int32_t>> cells, bool blocked,
              size_t count = SIZE_MAX) {
    size_t i = 0;
    for (const auto& [c, r] : cells) {
        if (i++ >= count) break;
        out.push_back({c, r, blocked});
    }
}

}  // namespace

// These cells correct the rectangle from SetupOf, so they must be applied after it. On map 23001
// the rectangle spans columns 17 to 23: (24, 22) opens a cell just right of it, and (16, 24) one
// just left of it when v is 1.
std::vector<HouseStairCell> StairCells(int32_t map, uint8_t style, uint8_t v) {
    std::vector<HouseStairCell> out;
    const int32_t n = map % 100;
    const bool odd = n % 2 == 1;
    if (map >= 23000 && map <= 23999) {
        if (n > 36) {
            if (!odd) AddCells(out, {{23, 25}}, false);
            else if (style == 4) AddCells(out, {{21, 26}}, false);
            else {
                AddCells(out, {{21, 25}}, false);
                if (v == 1) AddCells(out, {{22, 17}}, false);
            }
        } else if (odd) {
            AddCells(out, {{24, 22}}, false);
            if (v == 1) AddCells(out, {{16, 24}}, false);
        } else {
            AddCells(out, {{24, 25}}, false);
        }
        return out;
    }
    // Even 24xxx floors and maps outside both series get an empty list.
    if (map < 24000 || map > 24999 || !odd) return out;
    if (n < 25) {
        AddCells(out, {{28, 23}, {28, 24}}, false);
        if (style == 7) return out;
        AddCells(out, {{18, 25}, {18, 26}, {19, 26}, {19, 27}, {20, 27}, {18, 28}, {18, 29}, {19, 29}, {20, 29}}, true);
        // The first element spells out std::pair so that auto can deduce the list's type; bare
        // braces alone would not compile.
        const auto stairs = {std::pair{17, 26}, {16, 25}, {15, 25}, {14, 25}, {13, 25}, {13, 24},
                             {14, 24},          {13, 23}, {12, 22}, {12, 21}, {11, 20}, {11, 19}};
        // The order of the list matters: v 1 frees all 12 cells, v 2 the first 10, so (11, 20) and
        // (11, 19) are left out. Any other v frees none of them.
        if (v == 1) AddCells(out, stairs, false);
        else if (v == 2) AddCells(out, stairs, false, 10);
        return out;
    }
    AddCells(out, {{21, 29}, {22, 29}}, false);
    if (style == 7) return out;
    AddCells(out, {{23, 19}, {24, 19}, {24, 20}, {24, 21}, {25, 21}, {26, 19}, {26, 20}, {27, 19}, {27, 20}, {27, 21}}, true);
    const auto stairs = {std::pair{24, 18}, {23, 17}, {23, 16}, {22, 16}, {22, 15}, {22, 14},
                         {21, 14},          {20, 14}, {19, 13}, {18, 12}, {17, 12}};
    // Here v 2 stops after 8 of the 11 cells, leaving out (19, 13), (18, 12) and (17, 12).
    if (v == 1) AddCells(out, stairs, false);
    else if (v == 2) AddCells(out, stairs, false, 8);
    return out;
}

// Style 5 on an odd low 24xxx floor blocks the full block of columns 18 to 20 and rows 26 to 29,
// including cells such as (19, 28) that StairCells leaves alone.
std::vector<HouseStairCell> WorkingBlockedCells(int32_t map, uint8_t style) {
    std::vector<HouseStairCell> out;
    const int32_t n = map % 100;
    const bool odd = n % 2 == 1;
    if (map >= 23000 && map <= 23999 && odd && style == 1) {
        if (n < 37) AddCells(out, {{17, 24}, {17, 25}, {18, 24}, {18, 25}}, true);
        else AddCells(out, {{22, 18}, {22, 19}, {23, 18}, {23, 19}}, true);
    } else if (map >= 24000 && map <= 24999 && style == 5) {
        if (n < 25 && odd)
            AddCells(out, {{18, 26}, {18, 27}, {19, 26}, {19, 27}, {19, 28}, {19, 29}, {18, 28}, {18, 29}, {20, 26}, {20, 27}, {20, 28}, {20, 29}}, true);
        else if (n < 25) AddCells(out, {{19, 27}, {19, 28}, {19, 29}}, true);
        else if (!odd) AddCells(out, {{26, 21}, {27, 21}, {28, 21}}, true);
        else
            AddCells(out, {{24, 19}, {24, 20}, {24, 21}, {25, 19}, {25, 20}, {25, 21}, {26, 19}, {26, 20}, {26, 21}, {27, 19}, {27, 20}, {27, 21}}, true);
    }
    return out;
}

// A tenant displaces the owner: with owner 5000 and tenant 6000, 6000 is the resident and 5000
// counts as a visitor.
bool IsResident(int32_t ownId, int32_t ownerId, int32_t tenantId) {
    return (ownId == ownerId && tenantId == 0) || (tenantId != 0 && ownId == tenantId);
}

bool FurnitureBusy(int32_t ownId, bool tradeOpen) { return (ownId >= 71 && ownId <= 400) || (ownId > 1900 && tradeOpen); }

// Boxes and purchase stalls ignore `resident`. Kind 0, kinds 33 to 76 and those above 77 do
// nothing.
HouseFurnitureClick UseOf(uint16_t kind, bool resident) {
    if (kind >= 1 && kind <= 16) return HouseFurnitureClick::OpenBox;
    if (kind >= 17 && kind <= 20) return HouseFurnitureClick::OpenPurchase;
    if (kind >= 21 && kind <= 24) return resident ? HouseFurnitureClick::OpenSalesOwner : HouseFurnitureClick::OpenSales;
    if (kind >= 25 && kind <= 32) return resident ? HouseFurnitureClick::AskRest : HouseFurnitureClick::RequestRest;
    if (kind == 77) return resident ? HouseFurnitureClick::OpenGameBoard : HouseFurnitureClick::RequestGame;
    return HouseFurnitureClick::None;
}

std::optional<std::pair<int32_t, int32_t>> LabelOffsetOf(uint16_t k) {
    struct Row {
        uint16_t first, last;
        int32_t dx, dy;
        bool odd, even;  // which kinds of the range: odd ones, even ones (both for a plain range)
    };
    // Each kind from 1 to 77 fits exactly one row, so the order of the rows does not affect the
    // result.
    static constexpr Row rows[] = {
        {1, 3, 80, 100, true, false},   {2, 4, 0, 100, false, true},    {5, 7, 60, 80, true, false},
        {6, 8, 10, 80, false, true},    {9, 11, 70, 110, true, false},  {10, 12, -10, 110, false, true},
        {13, 15, 50, 130, true, false}, {14, 16, -30, 130, false, true}, {17, 19, 20, 90, true, false},
        {18, 20, 10, 90, false, true},  {21, 24, 20, 110, true, true},  {25, 27, 60, 70, true, false},
        {26, 28, 0, 70, false, true},   {29, 31, 30, 60, true, false},  {30, 32, 0, 70, false, true},
        {33, 35, 70, 150, true, false}, {34, 36, 0, 150, false, true},  {37, 39, 60, 100, true, false},
        {38, 40, 20, 100, false, true}, {41, 43, 80, 120, true, false}, {42, 44, -30, 120, false, true},
        {45, 47, 70, 120, true, false}, {46, 48, -30, 120, false, true}, {49, 51, 50, 70, true, false},
        {50, 52, 15, 65, false, true},  {53, 55, 50, 65, true, false},  {54, 56, 15, 65, false, true},
        {57, 58, 30, 80, true, true},   {59, 60, 30, 70, true, true},   {61, 64, 30, 70, true, true},
        {65, 65, 0, 100, true, true},   {68, 68, 0, 100, true, true},   {66, 67, 30, 100, true, true},
        {69, 72, 0, 100, true, true},   {73, 74, 0, 100, true, true},   {75, 75, 32, 100, true, true},
        {76, 76, 30, 110, true, true},  {77, 77, 24, 58, true, true}};
    for (const Row& r : rows) {
        if (k < r.first || k > r.last) continue;
        // The paired rows ("1, 3") name two kinds of one parity; the ranges ("21-24") every kind.
        const bool paired = r.odd != r.even;
        // Kind 18 lies within 17 to 19 but is even, so that row is skipped and the next, 18 to 20,
        // gives (10, 90).
        if (paired && (k % 2 == 1) != r.odd) continue;
        return std::pair{r.dx, r.dy};
    }
    return std::nullopt;
}

}  // namespace house_floor
