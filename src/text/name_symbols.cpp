#include "text/name_symbols.h"

#include <array>
#include <utility>

namespace {
// Upper bounds of the ranges of the first byte, with the symbol of each range.
constexpr std::array<std::pair<uint8_t, char>, 19> FirstSymbols{{
    {159, '$'}, {165, '!'}, {170, '#'}, {175, '$'}, {180, '%'}, {185, '&'}, {190, '('},
    {195, ')'}, {200, '\\'}, {205, '+'}, {210, '<'}, {215, '='}, {220, '>'}, {225, '?'},
    {230, '/'}, {235, '['}, {240, ']'}, {245, '{'}, {255, '}'},
}};
// The second byte: ranges of 15 after the first of 16.
constexpr std::array<std::pair<uint8_t, char>, 17> SecondSymbols{{
    {15, '!'}, {30, '#'}, {45, '$'}, {60, '%'}, {75, '&'}, {90, '('}, {105, ')'}, {120, '\\'}, {135, '+'},
    {150, '<'}, {165, '='}, {180, '>'}, {195, '?'}, {210, '/'}, {225, '['}, {240, ']'}, {255, '{'},
}};

template <size_t N>
char SymbolOf(const std::array<std::pair<uint8_t, char>, N>& table, uint8_t b) {
    for (const auto& [upper, symbol] : table)
        if (b <= upper) return symbol;
    return table.back().second;
}

constexpr std::array<std::pair<uint8_t, uint8_t>, 8> PunctuationPairs{{
    {0xA0, 0xFF}, {0xA1, 0x40}, {0xA3, 0xBC}, {0xC7, 0x3F}, {0xF9, 0xFF}, {0xFA, 0x40}, {0xFC, 0xBC}, {0xFF, 0xFF},
}};

bool IsPunctuationPair(uint8_t b1, uint8_t b2) {
    for (const auto& [a, b] : PunctuationPairs)
        if (a == b1 && b == b2) return true;
    return false;
}

std::string_view TrimControls(std::string_view s) {
    while (!s.empty() && static_cast<uint8_t>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<uint8_t>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}
}  // namespace

std::string EncodeCharCode(uint8_t b1, uint8_t b2) { return {SymbolOf(FirstSymbols, b1), SymbolOf(SecondSymbols, b2)}; }

bool IsCodeSymbol(uint8_t c) {
    for (const auto& [upper, symbol] : FirstSymbols)
        if (static_cast<uint8_t>(symbol) == c) return true;
    for (const auto& [upper, symbol] : SecondSymbols)
        if (static_cast<uint8_t>(symbol) == c) return true;
    return false;
}

std::string StripNameSymbols(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    // Every character is looked at, the last byte too; a lead byte with no trail byte after it is the
    // broken end of a name and goes.
    while (i < text.size()) {
        const uint8_t b = static_cast<uint8_t>(text[i]);
        if (b >= 0x80) {
            if (i + 1 >= text.size()) break;
            const uint8_t t = static_cast<uint8_t>(text[i + 1]);
            if (!IsPunctuationPair(b, t)) out.append(text.substr(i, 2));
            i += 2;
        } else {
            if (b != 0 && b != ' ') out.push_back(static_cast<char>(b));
            ++i;
        }
    }
    return std::string(TrimControls(out));
}
