/*
 * Converts text between GBK and Big5 in two ways. GbToBig5 and Big5ToGb walk the bytes and replace
 * one character at a time, asking first the order tables filled through AddGBOrder and
 * AddBID5Order, then tables derived from the code pages and the script dictionary. TGBBIG5Convert
 * sends the whole text through the code pages and the dictionary at once and uses neither kind of
 * table. Throughout the tables a code of 0 means that there is no equivalent.
 */
#include "text/gbbig5.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/codepage.h"

namespace {

// The table is created zero-filled at the first call, so entries can be added at any time, even
// during static initialisation.
std::array<uint16_t, GBOrderSize>& GBOrder() {
    static std::array<uint16_t, GBOrderSize> table{};
    return table;
}

std::array<uint16_t, BIG5OrderSize>& BIG5Order() {
    static std::array<uint16_t, BIG5OrderSize> table{};
    return table;
}

// Every double-byte character of a code page, converted at once: the source characters one per line,
// through the code pages and the script dictionary (a line break keeps phrases from forming across
// characters), back one per line. A line that is not a single double-byte character has no equivalent.
struct DerivedTable {
    int firstLead;
    std::vector<uint16_t> codes;  // by (lead - firstLead) * 256 + trail
    uint16_t At(uint8_t lead, uint8_t trail) const {
        // Without this test a smaller lead would give a negative difference, which turns into a
        // huge index.
        if (lead < firstLead) return 0;
        size_t i = static_cast<size_t>(lead - firstLead) * 256 + trail;
        return i < codes.size() ? codes[i] : 0;
    }
};

// Builds the table with one conversion call for all characters instead of one call each. The list
// of characters and the converted lines run in the same order, and that pairing is what assigns
// each result to its source.
template <class IsChar, class Script>
DerivedTable BuildDerived(int firstLead, IsChar isChar, int fromCodePage, int toCodePage, Script script) {
    DerivedTable t{firstLead, std::vector<uint16_t>(static_cast<size_t>(0xFF - firstLead + 1) * 256, 0)};
    std::vector<std::pair<uint8_t, uint8_t>> chars;
    std::string source;
    for (int lead = firstLead; lead <= 0xFE; ++lead)
        for (int trail = 0x40; trail <= 0xFE; ++trail)
            if (isChar(lead, trail)) {
                chars.emplace_back(static_cast<uint8_t>(lead), static_cast<uint8_t>(trail));
                source.push_back(static_cast<char>(lead));
                source.push_back(static_cast<char>(trail));
                source.push_back('\n');
            }
    // The script conversion sits between the two code page steps because it is given UTF-8
    // (65001).
    std::string converted =
        platform::ConvertCodePage(script(platform::ConvertCodePage(source, fromCodePage, 65001)), 65001, toCodePage);
    size_t pos = 0;
    for (const auto& [lead, trail] : chars) {
        size_t end = converted.find('\n', pos);
        // If the output has fewer lines than characters, the rest keep 0.
        if (end == std::string::npos) break;
        std::string_view line(converted.data() + pos, end - pos);
        // Moves on even when the line is rejected below, so that the next character still meets
        // its own line.
        pos = end + 1;
        if (line.size() == 2 && static_cast<uint8_t>(line[0]) >= 0x81)
            t.codes[static_cast<size_t>(lead - firstLead) * 256 + trail] =
                static_cast<uint16_t>(static_cast<uint8_t>(line[0]) << 8 | static_cast<uint8_t>(line[1]));
    }
    return t;
}

bool IsGbkPair(int lead, int trail) { return lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail <= 0xFE && trail != 0x7F; }
bool IsBig5Pair(int lead, int trail) {
    return lead > 0xA0 && ((trail >= 0x40 && trail <= 0x7E) || (trail >= 0xA1 && trail <= 0xFE));
}

// Built at the first lookup that needs it and then kept; the first such call bears the cost of the
// whole table.
const DerivedTable& GbToBig5Derived() {
    static const DerivedTable t = BuildDerived(0x81, IsGbkPair, 936, 950, [](const std::string& s) {
        return platform::SimplifiedToTraditional(s);
    });
    return t;
}

const DerivedTable& Big5ToGbDerived() {
    static const DerivedTable t = BuildDerived(0xA1, IsBig5Pair, 950, 936, [](const std::string& s) {
        return platform::TraditionalToSimplified(s);
    });
    return t;
}

void PutCode(std::string& out, uint16_t code) {
    out.push_back(static_cast<char>(code >> 8));
    out.push_back(static_cast<char>(code & 0xFF));
}

// An item link: a zero byte and the five bytes after it travel unchanged.
size_t CopyItemLink(std::string_view text, size_t i, std::string& out) {
    // A link cut off by the end of the text is copied as far as it goes.
    size_t n = std::min<size_t>(6, text.size() - i);
    out.append(text.substr(i, n));
    return n;
}

}  // namespace

// Numbers the 94 by 94 block row by row: B0 A1 is 15 * 94 + 0 = 1410. Pairs outside the block or
// past the table's size give -1, which GBOrderAt reads as no entry.
int GBOrderIndex(uint8_t lead, uint8_t trail) {
    if (lead < 0xA1 || lead > 0xFE || trail < 0xA1 || trail > 0xFE) return -1;
    int index = (lead - 0xA1) * 94 + (trail - 0xA1);
    return index < GBOrderSize ? index : -1;
}

