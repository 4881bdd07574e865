// JPEG entries through the decoder: the header is read, then a rectangle chosen by the input is decoded
// into a buffer sized exactly for it (24-bit rows) and into a picture (RGB565), neither of which may be
// written outside. Input: four bytes of rectangle, then the JPEG.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "media/zor_graph.h"
#include "media/zor_jil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    // Rectangles up to 64 x 64, starting a little outside the picture or well inside it.
    const int32_t left = data[0] % 2 ? -(data[0] >> 4) : (data[0] >> 1) * 4;
    const int32_t top = data[1] % 2 ? -(data[1] >> 4) : (data[1] >> 1) * 4;
    const int32_t w = data[2] % 64 + 1, h = data[3] % 64 + 1;
    const PicRect rect{left, top, left + w, top + h};
    const std::string_view jpeg(reinterpret_cast<const char*>(data + 4), size - 4);

    TIJL_JpgToBmp decoder;
    decoder.OpenFromBytes(jpeg);
    if (!decoder.Loaded()) return 0;
    if (decoder.Width() <= 0 || decoder.Height() <= 0 || decoder.Channels() == 4) __builtin_trap();

    const size_t stride = TIJL_JpgToBmp::RowStride(w);
    std::vector<uint8_t> bgr(stride * static_cast<size_t>(h - 1) + static_cast<size_t>(w) * 3);
    decoder.DecodeRect(bgr.data(), bgr.size(), rect);

    if (!decoder.Loaded()) decoder.OpenFromBytes(jpeg);
    Tzor_PlainPic picture(w, h);
    decoder.DecodeRect(picture, rect);
    // A buffer one byte short is refused, not overrun.
    std::vector<uint8_t> tooSmall(bgr.size() - 1);
    if (!decoder.Loaded()) decoder.OpenFromBytes(jpeg);
    decoder.DecodeRect(tooSmall.data(), tooSmall.size(), rect);
    return 0;
}
