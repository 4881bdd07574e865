// Bitmap font files of any length, loaded, then a GBK text from the input drawn with what was loaded.
//
// Input: one byte of kind (bit 0) and drawing flags; two bytes choosing the 16-pixel file's length (short
// ones, or ones near the full size); one byte choosing the 24-pixel file's length around its minimum;
// one byte of position; then the text. The files are written and loaded again only when their lengths
// or kind change, as nothing else decides what loading them does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "font_draw.h"
#include "media/zor_tpu_chin.h"
#include "base/errors.h"
#include "support/font_writer.h"

using fuzzfont::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5) return 0;
    static fixtures::TempDataRoot root;
    const uint16_t kind = data[0] & 1;
    const uint16_t pick16 = static_cast<uint16_t>(data[1] | data[2] << 8);
    const size_t length16 = pick16 < 0x8000 ? pick16 : Font16FileBytes + 64 - (pick16 - 0x8000) % 4096;
    const size_t length24 = Font24FileBytes - 2 + data[3] % 8;

    static size_t loaded[3] = {2, 0, 0};  // kind and lengths of the files loaded now
    if (loaded[0] != kind || loaded[1] != length16 || loaded[2] != length24) {
        const char* ext = kind == 0 ? "jpc" : "twn";
        const std::string_view bytes = fuzzfont::GlyphBytes();
        root.Write(std::string("font\\tatpc1.") + ext, bytes.substr(0, length16));
        root.Write(std::string("font\\tatpc2.") + ext, bytes.substr(0, length24));
        loaded[0] = kind, loaded[1] = length16, loaded[2] = length24;
        FontKind = kind;
        try {
            LoadFontFiles();
            Check(LoadedFullGlyphs24() == Font24FullGlyphs);
            Check(LoadedFullGlyphs16() == (length16 > 3840 ? static_cast<int32_t>((std::min(length16, Font16FileBytes) - 3840) / 30) : 0));
        } catch (const InOutError&) {
            // Too short for its kind: nothing stays loaded, and text still draws (as empty cells).
            Check(LoadedFullGlyphs16() == 0 && LoadedFullGlyphs24() == 0);
        }
    }
    fuzzfont::DrawEverything(data[0], data[4], pick16, std::string_view(reinterpret_cast<const char*>(data + 5), size - 5));
    return 0;
}
