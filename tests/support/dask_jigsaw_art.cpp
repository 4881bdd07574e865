/*
 * Builds fifteen full pictures and fifteen thumbnails, matched by the set 1..3 and number 1..5 in
 * their names.
 */
#include "support/dask_jigsaw_art.h"

#include <cstdint>
#include <string>

#include "support/jpeg_writer.h"
#include "support/picture_writer.h"

namespace fixtures {

std::vector<MrgEntry> JigsawPictureEntries() {
    std::vector<MrgEntry> out;
    // The number given to GradientPicture differs for each picture, from 51 for 1Y1 to 75 for 3Y5.
    for (int32_t set = 1; set <= 3; ++set)
        for (int32_t n = 1; n <= 5; ++n)
            out.push_back({std::to_string(set) + "Y" + std::to_string(n),
                           EncodeJpeg(GradientPicture(320, 480, uint32_t(40 + set * 10 + n)), 320, 480, 3)});
    return out;
}

std::vector<MrgEntry> JigsawThumbEntries() {
    std::vector<MrgEntry> out;
    const std::vector<uint16_t> palette{0, 0xFFFF, 0x07E0, 0xF800, 0x001F, 0xFFE0};
    for (int32_t set = 1; set <= 3; ++set)
        for (int32_t n = 1; n <= 5; ++n) {
            // A two-pixel border in index 1 surrounds 20 x 30 tiles in indices 2..5: with n = 1,
            // pixel (50, 70) gets 2 + (2 + 2 + 1) % 4 = 3. The set plays no part, so 1S3 and 2S3
            // hold equal pixels.
            std::vector<uint8_t> cells(100 * 150);
            for (int32_t y = 0; y < 150; ++y)
                for (int32_t x = 0; x < 100; ++x)
                    cells[size_t(y * 100 + x)] = (x < 2 || y < 2 || x > 97 || y > 147) ? 1 : uint8_t(2 + (x / 20 + y / 30 + n) % 4);
            out.push_back({std::to_string(set) + "S" + std::to_string(n), RlePictureEntry(100, 150, 0, 0, palette, cells)});
        }
    return out;
}

}  // namespace fixtures
