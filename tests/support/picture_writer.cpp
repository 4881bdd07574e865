/*
 * Encodes pixels into the three picture layouts, each starting with width and height. Raw and UI
 * entries copy 16-bit words, while paletted ones go through PackRuns and then RlePictureEntryRaw,
 * which lays out the parts. No function checks that the pixel count fits the given size.
 */
#include "support/picture_writer.h"

#include "support/mrg_writer.h"

namespace fixtures {

std::string RawPictureEntry(int32_t width, int32_t height, std::span<const uint16_t> pixels) {
    std::string out;
    out.reserve(8 + pixels.size() * 2);
    PutInt32(out, width);
    PutInt32(out, height);
    PutUInt16s(out, pixels);
    return out;
}

std::string UiPictureEntry(int32_t width, int32_t height, std::span<const uint16_t> pixels) {
    std::string out;
    out.reserve(12 + pixels.size() * 2);
    PutInt32(out, width);
    PutInt32(out, height);
    // Comes from the pixels passed in, not from width and height; a 2 x 2 picture has 8 here.
    PutInt32(out, static_cast<int32_t>(pixels.size() * 2));
    PutUInt16s(out, pixels);
    return out;
}

std::string PackRuns(int32_t width, int32_t height, std::span<const uint8_t> indices) {
    std::string out;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = indices.data() + size_t(y) * size_t(width);
        int32_t x = 0;
        while (x < width) {
            bool repeatsLeft = false;
            // Looks for equal neighbours anywhere in the rest of the row, not just at x. With 1,
            // 2, 2 the lone 1 still becomes a run of one, because a raw stretch would have to last
            // to the row's end.
            for (int32_t k = x; k + 1 < width && !repeatsLeft; ++k)
                repeatsLeft = row[k] == row[k + 1];
            if (!repeatsLeft) {
                // The raw stretch has no length of its own; it is whatever the row still lacks.
                // The row 5, 5, 5, 1, 2 packs to 3, 5, 0, 1, 2.
                out.push_back('\0');
                out.append(reinterpret_cast<const char*>(row + x), size_t(width - x));
                break;
            }
            int32_t n = 1;
            // The count must fit one byte, so 300 equal pixels give runs of 255 and 45.
            while (x + n < width && n < 255 && row[x + n] == row[x])
                ++n;
            out.push_back(static_cast<char>(n));
            out.push_back(static_cast<char>(row[x]));
            x += n;
        }
    }
    return out;
}

std::string RlePictureEntry(int32_t width, int32_t height, int32_t offsetX, int32_t offsetY,
                            std::span<const uint16_t> palette, std::span<const uint8_t> indices) {
    std::string paletteBytes;
    PutUInt16s(paletteBytes, palette);
    const std::string packed = PackRuns(width, height, indices);
    // Both lengths are in bytes: four colours give 8.
    return RlePictureEntryRaw(width, height, offsetX, offsetY, paletteBytes, int32_t(paletteBytes.size()),
                              packed, int32_t(packed.size()));
}

std::string RlePictureEntryRaw(int32_t width, int32_t height, int32_t offsetX, int32_t offsetY,
                               std::string_view paletteBytes, int32_t paletteLength, std::string_view packed,
                               int32_t packedLength) {
    std::string out;
    // Six int32 fields make up the 24 bytes besides the palette and the rows.
    out.reserve(24 + paletteBytes.size() + packed.size());
    PutInt32(out, width);
    PutInt32(out, height);
    PutInt32(out, offsetX);
    PutInt32(out, offsetY);
    PutInt32(out, paletteLength);
    out.append(paletteBytes);
    PutInt32(out, packedLength);
    out.append(packed);
    return out;
}

} // namespace fixtures
