/*
 * Holds the rules of the prisoner list as free functions without shared mutable state: jail lookup
 * by region, the text of a release time, and scrolling. Offsets are the index of the first row
 * shown, and the scroll functions keep them between 0 and count - ShownRows. ThumbPosition and
 * OffsetForThumb convert between that offset and the thumb's pixel position.
 */
#include "features/world/prison_list.h"

#include <algorithm>
#include <array>

#include "base/gbk.h"

namespace prisonlist {

namespace {

struct PlJail {
    uint8_t region;
    int32_t map;
};
constexpr std::array<PlJail, 19> PlJails{{
    {10, 2446}, {11, 2505}, {12, 4103},  {14, 6203}, {15, 2206}, {16, 4505}, {19, 2106},
    {20, 3504}, {21, 10333}, {22, 6121}, {23, 4306}, {24, 3406}, {25, 4385}, {26, 5202},
    {27, 6122}, {32, 3102}, {33, 1206},  {35, 3207}, {36, 5102},
}};

// Keeps regions known to have no jail apart from unknown ones, which JailMapOf reports as 0.
bool PlNoJail(uint8_t r) {
    return r == 13 || r == 17 || r == 18 || (r >= 28 && r <= 31) || r == 34 || r == 37 || (r >= 52 && r <= 55);
}

std::string PlTwoPlaces(uint32_t v) { return (v < 10 ? " " : "") + std::to_string(v); }

}  // namespace

int32_t JailMapOf(uint8_t region) {
    for (const PlJail& j : PlJails)
        if (j.region == region) return j.map;
    return PlNoJail(region) ? -1 : 0;
}

uint16_t JailRequestMap(uint8_t region) {
    const int32_t map = JailMapOf(region);
    return map > 0 ? static_cast<uint16_t>(map) : 0;
}

std::string FormatReleaseTime(int32_t releaseTime) {
    static const std::array<const std::string*, 12> hours{
        &"子"_gbk, &"丑"_gbk, &"寅"_gbk, &"卯"_gbk, &"辰"_gbk, &"巳"_gbk,
        &"午"_gbk, &"未"_gbk, &"申"_gbk, &"酉"_gbk, &"戌"_gbk, &"亥"_gbk,
    };
    // Unsigned arithmetic keeps the remainders from going negative, so hour stays within 0 to 11
    // and is a valid index.
    const auto t = static_cast<uint32_t>(releaseTime);
    const uint32_t month = t % 34560 / 2880 + 1, day = t % 34560 % 2880 / 96 + 1;
    const uint32_t hour = t % 96 / 8, ke = t % 8;
    return PlTwoPlaces(month) + "月"_gbk + PlTwoPlaces(day) + "日"_gbk + *hours[hour] + "时"_gbk + std::to_string(ke) +
           "刻"_gbk;
}

int32_t ScrolledUp(int32_t offset) { return offset >= 1 ? offset - 1 : offset; }

// With 25 entries the offset stops at 15, where the last ten rows are shown; a list of ten or
// fewer does not move from 0.
int32_t ScrolledDown(int32_t count, int32_t offset) { return offset < count - ShownRows ? offset + 1 : offset; }

int32_t ThumbPosition(int32_t count, int32_t offset) {
    // Also keeps the division below from dividing by zero when exactly ten rows exist.
    if (count <= ShownRows) return ThumbTop;
    const int32_t at = std::clamp(offset, 0, count - ShownRows);
    // 30 entries at offset 5 give 78 + 172 * 5 / 20 = 121.
    return ThumbTop + (ThumbBottom - ThumbTop) * at / (count - ShownRows);
}

int32_t OffsetForThumb(int32_t count, int32_t thumbTop) {
    if (count <= ShownRows) return 0;
    const int32_t along = std::clamp(thumbTop, ThumbTop, ThumbBottom) - ThumbTop;
    // Truncates, so the last offset needs the thumb at the very bottom: with 30 entries a thumb at
    // 249 gives 19 and at 250 gives 20.
    return (count - ShownRows) * along / (ThumbBottom - ThumbTop);
}

void KeepInside(int32_t count, int32_t& offset, int32_t& selected) {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    offset = std::clamp(offset, 0, std::max(0, count - ShownRows));
    if (selected < 0 || selected >= count) selected = -1;
}

}  // namespace prisonlist
