#pragma once
// The number lottery's wire records (type 151, sub-codes 31..50), as the handler hands them to the
// prize window, the draw and the exchange menu. Readers that take them from a body live with the
// handler and check every length.
#include <array>
#include <cstdint>
#include <string>

// Winning ticket groups by prize: index 3 common, 4 fourth, 5 third, 6 head, 7 second; 0..2 unused.
struct LottoPrizeCounts {
    std::array<uint32_t, 8> counts{};
};

struct LottoPrizeInfo {
    int64_t pool = 0;  // above 0 while the period's prize money is still accumulating
    int64_t headAmount = 0;
    uint32_t headGroups = 0;
    int64_t secondAmount = 0;
    uint32_t secondGroups = 0;
    int64_t thirdAmount = 0;
    uint32_t thirdGroups = 0;
    int64_t fourthAmount = 0;
    uint32_t fourthGroups = 0;
};

struct LottoWinner {
    std::string name;  // empty: an empty entry
    uint16_t headGroups = 0;
};
