#pragma once
// The menu module's small shared helpers: the game calendar (a time value in ke since the
// first ke of game year 1 as year, month, day, shichen and ke, and the texts built from it), the
// eight-way direction from one point to another, and the menu's own copies of the packet field readers
// and writers.
//
// Game clock: 8 ke to a shichen, 96 ke to a day, 30-day months, 12-month years.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace calendar {
constexpr uint32_t KePerShichen = 8;
constexpr uint32_t KePerDay = 96;
constexpr uint32_t KePerMonth = 2880;
constexpr uint32_t KePerYear = 34560;
}  // namespace calendar

struct GameDate {
    uint32_t yearIndex;  // t div 34560: year 1 is index 0
    uint32_t month;      // 1..12
    uint32_t day;        // 1..30
    uint32_t shichen;    // 0..11
    uint32_t ke;         // 0..7
};
GameDate SplitGameTime(uint32_t t);

// The twelve shichen names 子 丑 寅 卯 辰 巳 午 未 申 酉 戌 亥 (GBK), by index.
const std::array<std::string, 12>& ShichenNames();

// "青岚" + (year index + 1) + "年" + month + "月" + day + "日" + shichen name + "时" + ke + "刻" (GBK).
// RangeError when the year index does not fit a byte (t of 8,847,360 or more).
std::string GameTimeText(uint32_t t);
// 0 up, 1 up-left, 2 left, 3 down-left, 4 down, 5 down-right, 6 right, 7 up-right (y grows downwards);
// the same point gives 4.
int DirectionTowards(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// Four bytes, lowest first.
std::string MenuPackInt32(int32_t value);
