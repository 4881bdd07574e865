// Feeds arbitrary bytes to the run-length picture reader, then draws whatever it accepted through the
// keyed, blended and stippled paths, partly off a small target, so that any size it let through is
// exercised by the blits as well.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "media/zor_graph.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Tzor_Mem8bit pic;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!pic.LoadFromBytes(bytes)) {
        if (pic.Width != 0 || pic.Height != 0) __builtin_trap();
        return 0;
    }
    pic.SetKeyFlag(true);
    pic.SetKeyColour(0);
    static Tzor_PlainPic target(37, 23);
    const int32_t x = pic.OffsetX % 40 - 20, y = pic.OffsetY % 30 - 15;
    target.Draw(x, y, pic, true);
    target.DrawRectAlpha(x, y, pic, 100, {0, 0, pic.Width, pic.Height}, true);
    target.DrawStippleAndHitTest(&target, 3, 4, x, y, pic);
    // A source rectangle a little past the bottom, however many rows the picture claims.
    const int32_t below = pic.Height > INT32_MAX - 3 ? INT32_MAX : pic.Height + 3;
    target.DrawRect(x, y, pic, {1, 1, pic.Width - 1, below}, false);
    return 0;
}
