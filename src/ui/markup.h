#pragma once
// Coloured-text markup and the character cells of the three font sizes used for layout.
//
// A line may carry colour changes as tags: "[[[FontColor=Gold]]]" or "[[[FontColor=Red BackColor=Black]]]".
// A tag runs from "[[[" to the first "]]]" after it; inside, blank-separated tokens Command=Colour with
// the commands FontColor and BackColor and the names of TColorType, all matched without regard to case.
// A token with an unknown command, or without "=", is ignored; an unknown colour name ends the drawing
// of the line there.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "media/text_colours.h"
#include "media/zor_tpu_chin.h"

namespace platform {
class Surface;
}

enum class TCommandType : uint8_t { FontColor, BackColor };

// Font sizes 0, 1, 2: cells 8 x 15, 10 x 19, 12 x 24. A single-byte character takes one cell, a
// double-byte one two. Any other size leaves the outputs as they were.
void GetFontCellSize(int32_t fontSize, int32_t& cellWidth, int32_t& lineHeight);

// A line laid out as DrawMarkupText draws it: its pieces in their colours, at their offsets from the
// line's place, with what it was laid out from. A list that draws the same lines every frame keeps one
// per shown row, so a line's tags are read once, not once a frame, and each piece keeps the glyphs it
// drew (Tzor_Chinese::KeptText) until the line, its look or the glyph cells change.
struct MarkupLayout {
    struct Piece {
        Tzor_Chinese::KeptText drawn;
        int64_t dx = 0, dy = 0;
    };
    std::vector<Piece> pieces;
    std::string source;
    int32_t width = -1;
    uint16_t font = 0, back = 0;
    uint8_t fontSize = 0;
};

// Draws the text with its tags on the back surface (or the given surface) through the text renderer:
// plain style, background left out, wrapped at width, one line height per line. With a kept layout the
// line is laid out into it only when it holds another text or look, and drawn from it.
void DrawMarkupText(int32_t x, int32_t y, int32_t width, uint16_t fontColour, uint16_t backColour, uint8_t fontSize,
                    std::string_view text, MarkupLayout* kept = nullptr);
void DrawMarkupText(platform::Surface& target, int32_t x, int32_t y, int32_t width, uint16_t fontColour,
                    uint16_t backColour, uint8_t fontSize, std::string_view text);

// The text with every complete tag removed; text without one comes back unchanged.
std::string StripMarkup(std::string_view text);
