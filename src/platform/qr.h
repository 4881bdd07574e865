#pragma once
// QR symbols (libqrencode): a text becomes a square of modules, dark or light. Nothing is written to
// disk; the caller draws the modules where it needs them.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

struct QrSymbol {
    int32_t width = 0;             // modules on a side
    std::vector<uint8_t> modules;  // width x width, rows from the top; 1 dark, 0 light
    bool Dark(int32_t x, int32_t y) const {
        return x >= 0 && y >= 0 && x < width && y < width && modules[size_t(y) * size_t(width) + size_t(x)] != 0;
    }
};

// Error-correction levels as the library numbers them: 0 L, 1 M, 2 Q, 3 H.
// The text is taken as bytes. With eightBit the whole text is one 8-bit segment; otherwise the library
// splits it into the segments it likes best (8-bit as the hint, case-sensitive), never Micro QR. The
// smallest version from 1 up that holds the data is used. Empty when the text does not fit any version,
// is empty, or the level is outside 0..3.
std::optional<QrSymbol> EncodeQr(std::string_view text, int32_t level, bool eightBit);

}  // namespace platform
