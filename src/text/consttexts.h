#pragma once
// The client's fixed texts, kept as tables that features index directly: written in UTF-8 here, held
// as GBK once first read. Every table checks its index (RangeError outside), since many indexes come
// from messages. The rows of a table belong to the feature that shows them; this file only holds them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class ConstTextTable {
public:
    // `utf8` must outlive the table (string literals); `first` is the number of the first entry.
    constexpr ConstTextTable(const char* const* utf8, size_t count, int32_t first = 0)
        : utf8_(utf8), count_(count), first_(first) {}
    template <size_t N>
    constexpr ConstTextTable(const char* const (&utf8)[N], int32_t first = 0) : ConstTextTable(utf8, N, first) {}

    // The GBK text of entry n; RangeError outside the table's numbers.
    const std::string& operator[](int64_t n) const;
    bool Has(int64_t n) const { return n >= first_ && n < first_ + static_cast<int64_t>(count_); }
    size_t Size() const { return count_; }
    int32_t First() const { return first_; }

private:
    const char* const* utf8_;
    size_t count_;
    int32_t first_;
    mutable std::unique_ptr<std::string[]> gbk_;
};

// The chat-send channels 0..7.
extern const ConstTextTable ChatChannelNames;
// "A".."Z", 0..25.
extern const ConstTextTable CapitalLetters;
// The twelve shichen of the game clock, 0..11.
extern const ConstTextTable ShichenNames;
// Column headings of the repair box, 0..3.
extern const ConstTextTable RepairBoxHeadings;
// The music window's rows 0..6 and their music names (row 6, the scene's default, has none).
extern const ConstTextTable MusicCategoryCaptions;
extern const ConstTextTable MusicCategoryNames;
// Entry 0 is the random hero; 1..51 are the heroes of the team battle mode, filled with that mode.
extern const ConstTextTable HeroNames;
// "一".."十": numeral n is entry n - 1.
extern const ConstTextTable ChineseNumerals;

// The pass-code prompt's four-character codes at (row, column), both 1..100. They only have to agree
// with the server: both sides make them from the same seed, [Codes] PassCodeSeed of the settings
// (SetPassCodeSeed overrides it). RangeError outside.
const std::string& PassCode(int32_t row, int32_t column);
inline constexpr int32_t PassCodeRows = 100;
inline constexpr int32_t PassCodeColumns = 100;
void SetPassCodeSeed(uint32_t seed);
