#pragma once
// Game dates as the pet and family windows show them (the world calendar splits its own GameDate).
// A game time is a count of ke: 8 ke to a shichen, 96 to a day, 30 days to a month, 12 months to a year.
#include <cstdint>
#include <string>

struct ShownGameDate {
    uint8_t year = 0;  // whole years (cut to a byte, as the windows show it)
    uint8_t month = 1;  // 1..12
    uint8_t day = 1;    // 1..30
};

inline constexpr uint32_t KePerDay = 96;
inline constexpr uint32_t KePerMonth = 30 * KePerDay;
inline constexpr uint32_t KePerYear = 12 * KePerMonth;

ShownGameDate SplitGameDate(uint32_t ke);
// Two columns: " 7" below 10, "12" from 10 on.
std::string TwoCharNumber(uint8_t n);
// By kind: 1 "MM月DD日", 2 the year, 3 the month, 4 the day, 5 the shichen (0..11), 6 the ke within it
// (0..7); any other kind "MM月DD日" + shichen name + "时" + ke + "刻". GBK.
std::string GameDateText(uint32_t ke, uint8_t kind);
