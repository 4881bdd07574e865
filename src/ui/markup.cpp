#include "ui/markup.h"

#include <algorithm>

#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "base/global.h"

namespace {

constexpr std::string_view TagOpen = "[[[";
constexpr std::string_view TagClose = "]]]";

// ASCII letters only, as std::tolower in the "C" locale the client runs in; inline, since every tag of
// every markup line drawn each frame is compared (a library call per byte cost a tenth of a list's frame).
constexpr unsigned char AsciiLower(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(static_cast<unsigned char>(a[i])) != AsciiLower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Where the next complete tag starts, or npos: a tag exists only when a "[[[" comes before the first
// "]]]" of the text.
size_t NextTag(std::string_view text, size_t& close) {
    const size_t open = text.find(TagOpen);
    close = text.find(TagClose);
    if (open == std::string_view::npos || close == std::string_view::npos || open >= close) return std::string_view::npos;
    return open;
}

// Applies the tokens of one tag; false when a known command names an unknown colour.
bool ApplyTag(std::string_view inside, uint16_t& font, uint16_t& back) {
    size_t pos = 0;
    while (pos <= inside.size()) {
        size_t end = inside.find(' ', pos);
        if (end == std::string_view::npos) end = inside.size();
        const std::string_view token = inside.substr(pos, end - pos);
        pos = end + 1;
        const size_t eq = token.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view command = token.substr(0, eq);
        const bool isFont = SameIgnoringCase(command, "FontColor");
        const bool isBack = SameIgnoringCase(command, "BackColor");
        if (!isFont && !isBack) continue;
        const auto colour = ColorTypeByName(token.substr(eq + 1));
        if (!colour) return false;
        (isFont ? font : back) = ColourOf(*colour);
    }
    return true;
}

}  // namespace

void GetFontCellSize(int32_t fontSize, int32_t& cellWidth, int32_t& lineHeight) {
    switch (fontSize) {
    case 0: cellWidth = 8, lineHeight = 15; break;
    case 1: cellWidth = 10, lineHeight = 19; break;
    case 2: cellWidth = 12, lineHeight = 24; break;
    default: break;
    }
}


namespace {

// The one reading of a markup line: calls piece(segment, font, back, penX, penY) for each run of text
// in its colours, where the renderer is to start it, with the line height as the last argument.
template <class Piece>
void ForEachMarkupPiece(int32_t x, int32_t y, int32_t width, uint16_t fontColour, uint16_t backColour, uint8_t fontSize,
                        std::string_view text, Piece&& piece) {
    if (text.empty()) return;
    int32_t cellWidth = 0, lineHeight = 0;
    GetFontCellSize(fontSize, cellWidth, lineHeight);
    if (cellWidth == 0) return;  // no layout without one of the three sizes
    int64_t penX = x, penY = y;
    while (!text.empty()) {
        size_t close = 0;
        const size_t open = NextTag(text, close);
        if (open == std::string_view::npos) {
            piece(text, fontColour, backColour, penX, penY, lineHeight);
            return;
        }
        if (open > 0) {
            // Text before a tag: what follows goes on where it ends, counting one cell of the font size
            // per byte and c = width / cell width cells to a line (the renderer starts its lines at the
            // pen), so on the row (n - 1) div c below when it wraps.
            const std::string_view segment = text.substr(0, open);
            piece(segment, fontColour, backColour, penX, penY, lineHeight);
            const int64_t perLine = std::max<int64_t>(1, width / cellWidth);
            const int64_t n = static_cast<int64_t>(segment.size());
            penY += (n - 1) / perLine * lineHeight;
            penX += ((n - 1) % perLine + 1) * cellWidth;
        }
        const std::string_view inside = text.substr(open + TagOpen.size(), close - open - TagOpen.size());
        text.remove_prefix(close + TagClose.size());
        if (!ApplyTag(inside, fontColour, backColour)) return;
    }
}

}  // namespace

void DrawMarkupText(platform::Surface& target, int32_t x, int32_t y, int32_t width, uint16_t fontColour,
                    uint16_t backColour, uint8_t fontSize, std::string_view text) {
    Tzor_Chinese* renderer = nullptr;
    ForEachMarkupPiece(x, y, width, fontColour, backColour, fontSize, text,
                       [&](std::string_view segment, uint16_t font, uint16_t back, int64_t penX, int64_t penY, int32_t lineHeight) {
                           if (!renderer) renderer = &the<Tzor_Chinese>();
                           renderer->DrawTextToSurface(static_cast<int32_t>(penX), static_cast<int32_t>(penY), 0, font,
                                                       back, width, lineHeight, segment, target, true);
                       });
}

namespace {

void LayOutMarkupText(MarkupLayout& layout, int32_t width, uint16_t fontColour, uint16_t backColour, uint8_t fontSize,
                      std::string_view text) {
    if (layout.width == width && layout.font == fontColour && layout.back == backColour && layout.fontSize == fontSize &&
        layout.source == text)
        return;
    layout.pieces.clear();
    layout.source.assign(text);
    layout.width = width;
    layout.font = fontColour;
    layout.back = backColour;
    layout.fontSize = fontSize;
    ForEachMarkupPiece(0, 0, width, fontColour, backColour, fontSize, text,
                       [&](std::string_view segment, uint16_t font, uint16_t back, int64_t penX, int64_t penY, int32_t lineHeight) {
                           layout.pieces.push_back({Tzor_Chinese::KeptText(std::string(segment), 0, font, back, width,
                                                                           lineHeight),
                                                    penX, penY});
                       });
}

void DrawMarkupLayout(platform::Surface& target, int32_t x, int32_t y, MarkupLayout& layout) {
    if (layout.pieces.empty()) return;
    Tzor_Chinese& renderer = the<Tzor_Chinese>();
    for (MarkupLayout::Piece& p : layout.pieces)
        renderer.DrawKeptText(static_cast<int32_t>(x + p.dx), static_cast<int32_t>(y + p.dy), p.drawn, target);
}

}  // namespace

void DrawMarkupText(int32_t x, int32_t y, int32_t width, uint16_t fontColour, uint16_t backColour, uint8_t fontSize,
                    std::string_view text, MarkupLayout* kept) {
    if (!kept) return DrawMarkupText(platform::BackSurface(), x, y, width, fontColour, backColour, fontSize, text);
    LayOutMarkupText(*kept, width, fontColour, backColour, fontSize, text);
    DrawMarkupLayout(platform::BackSurface(), x, y, *kept);
}

std::string StripMarkup(std::string_view text) {
    // Each pass looks at the whole remaining text again, so markers that meet once a tag is gone count.
    std::string out(text);
    size_t close = 0;
    for (size_t open = NextTag(out, close); open != std::string_view::npos; open = NextTag(out, close))
        out.erase(open, close + TagClose.size() - open);
    return out;
}
