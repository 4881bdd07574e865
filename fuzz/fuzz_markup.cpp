// Any text with colour tags. Stripping removes every complete tag (nothing is left that reads as one,
// so a second pass would change nothing), never adds bytes and leaves a text without "[[[" alone. Drawing it
// with tags, in each font size, wrapped at any width and partly off a small surface, stays on the surface,
// and so does drawing it again from what a first draw on the back surface kept.
// Input: one byte of font size (low two bits) and position, one of wrap width, then the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/global.h"
#include "base/settings.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "support/font_writer.h"
#include "ui/markup.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

// True when "[[[" comes before the first "]]]": the text still holds a tag.
bool HoldsTag(std::string_view text) {
    const size_t open = text.find("[[["), close = text.find("]]]");
    return open != std::string_view::npos && close != std::string_view::npos && open < close;
}

// The drawing reaches the renderer through its global instance, made once. Blank fonts are enough: the
// glyphs' ink does not decide where anything is drawn.
void MakeRenderer() {
    static fixtures::TempDataRoot root;
    static const bool made = [] {
        const fixtures::FontPair blank{fixtures::BlankFont16(), fixtures::BlankFont24()};
        fixtures::WriteFontSet(root.path(), TheSharedKeys().fontKey, blank, blank);
        FontKind = 0;
        LoadFontFiles();
        SetUpGlyphCaches(0);
        make<Tzor_Chinese>();
        return true;
    }();
    (void)made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    MakeRenderer();
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

    const std::string stripped = StripMarkup(text);
    Check(!HoldsTag(stripped));
    Check(stripped.size() <= text.size());
    if (text.find("[[[") == std::string_view::npos) Check(stripped == text);

    // Sizes 0..2 lay the text out; 3 is no size and draws nothing.
    const uint8_t fontSize = data[0] & 3;
    const int32_t x = (data[0] >> 2) % 32 - 16, y = (data[0] >> 2) / 32 * 8 - 10;
    const int32_t width = data[1] - 8;
    platform::Surface surface(61, 37);
    DrawMarkupText(surface, x, y, width, 0xFFFF, 0x0841, fontSize, text);
    // As a list row draws it, frame after frame, partly off the back surface's top left corner: the
    // second draw copies the glyphs the first one kept.
    MarkupLayout kept;
    for (int frame = 0; frame < 2; ++frame) DrawMarkupText(x, y, width, 0xFFFF, 0x0841, fontSize, text, &kept);
    return 0;
}
