// The sea-battle effects' artwork, drawn here: the frame strips of the muzzle flashes, blasts, splashes,
// debris and shell bursts (pic\DaskShip.mrg, pic\DaskShip01.mrg), the snow bursts (pic\ItemNpc1.mrg),
// and the digit sheet of the jumping numbers ("613" of pic\FlashPic02.mrg). The
// archives are shared with other steps, so the entries are added to them, never written alone.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"

namespace {

constexpr int32_t SeaFxArtLevels = 8;

uint16_t SeaFxArtRgb(int32_t r, int32_t g, int32_t b) {
    auto c = [](int32_t v) { return std::clamp(v, 0, 255); };
    return static_cast<uint16_t>(((c(r) >> 3) << 11) | ((c(g) >> 2) << 5) | (c(b) >> 3));
}

enum class SeaFxLook { Fire, Water, Debris, Snow };

// Eight shades of one look; index 0 is black, the key colour.
std::vector<uint16_t> SeaFxArtPalette(SeaFxLook look) {
    std::vector<uint16_t> p{0};
    for (int32_t i = 1; i <= SeaFxArtLevels; ++i) {
        const int32_t k = i * 255 / SeaFxArtLevels;
        switch (look) {
            case SeaFxLook::Fire: p.push_back(SeaFxArtRgb(k, k * 3 / 5, k / 6)); break;
            case SeaFxLook::Water: p.push_back(SeaFxArtRgb(k * 2 / 3, k * 5 / 6, k)); break;
            case SeaFxLook::Debris: p.push_back(SeaFxArtRgb(k * 4 / 5, k / 2, k / 4)); break;
            case SeaFxLook::Snow: p.push_back(SeaFxArtRgb(k, k, k)); break;
        }
    }
    return p;
}

// A strip of frames w x h stacked downwards: a ring that widens and fades frame by frame, in a few
// shades so that the rows pack into long runs.
std::string SeaFxArtStrip(int32_t w, int32_t h, int32_t frames, SeaFxLook look) {
    std::vector<uint8_t> indices(static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(frames), 0);
    const double cx = w / 2.0, cy = h / 2.0;
    for (int32_t f = 0; f < frames; ++f) {
        const double grow = (f + 1.0) / frames;
        const double ring = 0.15 + 0.75 * grow, thick = 0.25, fade = 1.0 - 0.6 * grow;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const double d = std::hypot((x - cx) / cx, (y - cy) / cy);
                const double k = std::max(0.0, 1.0 - std::fabs(d - ring) / thick) * fade;
                const auto level = static_cast<uint8_t>(std::lround(k * SeaFxArtLevels));
                indices[(static_cast<size_t>(f) * static_cast<size_t>(h) + static_cast<size_t>(y)) * static_cast<size_t>(w) +
                        static_cast<size_t>(x)] = level;
            }
    }
    return fixtures::RlePictureEntry(w, h * frames, 0, 0, SeaFxArtPalette(look), indices);
}

// The digit sheet: 15 px wide, the cell of digit d at rows 30 + 15 d .. 44 + 15 d, drawn in seven
// segments; rows 0..29 stay empty.
std::string SeaFxArtDigits() {
    constexpr int32_t w = 15, h = 180;
    // Segments a b c d e f g, as in a seven-segment display.
    static constexpr std::array<uint8_t, 10> Segments{0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    std::vector<uint8_t> indices(static_cast<size_t>(w * h), 0);
    auto paint = [&](int32_t top, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t x = x0; x <= x1; ++x) indices[static_cast<size_t>((top + y) * w + x)] = 1;
    };
    for (int32_t d = 0; d < 10; ++d) {
        const int32_t top = 30 + 15 * d;
        const uint8_t s = Segments[static_cast<size_t>(d)];
        if (s & 0x01) paint(top, 3, 1, 11, 2);
        if (s & 0x02) paint(top, 10, 1, 11, 7);
        if (s & 0x04) paint(top, 10, 7, 11, 13);
        if (s & 0x08) paint(top, 3, 12, 11, 13);
        if (s & 0x10) paint(top, 3, 7, 4, 13);
        if (s & 0x20) paint(top, 3, 1, 4, 7);
        if (s & 0x40) paint(top, 3, 7, 11, 8);
    }
    const std::vector<uint16_t> palette{0, SeaFxArtRgb(255, 40, 30)};
    return fixtures::RlePictureEntry(w, h, 0, 0, palette, indices);
}

void WriteSeaEffectsArt(const datakit::Folders& f) {
    std::vector<fixtures::MrgEntry> ship{
        {"Ammu01", SeaFxArtStrip(70, 50, 9, SeaFxLook::Fire)},      {"Ammu02", SeaFxArtStrip(230, 210, 15, SeaFxLook::Fire)},
        {"Ammu03", SeaFxArtStrip(250, 210, 18, SeaFxLook::Fire)},   {"BigW", SeaFxArtStrip(78, 105, 6, SeaFxLook::Water)},
        {"MinW", SeaFxArtStrip(58, 85, 6, SeaFxLook::Water)},       {"SmlW", SeaFxArtStrip(23, 48, 6, SeaFxLook::Water)},
        {"torpedo1", SeaFxArtStrip(48, 48, 10, SeaFxLook::Fire)},   {"torpedo2", SeaFxArtStrip(96, 96, 10, SeaFxLook::Fire)},
        {"torpedo3", SeaFxArtStrip(144, 144, 10, SeaFxLook::Fire)},
    };
    datakit::WriteUiArchive(f, "DaskShip.mrg", std::move(ship));
    datakit::WriteUiArchive(f, "DaskShip01.mrg", {{"mwood", SeaFxArtStrip(248, 247, 6, SeaFxLook::Debris)},
                                                  {"bwood", SeaFxArtStrip(320, 320, 8, SeaFxLook::Debris)},
                                                  {"bfire3", SeaFxArtStrip(120, 180, 11, SeaFxLook::Fire)},
                                                  {"bfire5", SeaFxArtStrip(110, 110, 11, SeaFxLook::Fire)}});
    datakit::WriteUiArchive(f, "ItemNpc1.mrg", {{"sdrop", SeaFxArtStrip(100, 100, 7, SeaFxLook::Snow)},
                                                {"sdman", SeaFxArtStrip(60, 60, 4, SeaFxLook::Snow)}});
    datakit::WriteUiArchive(f, "FlashPic02.mrg", {{"613", SeaFxArtDigits()}});
}

bool seaEffectsArtRegistered = datakit::AddStep("sea effects art", WriteSeaEffectsArt);

}  // namespace
