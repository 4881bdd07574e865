/*
 * Tests name characters against one shared table and turns refused ones into printable symbols.
 * The name test searches the whole table while the display test stops before its tail, so the
 * order of the entries matters. The symbol mapping does not use the table and accepts any two
 * bytes.
 */
#include "world/name_chars.h"

#include <array>
#include <cstddef>

namespace {
// Lead byte in the high half, trail byte in the low half.
constexpr std::array<uint16_t, 60> ForbiddenPairs{
    0xA0FF, 0xA140, 0xA144, 0xA14E, 0xA14F, 0xA152, 0xA1A3, 0xA1AB, 0xA1C6, 0xA1C8, 0xA1C9, 0xA1DF,
    0xA207, 0xA209, 0xA20A, 0xA220, 0xA258, 0xA3BB, 0xA3BC, 0xA3DE, 0xA3F8, 0xC6BF, 0xC6D9, 0xC73E,
    0xC73F, 0xC761, 0xC77B, 0xC803, 0xC81D, 0xF9FF, 0xFA40, 0xFA44, 0xFA4E, 0xFA4F, 0xFA52, 0xFAA3,
    0xFAAB, 0xFAC6, 0xFAC8, 0xFAC9, 0xFADF, 0xFB07, 0xFB09, 0xFB0A, 0xFB20, 0xFB58, 0xFCBB, 0xFCBC,
    0xFCDE, 0xFCF8, 0xFD1F, 0xFD39, 0xFFC4, 0xFFF9, 0xFFFA, 0xFFFF, 0xC858, 0xFD74, 0xFCAB, 0xFC61,
};
}  // namespace

bool IsForbiddenNameChar(int kind, uint8_t b1, uint8_t b2) {
    if (kind == 1) return b1 == 0 || b1 == ' ';
    if (kind != 2) return false;
    // Packed the way the table is written: b1 = 0xA1 and b2 = 0x40 give 0xA140, which is found.
    const uint16_t pair = static_cast<uint16_t>(b1 << 8 | b2);
    for (uint16_t p : ForbiddenPairs)
        if (p == pair) return true;
    return false;
}

bool IsMaskedDisplayChar(uint8_t b1, uint8_t b2) {
    const uint16_t pair = static_cast<uint16_t>(b1 << 8 | b2);
    // With 60 entries this covers indexes 0 to 55, so 0xC858, 0xFD74, 0xFCAB and 0xFC61 are
    // forbidden in names but not masked. An entry appended to the table moves this border by one.
    for (std::size_t i = 0; i + 4 < ForbiddenPairs.size(); ++i)
        if (ForbiddenPairs[i] == pair) return true;
    return false;
}

std::pair<char, char> MaskCharPair(uint8_t lead, uint8_t trail) {
    // Each symbol covers a band of byte values: the lead bands start at 160 (all below show "$"), the
    // trail bands at 0; the band starts are the first byte of each band.
    struct Band {
        uint8_t from;
        char symbol;
    };
    static constexpr Band LeadBands[] = {{0, '$'},    {160, '!'}, {166, '#'}, {171, '$'}, {176, '%'}, {181, '&'}, {186, '('},
                                         {191, ')'},  {196, '\\'}, {201, '+'}, {206, '<'}, {211, '='}, {216, '>'}, {221, '?'},
                                         {226, '/'},  {231, '['}, {236, ']'}, {241, '{'}, {246, '}'}};
    static constexpr Band TrailBands[] = {{0, '!'},   {16, '#'},  {31, '$'},  {46, '%'},  {61, '&'},  {76, '('},
                                          {91, ')'},  {106, '\\'}, {121, '+'}, {136, '<'}, {151, '='}, {166, '>'},
                                          {181, '?'}, {196, '/'}, {211, '['}, {226, ']'}, {241, '{'}};
    // The last band whose start is not above v wins, so the bands must stay in ascending order.
    // Lead 170 passes 160 and 166 but not 171 and gives "#"; trail 40 gives "$".
    const auto pick = [](const auto& bands, uint8_t v) {
        char symbol = bands[0].symbol;
        for (const Band& b : bands)
            if (v >= b.from) symbol = b.symbol;
        return symbol;
    };
    return {pick(LeadBands, lead), pick(TrailBands, trail)};
}
