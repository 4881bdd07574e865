/*
 * Builds strips of blocks as paletted run-length entries and gradients as JPEGs, and returns the
 * bytes ready to be put in an archive.
 */
#include "support/mirv_art_kit.h"

#include <vector>

#include "support/jpeg_writer.h"
#include "support/picture_writer.h"

namespace fixtures {

std::string MirvBlocks(int32_t w, int32_t h, uint16_t colour, int32_t cells) {
    const int32_t width = w * cells;
    // No pixel uses index 0. The XOR flips one low bit in each of red, green and blue, so 0x8000
    // becomes 0x8841 for odd cells.
    const std::vector<uint16_t> palette{0, colour, 0xFFFF, static_cast<uint16_t>(colour ^ 0x0841)};
    std::vector<uint8_t> px(size_t(width) * size_t(h), 1);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const int32_t cx = x % w, cell = x / w;
            const bool frame = cx < 2 || cx >= w - 2 || y < 2 || y >= h - 2;
            px[size_t(y) * size_t(width) + size_t(x)] = frame ? 2 : (cell % 2 ? 3 : 1);
        }
    return RlePictureEntry(width, h, 0, 0, palette, px);
}

std::string MirvJpeg(int32_t w, int32_t h, uint32_t seed) {
    return EncodeJpeg(GradientPicture(w, h, seed), w, h, 3, {.quality = 80});
}

}  // namespace fixtures
