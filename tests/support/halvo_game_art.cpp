/*
 * Draws the spot-the-difference game's pictures in code. The sprites are built as arrays of
 * palette indices and handed with one shared palette to RlePictureEntry, while the background is a
 * generated gradient packed as a JPEG. Both public functions return named entries ready for an
 * archive.
 */
#include "support/halvo_game_art.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/jpeg_writer.h"
#include "support/picture_writer.h"

namespace fixtures {

namespace {

// Cell values are indices into these ten colours, so a fill or edge passed below has to stay
// within 0 to 9.
const std::vector<uint16_t>& SpotColours() {
    static const std::vector<uint16_t> p{0, 0xF800, 0x07E0, 0xFFE0, 0xFFFF, 0x8410, 0x2104, 0x001F, 0xFD20, 0x07FF};
    return p;
}

// A picture of soft stripes: the two copies the player compares.
std::string SpotPicture(int32_t n) {
    const int32_t w = FindErrorPictureWidth, h = FindErrorPictureHeight;
    std::vector<uint8_t> cells(size_t(w) * size_t(h));
    // The sum gives diagonal bands of the indices 1 to 9, shifted by n: the top left corner is 2
    // in GB1 and 3 in GB2. The cycle is nine long, so GB10 repeats GB1.
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) cells[size_t(y * w + x)] = uint8_t(1 + ((x / 34 + y / 40 + n) % 9));
    return RlePictureEntry(w, h, 0, 0, SpotColours(), cells);
}

std::string SpotSquare(int32_t size, uint8_t fill, uint8_t edge, bool ring, bool cross) {
    std::vector<uint8_t> cells(size_t(size) * size_t(size), ring || cross ? 0 : fill);
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) {
            const bool border = x < 2 || y < 2 || x >= size - 2 || y >= size - 2;
            if (border && !cross) cells[size_t(y * size + x)] = edge;
            if (cross && (std::abs(x - y) <= 1 || std::abs(x + y - size + 1) <= 1)) cells[size_t(y * size + x)] = fill;
        }
    return RlePictureEntry(size, size, 0, 0, SpotColours(), cells);
}

}  // namespace

std::vector<MrgEntry> FindErrorSpriteEntries() {
    std::vector<MrgEntry> out;
    for (int32_t n = 1; n <= 15; ++n) out.push_back({"GB" + std::to_string(n), SpotPicture(n)});
    out.push_back({"GCH", SpotSquare(FindErrorIconSize, 1, 4, false, false)});
    out.push_back({"GDO", SpotSquare(FindErrorIconSize, 3, 6, false, false)});
    out.push_back({"GQU", SpotSquare(FindErrorIconSize, 9, 4, false, false)});
    out.push_back({"GOO", SpotSquare(FindErrorMarkSize, 2, 2, true, false)});
    out.push_back({"GXX", SpotSquare(FindErrorMarkSize, 1, 1, false, true)});
    for (int32_t n = 1; n <= 15; ++n)
        for (int32_t p = 1; p <= 20; ++p) {
            char name[32];
            // The two-digit point keeps names apart: picture 1 point 11 is G111 and picture 11
            // point 1 is G1101, where unpadded both would be G111.
            std::snprintf(name, sizeof name, "G%d%02d", n, p);
            out.push_back({name, SpotSquare(FindErrorPatchSize, uint8_t(1 + (n + p) % 9), 6, false, false)});
        }
    return out;
}

std::vector<MrgEntry> FindErrorBackgroundEntries() {
    return {{"GMIST", EncodeJpeg(GradientPicture(640, 480, 32), 640, 480, 3)}};
}

}  // namespace fixtures
