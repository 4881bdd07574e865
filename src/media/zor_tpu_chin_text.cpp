// Text drawing and measuring: the walk over a GBK text that picks, per character, a full-width glyph (by
// the Big5 code the character converts to), a question mark for an invalid double-byte code, or the
// half-width glyph of a single byte; and the named colours.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "media/text_colours.h"
#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "text/gbbig5.h"

namespace {

enum class StepKind { Half, Full, Question };

struct Step {
    StepKind kind;
    uint8_t byte;      // Half: the byte drawn
    uint16_t index;    // Full: the glyph index
    size_t consumed;   // bytes of the text used
};

constexpr uint8_t QuestionMark = 63;

// What the character at p draws as. Drawing and measuring share it, so a measured width is what
// drawing advances by.
Step NextStep(std::string_view text, size_t p, int32_t fullGlyphs) {
    const auto lead = static_cast<uint8_t>(text[p]);
    if (p + 1 >= text.size() || lead < 0x80) return {StepKind::Half, lead, 0, 1};
    // The character's Big5 code finds its glyph: the pair converted as a GBK character, or the pair
    // itself where there is no conversion.
    const auto trail = static_cast<uint8_t>(text[p + 1]);
    const uint16_t code = IsGbLeadByte(lead) ? GbCharToBig5(lead, trail) : 0;
    const uint16_t m = code != 0 ? Tzor_Chinese::GlyphIndex(static_cast<uint8_t>(code >> 8), static_cast<uint8_t>(code & 0xFF))
                                 : Tzor_Chinese::GlyphIndex(lead, trail);
    if (m == Tzor_Chinese::InvalidCode) return {StepKind::Question, QuestionMark, 0, 2};
    if (m < fullGlyphs) return {StepKind::Full, 0, m, 2};
    return {StepKind::Half, lead, 0, 1};
}

// The walk drawing and laying out share: each glyph's step at its place (x, y of its cell), the line
// broken before a glyph whose advance would pass the wrap width. Returns the y a draw returns: one line
// step below the last line.
template <class Glyph>
int64_t WalkText(std::string_view text, int32_t fullGlyphs, int64_t halfAdvance, int32_t x, int32_t y,
                 int32_t wrapWidth, int32_t lineStep, Glyph glyph) {
    int64_t cx = x, cy = y;
    for (size_t p = 0; p < text.size();) {
        const Step s = NextStep(text, p, fullGlyphs);
        const int64_t advance = s.kind == StepKind::Full ? 2 * halfAdvance : halfAdvance;
        if (cx - x + advance > wrapWidth) {
            cx = x;
            cy += lineStep;
        }
        glyph(s, cx, cy);
        cx += advance;
        p += s.consumed;
    }
    return cy + lineStep;
}

struct SizeInfo {
    int32_t half;      // half-width advance plain or shadowed
    int32_t outlined;  // half-width advance outlined
};

}  // namespace

std::optional<TColorType> ColorTypeByName(std::string_view name) {
    for (int i = 0; i < ColorTypeCount; ++i) {
        const std::string_view n = ColorTypeNames[i];
        if (n.size() != name.size()) continue;
        bool same = true;
        for (size_t k = 0; k < n.size() && same; ++k)
            same = std::tolower(static_cast<unsigned char>(n[k])) == std::tolower(static_cast<unsigned char>(name[k]));
        if (same) return static_cast<TColorType>(i);
    }
    return std::nullopt;
}

namespace {

SizeInfo AdvanceOf(int size) {
    switch (size) {
    case 0: return {8, 9};
    case 1: return {10, 11};
    default: return {12, 13};
    }
}

}  // namespace

int32_t Tzor_Chinese::MeasureText(Size size, std::string_view text, int32_t style) const {
    const SizeInfo info = AdvanceOf(static_cast<int>(size));
    const int32_t a = style == 1 ? info.outlined : info.half;
    const int32_t full = size == Size::Px24 ? LoadedFullGlyphs24() : LoadedFullGlyphs16();
    int64_t width = 0;
    for (size_t p = 0; p < text.size();) {
        const Step s = NextStep(text, p, full);
        width += s.kind == StepKind::Full ? 2 * a : a;
        p += s.consumed;
    }
    return static_cast<int32_t>(std::min<int64_t>(width, INT32_MAX));
}

int32_t Tzor_Chinese::TextWidth16(std::string_view text, int32_t style) const {
    return MeasureText(Size::Px16, text, style);
}
int32_t Tzor_Chinese::TextWidth20(std::string_view text, int32_t style) const {
    return MeasureText(Size::Px20, text, style);
}
int32_t Tzor_Chinese::TextWidth24(std::string_view text, int32_t style) const {
    return MeasureText(Size::Px24, text, style);
}

