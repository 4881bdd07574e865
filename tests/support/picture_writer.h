#pragma once
// Writers of picture archive entries for tests, fuzz seeds and the data kit: raw 16-bit pictures, UI
// pictures and paletted run-length pictures, all little-endian.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fixtures {

// int32 W, int32 H, W × H RGB565 words.
std::string RawPictureEntry(int32_t width, int32_t height, std::span<const uint16_t> pixels);
// int32 W, int32 H, int32 S = W × H × 2, S bytes.
std::string UiPictureEntry(int32_t width, int32_t height, std::span<const uint16_t> pixels);

// The packed rows of a run-length picture: repeats become (count, index) runs of up to 255; the rest
// of a row that has no repeats left goes out raw after a 0 count.
std::string PackRuns(int32_t width, int32_t height, std::span<const uint8_t> indices);
// A whole run-length entry from indices and a palette (at most 256 colours).
std::string RlePictureEntry(int32_t width, int32_t height, int32_t offsetX, int32_t offsetY,
                            std::span<const uint16_t> palette, std::span<const uint8_t> indices);
// The same from parts given as they are, for entries that break the rules on purpose.
std::string RlePictureEntryRaw(int32_t width, int32_t height, int32_t offsetX, int32_t offsetY,
                               std::string_view paletteBytes, int32_t paletteLength, std::string_view packed,
                               int32_t packedLength);

} // namespace fixtures