int BIG5OrderIndex(uint8_t lead, uint8_t trail) {
    if (!IsBig5Pair(lead, trail) || lead > 0xFE) return -1;
    // The trail bytes form two runs: 40..7E are columns 0..62 and A1..FE are columns 63..156,
    // hence 157 to a lead. A4 40 is 3 * 157 + 0 = 471.
    int column = trail <= 0x7E ? trail - 0x40 : trail - 0xA1 + 63;
    int index = (lead - 0xA1) * 157 + column;
    return index < BIG5OrderSize ? index : -1;
}

// A code of 0 is accepted but reads as no entry, so the derived table answers for that character.
bool AddGBOrder(int32_t position, int64_t code) {
    if (position < 0 || position >= GBOrderSize || code < 0 || code > 0xFFFF) return false;
    GBOrder()[static_cast<size_t>(position)] = static_cast<uint16_t>(code);
    return true;
}

bool AddBID5Order(int32_t position, int64_t code) {
    if (position < 0 || position >= BIG5OrderSize) return false;
    // A code that does not fit is stored as two spaces. That is not 0, so Big5CharToGb returns the
    // spaces and does not turn to the derived table.
    BIG5Order()[static_cast<size_t>(position)] = (code < 0 || code > 0xFFFF) ? 0x2020 : static_cast<uint16_t>(code);
    return true;
}

uint16_t GBOrderAt(int position) {
    return position >= 0 && position < GBOrderSize ? GBOrder()[static_cast<size_t>(position)] : 0;
}

uint16_t BIG5OrderAt(int position) {
    return position >= 0 && position < BIG5OrderSize ? BIG5Order()[static_cast<size_t>(position)] : 0;
}

// Empties just the added entries; the derived tables stay, and lookups fall back on them.
void ClearOrderTables() {
    GBOrder().fill(0);
    BIG5Order().fill(0);
}

uint16_t DerivedGbToBig5(uint8_t lead, uint8_t trail) {
    // The pair test matters because the GBK walk passes on any trail byte. A lead followed by a
    // space gives 0 here, and the walk keeps both bytes.
    return IsGbkPair(lead, trail) ? GbToBig5Derived().At(lead, trail) : 0;
}

uint16_t DerivedBig5ToGb(uint8_t lead, uint8_t trail) {
    return IsBig5Pair(lead, trail) ? Big5ToGbDerived().At(lead, trail) : 0;
}

// An added entry takes precedence over the derived one, so the order table can override single
// characters.
uint16_t GbCharToBig5(uint8_t lead, uint8_t trail) {
    if (uint16_t code = GBOrderAt(GBOrderIndex(lead, trail))) return code;
    return DerivedGbToBig5(lead, trail);
}

uint16_t Big5CharToGb(uint8_t lead, uint8_t trail) {
    if (uint16_t code = BIG5OrderAt(BIG5OrderIndex(lead, trail))) return code;
    return DerivedBig5ToGb(lead, trail);
}

namespace {

// The walk both directions share: an item link passes whole; where `isChar` takes a lead and a trail
// byte for a double-byte character, the pair is consumed whole (so its trail byte is never taken for a
// lead) and replaced by `convert`'s code, or kept when there is none; any other byte is copied.
std::string ConvertChars(std::string_view text, bool (*isChar)(uint8_t, uint8_t),
                         uint16_t (*convert)(uint8_t, uint8_t)) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const uint8_t b = static_cast<uint8_t>(text[i]);
        // This must come before the character test: the bytes inside a link may look like lead
        // bytes and would be converted.
        if (b == 0) {
            i += CopyItemLink(text, i, out);
            continue;
        }
        // A lead byte at the very end has no trail and is copied as it is.
        if (i + 1 < text.size()) {
            const uint8_t trail = static_cast<uint8_t>(text[i + 1]);
            if (isChar(b, trail)) {
                if (uint16_t code = convert(b, trail))
                    PutCode(out, code);
                else
                    out.append(text.substr(i, 2));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i++]);
    }
    return out;
}

// Any GBK lead byte starts a character, whatever follows it.
bool IsGbLead(uint8_t lead, uint8_t) { return IsGbLeadByte(lead); }
// A pair without a position in the order table is no character to the walk: its first byte is
// copied alone, and the second is examined afresh as a possible lead.
bool IsBig5Code(uint8_t lead, uint8_t trail) { return BIG5OrderIndex(lead, trail) >= 0; }

}  // namespace

std::string GbToBig5(std::string_view text, bool enabled) {
    return enabled ? ConvertChars(text, IsGbLead, GbCharToBig5) : std::string(text);
}

std::string Big5ToGb(std::string_view text, bool enabled) {
    return enabled ? ConvertChars(text, IsBig5Code, Big5CharToGb) : std::string(text);
}

bool IsBig5Char(std::string_view text) {
    return text.size() >= 2 && IsBig5Pair(static_cast<uint8_t>(text[0]), static_cast<uint8_t>(text[1]));
}

// The dictionary sees the text in one piece, so phrases can convert as phrases, unlike in
// GbToBig5. Item links get no special treatment here.
std::string TGBBIG5Convert::GbkToBig5(std::string_view gbk) {
    return platform::ConvertCodePage(platform::SimplifiedToTraditional(platform::ConvertCodePage(gbk, 936, 65001)), 65001, 950);
}

std::string TGBBIG5Convert::Big5ToGbk(std::string_view big5) {
    return platform::ConvertCodePage(platform::TraditionalToSimplified(platform::ConvertCodePage(big5, 950, 65001)), 65001, 936);
}
