#pragma once
// The client's text renderer: two bitmap fonts (16 and 24 pixels) ordered by Big5 code, turned into
// coloured glyph cells that are cached per (code, style, colours, font kind) and drawn into pictures or
// onto surfaces.
#include <cstdint>

class Tzor_Chinese {
public:
    // Position of a Big5 character among the full-width glyphs of the font files. 0xFFDC for a byte that
    // does not start a double-byte code (below 0x80), 0xFFFE for an invalid code.
    static constexpr uint16_t NotDoubleByte = 0xFFDC;
    static constexpr uint16_t InvalidCode = 0xFFFE;
    static constexpr uint16_t IdeographicSpace = 13094;
    static constexpr uint16_t GlyphIndex(uint8_t lead, uint8_t trail) {
        if (lead < 0x80) return NotDoubleByte;
        if (lead <= 0xA0) return InvalidCode;
        int t;
        if (trail < 0x40) return InvalidCode;
        t = trail <= 0x7E ? trail - 0x40 : trail - 0x62;
        if (lead <= 0xA3) return static_cast<uint16_t>(13094 + (lead - 0xA1) * 157 + t);
        if (lead <= 0xC5 || (lead == 0xC6 && trail < 0xA1)) return static_cast<uint16_t>((lead - 0xA4) * 157 + t);
        if (lead <= 0xC8) return static_cast<uint16_t>(13502 + (lead - 0xC6) * 94 + (trail - 0xA1));
        return static_cast<uint16_t>(5401 + (lead - 0xC9) * 157 + t);
    }
};
