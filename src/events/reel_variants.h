#pragma once
// The three-reel machine's data and reel motion: the nine event variants (ticket, title, nine prize
// symbols and the prizes shown as a miss), variant 4's bonus set, variant 5's prize translation, and one
// reel's strip, speed table and stepping. The server draws every prize; the reels only show it.
#include <array>
#include <cstdint>
#include <string>

inline constexpr int32_t ReelSymbolCount = 9;
inline constexpr uint8_t ReelItemVariant = 10;  // the variant defined by a token item's record
inline constexpr uint8_t ReelNoPlace = 255;      // no strip place holds the item
inline constexpr int32_t ReelCell = 120;         // a symbol's picture, square

struct ReelVariantInfo {
    uint16_t ticket = 0;  // 0: the lever needs no ticket
    const char* title = "";  // UTF-8 source text
    std::array<uint16_t, ReelSymbolCount> symbols{};
    std::array<uint16_t, 6> misses{};  // the entries after the variant's miss prizes are 0
};

// Variants 1..9; null for any other number.
const ReelVariantInfo* ReelVariantOf(uint8_t variant);
// Variant 4's symbols once a bonus prize is pending.
const std::array<uint16_t, ReelSymbolCount>& ReelBonusSymbols();
// Variant 5: the prize that each of the nine symbol positions stands for.
const std::array<uint16_t, ReelSymbolCount>& ReelVariant5Translation();

// Variant 10 reads its nine symbols and its miss symbol from the token's item record; a record too short
// for them gives zeros.
std::array<uint16_t, ReelSymbolCount> TokenSymbols(const std::string& record);
uint16_t TokenMissSymbol(const std::string& record);

// Random numbers 0..8 drawn until `count` different ones are collected, in the order drawn.
template <size_t N> std::array<uint8_t, N> DrawDistinctSymbols();
extern template std::array<uint8_t, 9> DrawDistinctSymbols<9>();
extern template std::array<uint8_t, 3> DrawDistinctSymbols<3>();

// The pixels per step a reel moves at a step count: it speeds up over the first twelve steps and slows
// down from step 42.
uint8_t ReelSpeedFor(uint16_t stepCount);

struct Reel {
    std::array<uint8_t, ReelSymbolCount> strip{};  // symbol numbers, a permutation of 0..8
    uint8_t offset = 5;       // pixels the shown symbol has moved down, 0..120
    uint8_t interval = 40;    // ms between steps
    uint32_t lastStep = 0;
    uint16_t stepCount = 1;
    uint8_t position = 0;     // index into the strip
    uint8_t stopStep = 0;
    uint8_t speed = 5;
    bool stopped = false;

    // A fresh strip at its start place.
    void Reset(const std::array<uint8_t, ReelSymbolCount>& newStrip);
    // One step when the interval has passed: the offset moves on, a full cell moves the position on and
    // the reel stops once its step count reaches the stop step. True when the reel stopped now.
    bool Step(uint32_t now);
    uint8_t ShownSymbol() const { return strip[position]; }
    uint8_t NextSymbol() const { return strip[(position + 1u) % ReelSymbolCount]; }
};