int64_t Tzor_Chinese::WalkAndDraw(Size size, int32_t x, int32_t y, int32_t style, uint16_t textColour,
                                  uint16_t backColour, int32_t wrapWidth, int32_t lineStep, std::string_view text,
                                  const GlyphTarget& target, bool transparent) {
    // The caller's colours and style come back even when a draw throws.
    struct Restore {
        Tzor_Chinese& r;
        uint16_t text, back;
        uint8_t style;
        ~Restore() {
            r.SetColours(text, back);
            r.TextStyle = style;
        }
    } restore{*this, TextColour, BackColour, TextStyle};

    SetColours(textColour, backColour);
    TextStyle = static_cast<uint8_t>(style);
    const SizeInfo info = AdvanceOf(static_cast<int>(size));
    const int64_t a = style == 1 ? info.outlined : info.half;
    const int32_t full = size == Size::Px24 ? LoadedFullGlyphs24() : LoadedFullGlyphs16();
    // Each size draws through its own pair of caches; a full-width glyph goes by its index (part 1).
    using HalfDraw = void (Tzor_Chinese::*)(int32_t, int32_t, bool, const GlyphTarget&, uint8_t);
    using FullDraw = void (Tzor_Chinese::*)(int32_t, int32_t, bool, const GlyphTarget&, uint8_t, uint16_t);
    const HalfDraw drawHalf = size == Size::Px16   ? &Tzor_Chinese::DrawHalfGlyph16
                              : size == Size::Px20 ? &Tzor_Chinese::DrawHalfGlyph20
                                                   : &Tzor_Chinese::DrawHalfGlyph24;
    const FullDraw drawFull = size == Size::Px16   ? &Tzor_Chinese::DrawFullGlyph16
                              : size == Size::Px20 ? &Tzor_Chinese::DrawFullGlyph20
                                                   : &Tzor_Chinese::DrawFullGlyph24;

    const int64_t below = WalkText(text, full, a, x, y, wrapWidth, lineStep, [&](const Step& s, int64_t cx, int64_t cy) {
        if (s.kind == StepKind::Full)
            (this->*drawFull)(static_cast<int32_t>(cx), static_cast<int32_t>(cy), transparent, target, 1, s.index);
        else
            (this->*drawHalf)(static_cast<int32_t>(cx), static_cast<int32_t>(cy), transparent, target, s.byte);
    });
    return below;
}

Tzor_Chinese::TextBox Tzor_Chinese::LayOutText(int32_t fontSize, int32_t x, int32_t y, int32_t style,
                                               int32_t wrapWidth, int32_t lineStep, std::string_view text) const {
    // The walk of DrawText with the glyph sizes of its caches in place of the glyphs.
    const int size = std::clamp(fontSize, 0, 2);
    const SizeInfo info = AdvanceOf(size);
    const int64_t a = style == 1 ? info.outlined : info.half;
    const int32_t full = size == 2 ? LoadedFullGlyphs24() : LoadedFullGlyphs16();
    static constexpr int HalfCache[3] = {CacheA, CacheB, CacheC}, FullCache[3] = {CacheD, CacheE, CacheF};
    const GlyphCacheShape& half = ShapeOfCache(HalfCache[size]);
    const GlyphCacheShape& wide = ShapeOfCache(FullCache[size]);
    int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
    const int64_t below = WalkText(text, full, a, x, y, wrapWidth, lineStep, [&](const Step& s, int64_t cx, int64_t cy) {
        const GlyphCacheShape& shape = s.kind == StepKind::Full ? wide : half;
        left = std::min(left, cx);
        top = std::min(top, cy);
        right = std::max(right, cx + (style == 1 ? shape.outlinedWidth : shape.drawnWidth));
        bottom = std::max(bottom, cy + int64_t(shape.drawnHeight));
    });
    const auto clamp = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    TextBox box;
    box.nextY = clamp(below);
    if (left <= right) box = {clamp(left), clamp(top), clamp(right), clamp(bottom), box.nextY};
    return box;
}

int32_t Tzor_Chinese::DrawTextToSurface(int32_t x, int32_t y, int32_t style, uint16_t textColour, uint16_t backColour,
                                        int32_t wrapWidth, int32_t lineStep, std::string_view text,
                                        platform::Surface& target, bool transparent) {
    return DrawText(Size::Px16, x, y, style, textColour, backColour, wrapWidth, lineStep, text, target, transparent);
}
int32_t Tzor_Chinese::DrawText20ToSurface(int32_t x, int32_t y, int32_t style, uint16_t textColour,
                                          uint16_t backColour, int32_t wrapWidth, int32_t lineStep,
                                          std::string_view text, platform::Surface& target, bool transparent) {
    return DrawText(Size::Px20, x, y, style, textColour, backColour, wrapWidth, lineStep, text, target, transparent);
}
int32_t Tzor_Chinese::DrawText24ToSurface(int32_t x, int32_t y, int32_t style, uint16_t textColour,
                                          uint16_t backColour, int32_t wrapWidth, int32_t lineStep,
                                          std::string_view text, platform::Surface& target, bool transparent) {
    return DrawText(Size::Px24, x, y, style, textColour, backColour, wrapWidth, lineStep, text, target, transparent);
}
int32_t Tzor_Chinese::DrawTextToPic(int32_t x, int32_t y, int32_t style, uint16_t textColour, uint16_t backColour,
                                    int32_t wrapWidth, int32_t lineStep, std::string_view text, Tzor_PlainPic& target,
                                    bool transparent) {
    return DrawText(Size::Px16, x, y, style, textColour, backColour, wrapWidth, lineStep, text, target, transparent);
}
int32_t Tzor_Chinese::DrawText24ToPic(int32_t x, int32_t y, int32_t style, uint16_t textColour, uint16_t backColour,
                                      int32_t wrapWidth, int32_t lineStep, std::string_view text,
                                      Tzor_PlainPic& target, bool transparent) {
    return DrawText(Size::Px24, x, y, style, textColour, backColour, wrapWidth, lineStep, text, target, transparent);
}
