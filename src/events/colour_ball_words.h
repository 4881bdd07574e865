#pragma once
// The colour-ball card's lotto words and its gift rules: the 22 words (1..22 on the wire), the 3-byte word
// entries of the card messages, the nineteen gifts with the words each rule needs, and which words an
// exchange request sends for a gift from the balls the player allocated.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int32_t LottoWordCount = 22;
inline constexpr int32_t LottoGiftCount = 19;
inline constexpr int32_t LottoGoldenToolGift = 3;
inline constexpr int32_t LottoGoldenToolCount = 6;

// Word 1..22 (GBK); empty for any other number.
const std::string& LottoWord(int32_t word);
// The word number of a GBK text, 0 when it is none of the 22.
int32_t LottoWordNumber(std::string_view text);

struct WordEntry {
    uint8_t word = 0;
    uint16_t count = 0;
    friend bool operator==(const WordEntry&, const WordEntry&) = default;
};
// 3-byte entries (word, count 16-bit little-endian) to the end: entries whose word is not 1..22 are
// skipped, a trailing part shorter than 3 bytes is ignored.
std::vector<WordEntry> ReadWordEntries(std::string_view bytes);
std::string PackWordEntries(const std::vector<WordEntry>& entries);

struct LottoGift {
    const char* text;  // UTF-8 source texts, GBK through LottoGiftText and LottoGiftHint
    uint8_t code;
    const char* hint;
};
const LottoGift& LottoGiftAt(int32_t gift);  // 0..18
std::string LottoGiftText(int32_t gift);
std::string LottoGiftHint(int32_t gift);
// The golden tool t (0..5) of gift 3 and its request code 0x0A + t.
std::string LottoGoldenTool(int32_t tool);
inline uint8_t LottoGoldenToolCode(int32_t tool) { return static_cast<uint8_t>(0x0A + tool); }

// Balls allocated per word, indexed by word number 1..22 (index 0 unused).
using LottoAllocation = std::array<int32_t, LottoWordCount + 1>;
bool LottoGiftMet(int32_t gift, const LottoAllocation& a);
// The entries an exchange for the gift sends; nothing when the allocation cannot make them up.
std::optional<std::vector<WordEntry>> LottoGiftWords(int32_t gift, const LottoAllocation& a);
