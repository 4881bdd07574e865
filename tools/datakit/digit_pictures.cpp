// The battle's damage-number digits in our own artwork: pic\Digits.mrg, one picture per number style
// 1..14 (entries "1".."14"), each a strip 15 pixels wide of twelve 15-pixel rows: the plus sign, the
// minus sign, then the digits 0..9, drawn in the style's colour with a dark rim on a transparent ground.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "datakit.h"
#include "support/picture_writer.h"

namespace {

constexpr int32_t DpSide = 15, DpRows = 12;

// A 5 x 7 glyph per row of the strip, one bit per dot, the top line first.
constexpr std::array<std::array<uint8_t, 7>, DpRows> DpGlyphs{{
    {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00},  // +
    {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00},  // -
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E},  // 0
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},  // 1
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F},  // 2
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},  // 3
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02},  // 4
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},  // 5
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E},  // 6
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},  // 7
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E},  // 8
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},  // 9
}};

// The colour of each style, as its numbers read in text (styles 1 and 2, black there, are light grey
// here: black digits would vanish into the battlefield's shadows).
constexpr std::array<uint16_t, 14> DpColours = {0xC618, 0xC618, 0x07E0, 0xF800, 0xFFE0, 0x001F, 0xF800,
                                                  0xFFE0, 0x07E0, 0x001F, 0xFFFF, 0xFFFF, 0xFFFF, 0xF800};
constexpr uint16_t DpRim = 0x2104;

std::string DpStrip(uint16_t colour) {
    const std::vector<uint16_t> palette{0, colour, DpRim};
    std::vector<uint8_t> dots(static_cast<size_t>(DpSide * DpSide * DpRows), 0);
    const auto at = [&dots](int32_t x, int32_t y) -> uint8_t& { return dots[static_cast<size_t>(y * DpSide + x)]; };
    for (int32_t row = 0; row < DpRows; ++row) {
        // Each glyph dot is 2 x 2, the glyph centred in its 15-pixel row.
        const int32_t left = 2, top = row * DpSide;
        for (int32_t gy = 0; gy < 7; ++gy)
            for (int32_t gx = 0; gx < 5; ++gx) {
                if (!(DpGlyphs[static_cast<size_t>(row)][static_cast<size_t>(gy)] & (0x10 >> gx))) continue;
                for (int32_t dy = 0; dy < 2; ++dy)
                    for (int32_t dx = 0; dx < 2; ++dx) at(left + 2 * gx + dx + 1, top + 2 * gy + dy) = 1;
            }
        // The rim: every clear dot of the row beside a coloured one.
        for (int32_t y = top; y < top + DpSide; ++y)
            for (int32_t x = 0; x < DpSide; ++x) {
                if (at(x, y) != 0) continue;
                bool beside = false;
                for (int32_t dy = -1; dy <= 1 && !beside; ++dy)
                    for (int32_t dx = -1; dx <= 1 && !beside; ++dx) {
                        const int32_t nx = x + dx, ny = y + dy;
                        beside = nx >= 0 && nx < DpSide && ny >= top && ny < top + DpSide && at(nx, ny) == 1;
                    }
                if (beside) at(x, y) = 2;
            }
    }
    return fixtures::RlePictureEntry(DpSide, DpSide * DpRows, 0, 0, palette, dots);
}

void DpWriteDigits(const datakit::Folders& f) {
    std::vector<fixtures::MrgEntry> entries;
    for (size_t style = 1; style <= DpColours.size(); ++style)
        entries.push_back({std::to_string(style), DpStrip(DpColours[style - 1])});
    datakit::WriteDataFile(f.data / "pic" / "Digits.mrg", fixtures::BuildMrg(entries));
}

const bool dpRegistered = datakit::AddStep("damage-number digits", DpWriteDigits);

}  // namespace
