// GBK texts from the input drawn and measured in every size and style with whole font files loaded once
// per process (the simplified set, or the traditional one with QL_FUZZ_FONT_KIND=1), so the text walk and
// the glyph cells get the runs that loading 1.4 MB of glyph files per input would take. Input: one byte
// of drawing flags, one of position, two of a glyph number, then the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "font_draw.h"
#include "media/zor_tpu_chin.h"
#include "base/settings.h"
#include "support/font_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    static fixtures::TempDataRoot root;
    static const bool loaded = [] {
        const std::string_view bytes = fuzzfont::GlyphBytes();
        const char* kind = std::getenv("QL_FUZZ_FONT_KIND");
        FontKind = kind && kind[0] == '1' ? 1 : 0;
        const char* ext = FontKind == 0 ? "jpc" : "twn";
        root.Write(std::string("font\\tatpc1.") + ext, bytes.substr(0, Font16FileBytes));
        root.Write(std::string("font\\tatpc2.") + ext, bytes.substr(0, Font24FileBytes));
        LoadFontFiles();
        return true;
    }();
    (void)loaded;
    fuzzfont::DrawEverything(data[0], data[1], static_cast<uint16_t>(data[2] | data[3] << 8),
                             std::string_view(reinterpret_cast<const char*>(data + 4), size - 4));
    return 0;
}
