#pragma once
// Chinese script conversion: GB (GBK) and Big5 codes, simplified and traditional characters.
//
// Two families:
// - GbToBig5 / Big5ToGb work character by character through the order tables that start-up fills from
//   the font-order files (AddGBOrder, AddBID5Order). A character the tables do not cover (tables not
//   loaded, or a GBK character outside the GB2312 rows) is converted through the code pages and the
//   simplified/traditional dictionary instead; what neither knows passes through unchanged. A zero byte
//   and the five bytes after it (an item link) always pass unchanged.
// - TGBBIG5Convert converts whole texts through the code pages (936, 950) and the dictionary,
//   phrase-aware, without the tables.
#include <cstdint>
#include <string>
#include <string_view>

// Sizes of the order tables.
constexpr int GBOrderSize = 13001;
constexpr int BIG5OrderSize = 14758;

// Position of a GB2312 character (both bytes 0xA1..0xFE) in the GB table, or -1.
int GBOrderIndex(uint8_t lead, uint8_t trail);
// Position of a Big5 character (IsBig5Char) in the Big5 table, or -1.
int BIG5OrderIndex(uint8_t lead, uint8_t trail);

// Enters one line of the GB order file: false (nothing stored) when the position lies outside
// 0..13,000 or the code above 0xFFFF.
bool AddGBOrder(int32_t position, int64_t code);
// Enters one line of the Big5 order file: false when the position lies outside 0..14,757; a code
// above 0xFFFF (or below 0) is stored as 0x2020.
bool AddBID5Order(int32_t position, int64_t code);
// The stored code, 0 when none.
uint16_t GBOrderAt(int position);
uint16_t BIG5OrderAt(int position);
void ClearOrderTables();

// True for a byte that starts a double-byte GBK character (any lead from 0x81 but 0xFF).
inline bool IsGbLeadByte(uint8_t lead) { return lead >= 0x81 && lead != 0xFF; }
// The Big5 code of one GBK character, or 0 when there is none: the GB table first, else the
// code-page conversion of its traditional form.
uint16_t GbCharToBig5(uint8_t lead, uint8_t trail);
// The GBK code of one Big5 character, or 0: the Big5 table first, else the code-page conversion of
// its simplified form.
uint16_t Big5CharToGb(uint8_t lead, uint8_t trail);
// The conversions without the tables, as the font-order files are made.
uint16_t DerivedGbToBig5(uint8_t lead, uint8_t trail);
uint16_t DerivedBig5ToGb(uint8_t lead, uint8_t trail);

// Each GBK double-byte character replaced by its Big5 code; other bytes copied. A lone last lead byte
// is copied. With enabled false the text comes back unchanged.
std::string GbToBig5(std::string_view text, bool enabled = true);
inline void GbToBig5(std::string_view text, bool enabled, std::string& out) { out = GbToBig5(text, enabled); }
// Each Big5 character replaced by its GB code; any other byte copied.
std::string Big5ToGb(std::string_view text, bool enabled = true);
inline void Big5ToGb(std::string_view text, std::string& out) { out = Big5ToGb(text, true); }

// True when the text holds at least two bytes and they form a Big5 double-byte character: lead above
// 0xA0, trail 0x40..0x7E or 0xA1..0xFE.
bool IsBig5Char(std::string_view text);

class TGBBIG5Convert {
public:
    // Simplified characters to traditional, re-encoded from GBK to Big5.
    static std::string GbkToBig5(std::string_view gbk);
    // Big5 re-encoded to GBK, traditional characters to simplified.
    static std::string Big5ToGbk(std::string_view big5);
};
