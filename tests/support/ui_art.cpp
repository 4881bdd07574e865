/*
 * Paints user-interface and item pictures in code and packs them into the archives under a data
 * root. Small primitives draw on a Canvas of 16-bit 5-6-5 pixels, DrawArt combines them into one
 * face by style and tone, and the strip functions lay several looks of a face side by side. The
 * list functions pair entry names with sizes or finished canvases, and the archive writers encode
 * these as UI, raw, run-length or JPEG entries. Pixel value 0 means transparent in the UI
 * pictures, so the colour helper avoids it. OpenItemPictures relies on the entry names and the
 * numbering that WriteItemArchives uses.
 */
#include "support/ui_art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/global.h"
#include "media/zor_db.h"
#include "media/zor_db_itempic.h"
#include "support/battle_art.h"
#include "support/fixture_cache.h"
#include "support/font_writer.h"
#include "support/jpeg_writer.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"

namespace fixtures {
namespace {

// Red 1, green 2 and blue 1 in 5-6-5 form: nearly black, yet not 0, which would be see-through.
constexpr uint16_t Dark = 0x0841;  // darkest opaque colour

// Packs 8-bit channels into 5-6-5 by dropping their low bits, after clamping so that a brightened
// channel can't spill into its neighbour. (250, 250, 250) becomes 31, 62, 31, which is 0xFFDF.
uint16_t UiRgb(int r, int g, int b) {
    auto c = [](int v) { return std::clamp(v, 0, 255); };
    const uint16_t p = static_cast<uint16_t>((c(r) >> 3) << 11 | (c(g) >> 2) << 5 | (c(b) >> 3));
    // Very dark input such as (7, 3, 7) loses all its bits and would turn into a hole in the
    // picture.
    return p == 0 ? Dark : p;
}

// A hue from the tone: a few pleasant base colours.
void BaseColour(uint32_t tone, int& r, int& g, int& b) {
    static const int Bases[6][3] = {{60, 90, 150}, {140, 100, 60}, {70, 130, 90},
                                    {130, 70, 110}, {90, 90, 100}, {150, 130, 60}};
    // Tones repeat after six, so tone 8 takes the same colour as tone 2: (70, 130, 90).
    const int* c = Bases[tone % 6];
    r = c[0], g = c[1], b = c[2];
}

// x1 and y1 are exclusive. The rectangle is clipped to the canvas before the loops, so At gets
// only coordinates inside it.
void Fill(Canvas& cv, int x0, int y0, int x1, int y1, uint16_t c) {
    for (int y = std::max(0, y0); y < std::min(cv.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(cv.width, x1); ++x) cv.At(x, y) = c;
}

void Gradient(Canvas& cv, int r, int g, int b, double from, double to) {
    for (int y = 0; y < cv.height; ++y) {
        // The first row gets `from` and the last one `to`; 0.9 to 0.35 over three rows gives 0.9,
        // 0.625 and 0.35. A canvas one row high would divide by zero, so it takes `from`.
        const double t = cv.height > 1 ? from + (to - from) * y / (cv.height - 1) : from;
        const uint16_t c = UiRgb(int(r * t), int(g * t), int(b * t));
        for (int x = 0; x < cv.width; ++x) cv.At(x, y) = c;
    }
}

// Draws a ring one pixel thick, `inset` pixels in from the edge; insets 0 and 1 together make a
// double frame.
void Border(Canvas& cv, int inset, uint16_t c) {
    for (int x = inset; x < cv.width - inset; ++x) {
        cv.Set(x, inset, c);
        cv.Set(x, cv.height - 1 - inset, c);
    }
    for (int y = inset; y < cv.height - inset; ++y) {
        cv.Set(inset, y, c);
        cv.Set(cv.width - 1 - inset, y, c);
    }
}

void Bevel(Canvas& cv, uint16_t light, uint16_t shade) {
    for (int x = 0; x < cv.width; ++x) {
        cv.Set(x, 0, light);
        cv.Set(x, cv.height - 1, shade);
    }
    // The columns come after the rows and so own the corners: top right ends up in shade, bottom
    // left in light.
    for (int y = 0; y < cv.height; ++y) {
        cv.Set(0, y, light);
        cv.Set(cv.width - 1, y, shade);
    }
}

void Triangle(Canvas& cv, bool up, uint16_t c) {
    // The triangle is a third of the canvas high and centred. Row i is 2i + 1 pixels wide, so on a
    // height of 15 it fills rows 5 to 9 and its base is 9 pixels wide.
    const int h = std::max(1, cv.height / 3), cx = cv.width / 2, top = (cv.height - h) / 2;
    for (int i = 0; i < h; ++i) {
        // Pointing down uses the same widths with the rows counted from the bottom, which puts the
        // tip last.
        const int row = up ? top + i : top + h - 1 - i;
        for (int x = cx - i; x <= cx + i; ++x) cv.Set(x, row, c);
    }
}

void Oval(Canvas& cv, double cx, double cy, double rx, double ry, uint16_t c) {
    for (int y = 0; y < cv.height; ++y)
        for (int x = 0; x < cv.width; ++x) {
            // Adding 0.5 measures from the middle of the pixel, so an oval centred on width / 2.0
            // comes out symmetric. Neither radius may be 0. Parts of the oval beyond the canvas
            // are never visited.
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) cv.At(x, y) = c;
        }
}

std::string UiEntry(const Canvas& cv) { return UiPictureEntry(cv.width, cv.height, cv.pixels); }
std::string RawEntry(const Canvas& cv) { return RawPictureEntry(cv.width, cv.height, cv.pixels); }

// Run-length form of a picture: its colours become the palette (at most 256 kept).
std::string RleEntry(const Canvas& cv) {
    // Index 0 is reserved for pixel value 0 before any pixel is read, so transparent pixels get
    // index 0 even when the picture starts with a colour.
    std::vector<uint16_t> palette{0};
    std::vector<uint8_t> indices(cv.pixels.size());
    for (size_t i = 0; i < cv.pixels.size(); ++i) {
        auto it = std::find(palette.begin(), palette.end(), cv.pixels[i]);
        if (it == palette.end()) {
            // Indices are one byte. Once 256 colours are in the palette, each further new colour
            // falls back to the last entry, index 255.
            if (palette.size() < 256) palette.push_back(cv.pixels[i]);
            // push_back may move the palette and leave `it` dangling, so the position is taken
            // afresh from the end.
            it = palette.end() - 1;
        }
        indices[i] = static_cast<uint8_t>(it - palette.begin());
    }
    return RlePictureEntry(cv.width, cv.height, 0, 0, palette, indices);
}

std::string Numbered(const char* format, int n) {
    char name[32];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

std::string Jpeg(const Canvas& cv, int quality) {
    std::vector<uint8_t> rgb(cv.pixels.size() * 3);
    for (size_t i = 0; i < cv.pixels.size(); ++i) {
        const uint16_t p = cv.pixels[i];
        // The channels are shifted back to 8 bits with their low bits left 0, so full white
        // becomes (248, 252, 248). JPEG has no transparency here: pixel value 0 turns into plain
        // black.
        rgb[i * 3] = static_cast<uint8_t>((p >> 11) << 3);
        rgb[i * 3 + 1] = static_cast<uint8_t>(((p >> 5) & 63) << 2);
        rgb[i * 3 + 2] = static_cast<uint8_t>((p & 31) << 3);
    }
    return EncodeJpeg(rgb, cv.width, cv.height, 3, {.quality = quality});
}

}  // namespace

// The result depends on the arguments alone, so the same tone gives the same picture on each run.
// Icon and Ground paint just ovals and leave the rest of the canvas as it was made; the other
// styles cover every pixel.
Canvas DrawArt(ArtStyle style, int32_t width, int32_t height, uint32_t tone) {
    Canvas cv(width, height);
    int r, g, b;
    BaseColour(tone, r, g, b);
    // The light edge is the same for all tones, while the shade is the base colour at a third of
    // its strength.
    const uint16_t light = UiRgb(230, 220, 190), shade = UiRgb(r / 3, g / 3, b / 3);
    switch (style) {
    case ArtStyle::Panel:
        Gradient(cv, r, g, b, 0.9, 0.35);
        Border(cv, 0, light);
        Border(cv, 1, shade);
        break;
    case ArtStyle::Button:
        Gradient(cv, r + 60, g + 60, b + 60, 1.0, 0.7);
        Bevel(cv, light, shade);
        break;
    case ArtStyle::Caret:
        Fill(cv, 0, 0, width, height, UiRgb(250, 250, 250));
        break;
    case ArtStyle::ArrowUp:
    case ArtStyle::ArrowDown:
        Gradient(cv, r + 40, g + 40, b + 40, 1.0, 0.75);
        Bevel(cv, light, shade);
        Triangle(cv, style == ArtStyle::ArrowUp, light);
        break;
    case ArtStyle::Thumb:
        Gradient(cv, r + 80, g + 80, b + 80, 1.0, 0.8);
        Bevel(cv, light, shade);
        break;
    case ArtStyle::Close:
        // The face is red whatever the tone; only the shaded edge follows the tone.
        Gradient(cv, 170, 60, 50, 1.0, 0.7);
        Bevel(cv, light, shade);
        // Starting at 3 keeps the cross clear of the bevel. Both strokes run over the shorter
        // side, so on 16 x 16 they cover rows 3 to 12.
        for (int i = 3; i < std::min(width, height) - 3; ++i) {
            cv.Set(i, i, light);
            cv.Set(width - 1 - i, i, light);
        }
        break;
    case ArtStyle::Frame:
        Fill(cv, 0, 0, width, height, UiRgb(r, g, b));
        Border(cv, 0, light);
        break;
    case ArtStyle::Track:
        // Equal start and end factors make this a flat fill.
        Gradient(cv, r / 2, g / 2, b / 2, 0.8, 0.8);
        Border(cv, 0, shade);
        break;
    case ArtStyle::Portrait:
        Gradient(cv, r, g, b, 0.5, 0.9);
        Oval(cv, width / 2.0, height * 0.45, width * 0.3, height * 0.35, UiRgb(225, 190, 160));
        Border(cv, 0, light);
        break;
    case ArtStyle::Icon:
        Oval(cv, width / 2.0, height / 2.0, width * 0.42, height * 0.42, UiRgb(r + 50, g + 50, b + 50));
        Oval(cv, width * 0.4, height * 0.4, width * 0.15, height * 0.15, light);
        break;
    case ArtStyle::Ground:
        Oval(cv, width / 2.0, height * 0.6, width * 0.35, height * 0.25, UiRgb(r + 30, g + 30, b + 30));
        break;
    }
    return cv;
}

// The entry's width is that of the whole strip, unlike ButtonStrip, which takes the width of one
// frame. A frame count of 0 or 1 means a single picture; "scr001", 36 wide with 2 frames, gets two
// looks of 18 pixels.
Canvas DrawEntry(const UiArtEntry& entry, uint32_t tone) {
    const int32_t frames = entry.frames > 1 ? entry.frames : 1;
    const int32_t frameWidth = entry.width / frames;
    if (frames == 1) return DrawArt(entry.style, entry.width, entry.height, tone);
    Canvas strip(entry.width, entry.height);
    // The face is drawn at the width of one frame, so that each look has its own complete edge and
    // a centred arrow.
    const Canvas face = DrawArt(entry.style, frameWidth, entry.height, tone);
    for (int32_t f = 0; f < frames; ++f) {
        for (int32_t y = 0; y < entry.height; ++y) {
            for (int32_t x = 0; x < frameWidth; ++x) {
                // Shifting moves the lowest bit of one channel into the top of the next, and the
                // mask 0x7BEF clears those three places. Or-ing in 0x0841 keeps a dark pixel from
                // becoming 0: 0xFFFF gives 0x7BEF, and 0x0841 gives 0x0861.
                uint16_t p = face.pixels[size_t(y) * frameWidth + x];
                // A pressed look: the same face with every channel halved; 0 stays transparent.
                if (f > 0 && p != 0) p = static_cast<uint16_t>(((p >> 1) & 0x7BEF) | 0x0841);
                strip.At(f * frameWidth + x, y) = p;
            }
        }
    }
    return strip;
}

// An entry's place in this list is also its tone when the archive is written, so inserting one in
// the middle changes the colours of those after it. Adding at the end leaves the others as they
// are.
std::vector<UiArtEntry> StandardUiPictures() {
    std::vector<UiArtEntry> list = {
        {"cls002", 16, 16, ArtStyle::Close},      {"cwugon2", 275, 326, ArtStyle::Panel},
        {"cwugon21", 15, 200, ArtStyle::Track},   {"cwugon22", 15, 15, ArtStyle::ArrowUp},
        {"cwugon23", 15, 15, ArtStyle::ArrowDown}, {"cwugon24", 13, 13, ArtStyle::Thumb},
        {"cwugon26", 15, 15, ArtStyle::Button},   {"vscrBG", 15, 300, ArtStyle::Track},
        {"vscrBG1", 26, 112, ArtStyle::Track},    {"scr001", 36, 20, ArtStyle::ArrowUp, 2},
        {"scr002", 36, 20, ArtStyle::ArrowDown, 2},  {"scr003", 24, 20, ArtStyle::Thumb},
        {"scr005", 10, 10, ArtStyle::Thumb},      {"scr009", 12, 12, ArtStyle::Button},
        {"scr077", 15, 15, ArtStyle::ArrowUp},    {"scr078", 15, 15, ArtStyle::ArrowDown},
        {"scr079", 13, 13, ArtStyle::Thumb},      {"npg001", 15, 15, ArtStyle::ArrowUp},
        {"npg002", 15, 15, ArtStyle::ArrowDown},  {"crt001", 2, 14, ArtStyle::Caret},
        {"crt002", 2, 14, ArtStyle::Caret},       {"crt003", 2, 14, ArtStyle::Caret},
        {"crt007", 2, 14, ArtStyle::Caret},       {"yes001", 96, 20, ArtStyle::Button, 2},
        {"yes002", 96, 20, ArtStyle::Button, 2},     {"yes003", 150, 32, ArtStyle::Track},
        {"add001", 196, 144, ArtStyle::Panel},    {"add002", 196, 144, ArtStyle::Panel},
        {"add003", 196, 144, ArtStyle::Panel},    {"add004", 196, 144, ArtStyle::Panel},
        {"add007", 260, 200, ArtStyle::Panel},    {"add009", 260, 200, ArtStyle::Panel},
        {"add010", 260, 350, ArtStyle::Panel},
        {"hsu001", 140, 199, ArtStyle::Panel},
        {"ivt005", 17, 20, ArtStyle::ArrowDown},  {"tlk002", 591, 339, ArtStyle::Panel},
        {"arr202", 36, 20, ArtStyle::ArrowDown},  {"ten001", 735, 407, ArtStyle::Panel},
        {"ash002", 60, 20, ArtStyle::Button},     {"ash005", 60, 20, ArtStyle::Button},
        {"ash011", 60, 20, ArtStyle::Button},     {"ash013", 60, 20, ArtStyle::Button},
        {"ash014", 60, 20, ArtStyle::Button},     {"get003", 411, 368, ArtStyle::Panel},
        {"tab001", 60, 20, ArtStyle::Button},     {"tab001s", 60, 20, ArtStyle::Button},
        {"tab002s", 60, 20, ArtStyle::Button},    {"tab003s", 60, 20, ArtStyle::Button},
        {"tab004", 60, 20, ArtStyle::Button},     {"tab004s", 60, 20, ArtStyle::Button},
        {"Btn21", 48, 20, ArtStyle::Button},      {"ctg006", 48, 20, ArtStyle::Button},
        {"ctg007", 48, 20, ArtStyle::Button},     {"Mcd001", 48, 20, ArtStyle::Button},
        {"Mcd003", 48, 20, ArtStyle::Button},
    };
    // The login and character-creation artwork is drawn with its labels by LoginStagePictures.
    // Frame pieces of the three frame styles: corners 8 x 8, edges 8 wide or high.
    for (const char* prefix : {"brd00", "brd20", "brd30"})
        for (int i = 1; i <= 9; ++i) {
            // Odd pieces are 8 x 8 and even ones 32 x 8, so "brd001" is 8 wide and "brd002" is 32
            // wide.
            const bool corner = i % 2 == 1;
            list.push_back({prefix + std::to_string(i), corner ? 8 : 32, 8, ArtStyle::Frame});
        }
    list.push_back({"brd211", 8, 8, ArtStyle::Frame});
    return list;
}

std::vector<UiArtEntry> PortraitPictures() {
    std::vector<UiArtEntry> list;
    for (const char* set : {"hbd", "hgd"})
        for (const char* group : {"00", "10", "20", "30"}) {
            // Each group gives its bare name and five numbered ones: "hbd00", then "hbd001" to
            // "hbd005". Two sets of four groups make 48 entries.
            list.push_back({std::string(set) + group, 48, 48, ArtStyle::Portrait});
            for (int f = 1; f <= 5; ++f)
                list.push_back({std::string(set) + group + std::to_string(f), 48, 48, ArtStyle::Portrait});
        }
    for (const char* n : {"hbd40", "hgd4001", "hbd50", "hbd5001", "hgd6", "hgd6001", "hgd7", "hgd7001"})
        list.push_back({n, 48, 48, ArtStyle::Portrait});
    for (int f = 5; f <= 16; ++f) {
        // The 0 is part of the prefix and not padding, so the names run from "Nhb05" to "Nhb09"
        // and on to "Nhb010" and "Nhb016".
        list.push_back({"Nhb0" + std::to_string(f), 48, 48, ArtStyle::Portrait});
        list.push_back({"Nhg0" + std::to_string(f), 48, 48, ArtStyle::Portrait});
    }
    return list;
}

namespace {

const uint16_t Ink = 0xFFE0;  // yellow labels, as the game's own artwork writes them

// Stamps a UTF-8 label onto the canvas with its top-left corner at (x, y).
void Label(Canvas& cv, int x, int y, const char* utf8, int size, uint16_t colour = Ink) {
    // Only the set bits of the text are written, so the picture underneath shows between the
    // strokes.
    const GlyphBits g = RenderTextLine(utf8, size);
    for (int yy = 0; yy < g.height; ++yy)
        for (int xx = 0; xx < g.width; ++xx)
            if (g.At(xx, yy)) cv.Set(x + xx, y + yy, colour);
}

// A dark input box with a light edge, where an editor's text goes.
void FieldBox(Canvas& cv, int x, int y, int w, int h) {
    // The fill goes first because the edge lies inside the same rectangle, on its outermost rows
    // and columns.
    Fill(cv, x, y, x + w, y + h, Dark);
    for (int i = x; i < x + w; ++i) {
        cv.Set(i, y, UiRgb(200, 190, 160));
        cv.Set(i, y + h - 1, UiRgb(200, 190, 160));
    }
    for (int j = y; j < y + h; ++j) {
        cv.Set(x, j, UiRgb(200, 190, 160));
        cv.Set(x + w - 1, j, UiRgb(200, 190, 160));
    }
}

// A button strip: `frames` looks side by side (normal, pressed darker, disabled grey), each with the label
// centred.
Canvas ButtonStrip(int w, int h, int frames, const char* utf8, uint32_t tone, int size = 14) {
    // w is the width of one frame: 48 with 2 frames makes a strip 96 wide.
    Canvas strip(w * frames, h);
    for (int f = 0; f < frames; ++f) {
        Canvas face = DrawArt(ArtStyle::Button, w, h, tone);
        // An empty label leaves the button blank and skips the text rendering.
        if (*utf8) {
            const GlyphBits g = RenderTextLine(utf8, size);
            // Across, the label is centred by its rendered width; down, by the nominal text size,
            // so 14 on a height of 20 starts at row 3.
            Label(face, (w - g.width) / 2, (h - size) / 2, utf8, size, Dark);
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint16_t p = face.At(x, y);
                // Same halving as in DrawEntry. Both tests for 0 keep transparent pixels
                // transparent in each look.
                if (f == 1 && p != 0) p = static_cast<uint16_t>(((p >> 1) & 0x7BEF) | 0x0841);
                if (f == 2 && p != 0) p = UiRgb(120, 120, 120);
                strip.At(f * w + x, y) = p;
            }
    }
    return strip;
}

Canvas Arrow(int w, int h, int frames, int direction, uint32_t tone) {  // 0 left, 1 right, 2 down
    Canvas strip(w * frames, h);
    for (int f = 0; f < frames; ++f) {
        Canvas face = DrawArt(ArtStyle::Button, w, h, tone);
        // The button face is the same in every frame; the second one differs by its duller arrow.
        const uint16_t c = f == 1 ? UiRgb(120, 110, 90) : UiRgb(240, 230, 200);
        const int cx = w / 2, cy = h / 2, r = std::min(w, h) / 3;
        // i counts away from the tip, and the line at i is 2i + 1 pixels long. For a left arrow on
        // 20 x 18, r is 6: the tip is at column 4 and the base, 13 pixels high, at column 10.
        for (int i = 0; i <= r; ++i)
            for (int j = -i; j <= i; ++j) {
                if (direction == 0) face.Set(cx - r + i, cy + j, c);
                if (direction == 1) face.Set(cx + r - i, cy + j, c);
                if (direction == 2) face.Set(cx + j, cy + r - i, c);
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) strip.At(f * w + x, y) = face.At(x, y);
    }
    return strip;
}

Canvas Message(const char* utf8, uint32_t tone) {
    Canvas cv = DrawArt(ArtStyle::Panel, 400, 110, tone);
    const GlyphBits g = RenderTextLine(utf8, 20);
    Label(cv, (400 - g.width) / 2, 45, utf8, 20, UiRgb(250, 120, 100));
    return cv;
}

// The start map: sea, four pieces of land, the four starting places as rings.
Canvas StartMap(bool highlight, int w, int h) {
    Canvas cv(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // wave stays within -0.2 and 0.2, so green moves between 72 and 88 and blue between
            // 134 and 146: a faint ripple.
            const double wave = std::sin(x * 0.05) * 0.1 + std::cos(y * 0.07) * 0.1;
            cv.At(x, y) = UiRgb(40, int(80 + 40 * wave), int(140 + 30 * wave));
        }
    // A highlight is sized by w and h: a yellow oval with a red one over it that is 4 pixels
    // smaller in each radius, which leaves a yellow rim. The sea still shows in the corners.
    if (highlight) {
        Oval(cv, w / 2.0, h / 2.0, w / 2.0 - 2, h / 2.0 - 2, UiRgb(250, 210, 90));
        Oval(cv, w / 2.0, h / 2.0, w / 2.0 - 6, h / 2.0 - 6, UiRgb(200, 60, 40));
        return cv;
    }
    // From here on the coordinates are fixed for an 800 x 600 map and don't scale with w and h.
    // Later ovals cover earlier ones, so the order matters.
    Oval(cv, 400, 300, 330, 250, UiRgb(110, 150, 80));
    Oval(cv, 250, 260, 170, 150, UiRgb(130, 160, 90));
    Oval(cv, 560, 360, 180, 140, UiRgb(150, 150, 95));
    Oval(cv, 420, 210, 120, 80, UiRgb(120, 110, 90));
    Oval(cv, 125, 121, 60, 45, UiRgb(110, 150, 80));
    Oval(cv, 120, 522, 60, 45, UiRgb(110, 150, 80));
    Oval(cv, 742, 87, 60, 50, UiRgb(110, 150, 80));
    Oval(cv, 747, 457, 55, 60, UiRgb(110, 150, 80));
    // These are the centres of the last four ovals above; a ring and its island have to be moved
    // together.
    const int spots[4][2] = {{125, 121}, {120, 522}, {742, 87}, {747, 457}};
    for (const auto& p : spots) {
        Oval(cv, p[0], p[1], 14, 14, UiRgb(250, 230, 180));
        Oval(cv, p[0], p[1], 8, 8, UiRgb(200, 60, 40));
    }
    Label(cv, 300, 20, "请选择出生地", 24);
    return cv;
}

}  // namespace

std::vector<std::pair<std::string, Canvas>> LoginStagePictures() {
    std::vector<std::pair<std::string, Canvas>> out;
    // Stores one canvas under two names. The second is the name with an "s" added unless it is
    // given, as for "dpsscope", which pairs with "dpsscops", or "add021", which pairs with
    // "new001s".
    auto both = [&](const std::string& name, const Canvas& cv, const char* simplified = nullptr) {
        out.emplace_back(name, cv);
        out.emplace_back(simplified ? std::string(simplified) : name + "s", cv);
    };
    // The login window: title, two labelled fields, three buttons below.
    Canvas login = DrawArt(ArtStyle::Panel, 591, 284, 0);
    Label(login, 247, 26, "青岚", 48);
    Label(login, 206, 95, "账号", 20);
    Label(login, 206, 155, "密码", 20);
    // The boxes are part of the picture, in the window's own coordinates, so an editor laid over
    // one has to use the same position.
    FieldBox(login, 268, 88, 142, 34);
    FieldBox(login, 268, 148, 142, 34);
    both("log010", login);
    both("log011", ButtonStrip(48, 20, 2, "登录", 0));
    both("log012", ButtonStrip(48, 20, 2, "重填", 1));
    both("log013", ButtonStrip(48, 20, 2, "离开", 3));
    // The first-login window and its four refusal pictures.
    Canvas codes = DrawArt(ArtStyle::Panel, 591, 588, 4);
    Label(codes, 175, 30, "首次登录：设定密码与暗码", 20);
    const char* rows[4] = {"新密码", "确认新密码", "暗码", "确认暗码"};
    // Rows are 60 pixels apart: the boxes start at 89, 149, 209 and 269, and each label sits 9
    // pixels below the top of its box.
    for (int i = 0; i < 4; ++i) {
        Label(codes, 130, 98 + 60 * i, rows[i], 16);
        FieldBox(codes, 254, 89 + 60 * i, 158, 34);
    }
    Label(codes, 130, 350, "密码与暗码各为6到10个字母或数字", 16);
    both("xchgps", codes);
    both("pserr", Message("两次输入的新密码不同", 1));
    both("dpserr", Message("两次输入的暗码不同", 1));
    both("psscope", Message("新密码须为6到10个字符", 1));
    both("dpsscope", Message("暗码须为6到10个字符", 1), "dpsscops");
    // The start map and its four highlights.
    both("map006", StartMap(false, 800, 600));
    out.emplace_back("map008", StartMap(true, 62, 42));
    out.emplace_back("map009", StartMap(true, 68, 40));
    out.emplace_back("map007", StartMap(true, 126, 86));
    out.emplace_back("home18", StartMap(true, 124, 58));
    // The creation panel.
    Canvas panel = DrawArt(ArtStyle::Panel, 707, 579, 2);
    Label(panel, 290, 20, "创建角色", 24);
    Label(panel, 120, 86, "姓名", 16);
    Label(panel, 120, 120, "外号", 16);
    FieldBox(panel, 173, 83, 158, 24);
    FieldBox(panel, 173, 117, 158, 24);
    Label(panel, 100, 160, "生日", 16);
    Label(panel, 212, 160, "月", 16);
    Label(panel, 331, 160, "日", 16);
    const char* attributes[7] = {"臂力", "胆识", "悟性", "福缘", "定力", "机敏", "根骨"};
    // The seven labels run from row 190 to row 394 in steps of 34; the next label, at 428,
    // continues that spacing.
    for (int i = 0; i < 7; ++i) Label(panel, 120, 190 + 34 * i, attributes[i], 16);
    Label(panel, 104, 428, "剩余点数", 16);
    Label(panel, 300, 320, "脸型", 16);
    Label(panel, 470, 350, "体型", 16);
    FieldBox(panel, 313, 196, 56, 56);
    FieldBox(panel, 480, 150, 200, 190);
    both("frm016", panel);
    both("add021", ButtonStrip(40, 40, 2, "一", 5, 20), "new001s");
    both("add022", ButtonStrip(40, 40, 2, "二", 5, 20), "new002s");
    both("add023", ButtonStrip(52, 28, 2, "重掷", 0), "new003s");
    both("add024", ButtonStrip(80, 28, 2, "创建", 0, 16), "new004s");
    out.emplace_back("new005", ButtonStrip(15, 15, 3, "+", 2, 14));
    out.emplace_back("new006", ButtonStrip(15, 15, 3, "-", 2, 14));
    out.emplace_back("new007", Arrow(20, 18, 2, 0, 2));
    out.emplace_back("new008", Arrow(20, 16, 2, 1, 2));
    out.emplace_back("new009", DrawArt(ArtStyle::Thumb, 24, 20, 3));
    out.emplace_back("new010", Arrow(18, 20, 2, 2, 2));
    out.emplace_back("new011", DrawArt(ArtStyle::Panel, 40, 220, 4));
    out.emplace_back("new012", DrawArt(ArtStyle::Panel, 130, 150, 4));
    // The real-name window's buttons and the picker button of the text dialog.
    out.emplace_back("m9_001", ButtonStrip(48, 20, 2, "重填", 1));
    out.emplace_back("m9_002", ButtonStrip(48, 20, 2, "送出", 0));
    out.emplace_back("lvr006", Arrow(16, 20, 2, 2, 1));
    return out;
}

std::vector<std::pair<std::string, Canvas>> SystemMenuPictures() {
    std::vector<std::pair<std::string, Canvas>> out;
    // The ground: a framed panel with its title; the entry buttons lie on it in two columns.
    Canvas ground = DrawArt(ArtStyle::Panel, 523, 458, 6);
    Label(ground, 201, 40, "系统选单", 28);
    out.emplace_back("sys001", std::move(ground));
    // Entry e, in the menu's order: its traditional-script picture "sys002".."sys011" and the
    // simplified one of the "add031s" family.
    struct Entry {
        const char *traditional, *simplified, *label;
    };
    // The rows follow the menu, so the picture numbers are out of order. In each row the
    // simplified number is the traditional one plus 29, as in "sys002" and "add031s".
    static const Entry Entries[] = {
        {"sys002", "add031s", "上线时间"}, {"sys008", "add037s", "修改密码"}, {"sys004", "add033s", "游戏说明"},
        {"sys010", "add039s", "音乐开关"}, {"sys006", "add035s", "频道设定"}, {"sys007", "add036s", "音效开关"},
        {"sys003", "add032s", "清除对话"}, {"sys011", "add040s", "特殊设定"}, {"sys005", "add034s", "对话显示"},
        {"sys009", "add038s", "离开游戏"},
    };
    uint32_t tone = 0;
    for (const Entry& e : Entries) {
        // The strip is drawn once and stored under both names, so the two scripts look alike. The
        // tone cycles through 0, 1 and 2 from button to button.
        const Canvas strip = ButtonStrip(140, 30, 2, e.label, tone++ % 3, 18);
        out.emplace_back(e.traditional, strip);
        out.emplace_back(e.simplified, strip);
    }
    return out;
}

namespace {

void WriteUiArchivesNow(const std::filesystem::path& dataRoot) {
    const std::filesystem::path pic = dataRoot / "pic";
    // The tone starts from 0 for each list, so a change in one list leaves the colours of the
    // other alone.
    auto entries = [](const std::vector<UiArtEntry>& list) {
        std::vector<MrgEntry> out;
        uint32_t tone = 0;
        for (const UiArtEntry& e : list) out.push_back({e.name, UiEntry(DrawEntry(e, tone++))});
        return out;
    };
    std::vector<MrgEntry> menu = entries(StandardUiPictures());
    // These canvases are finished pictures with text on them, so they skip DrawEntry and its
    // tones.
    for (const auto& [name, canvas] : LoginStagePictures()) menu.push_back({name, UiEntry(canvas)});
    for (const auto& [name, canvas] : SystemMenuPictures()) menu.push_back({name, UiEntry(canvas)});
    WriteMrg(pic / "menu.mrg", std::move(menu));
    WriteMrg(pic / "menu2.mrg", entries(PortraitPictures()));
    WriteMrg(pic / "KComMrg.mrg", {{"amuse21", RleEntry(DrawArt(ArtStyle::Panel, 120, 80, 3))},
                                   {"lote02", RleEntry(DrawArt(ArtStyle::Button, 48, 20, 4))},
                                   {"lote04", RleEntry(DrawArt(ArtStyle::Button, 48, 20, 5))},
                                   {"lote06", RleEntry(DrawArt(ArtStyle::Button, 48, 20, 1))}});
    // Some names here also occur in menu.mrg, but with other content: "map006" is a plain 200 x
    // 150 panel here and the labelled 800 x 600 start map there.
    std::vector<MrgEntry> smap = {{"map006", UiEntry(DrawArt(ArtStyle::Panel, 200, 150, 2))},
                                {"map006s", UiEntry(DrawArt(ArtStyle::Panel, 200, 150, 2))},
                                {"map007", UiEntry(DrawArt(ArtStyle::Panel, 200, 150, 3))},
                                {"map008", UiEntry(DrawArt(ArtStyle::Panel, 200, 150, 4))},
                                {"map009", UiEntry(DrawArt(ArtStyle::Panel, 200, 150, 5))}};
    // The battle panels go last, after every numbered UI picture.
    for (MrgEntry& e : BattlePanelUiPictures()) smap.push_back(std::move(e));
    WriteMrg(pic / "smap.mrg", std::move(smap));
    const std::vector<uint8_t> splash = GradientPicture(800, 600, 7);
    WriteMrg(pic / "newinfo.mrg", {{"ver001", EncodeJpeg(splash, 800, 600, 3, {.quality = 85})},
                                   {"ver001s", EncodeJpeg(GradientPicture(800, 600, 8), 800, 600, 3, {.quality = 85})}});
}

}  // namespace

void WriteUiArchives(const std::filesystem::path& dataRoot) { WriteCached(dataRoot, "ui archives", WriteUiArchivesNow); }

// "%.5d" pads with zeros to five digits, so picture 12 is "bm00012". The archive writer and
// OpenItemPictures both build names through these functions, which keeps them in step.
std::string IconEntryName(int pictureNumber) { return Numbered("bm%.5d", pictureNumber); }
std::string ItemPictureEntryName(int pictureNumber) { return Numbered("jg%.5d", pictureNumber); }
std::string GroundEntryName(int pictureNumber) { return Numbered("dm%.5d", pictureNumber); }

std::string BonesEntry() {
    Canvas cv(640, 72);
    // Four frames of 160 pixels each. The pile narrows from a radius of 60 to 36 while the small
    // oval moves 6 pixels towards the middle per frame; in the last frame the centres are at 560
    // and 538.
    for (int frame = 0; frame < 4; ++frame) {
        const double cx = frame * 160 + 80;
        Oval(cv, cx, 40, 60 - frame * 8, 14, UiRgb(220, 215, 200));
        Oval(cv, cx - 40 + frame * 6, 30, 12, 10, UiRgb(230, 225, 210));
    }
    return RleEntry(cv);
}

// Writes three entries for each number from 1 to count: an icon, a ground picture and a large
// JPEG. The number is also the tone, so the three share a base colour.
void WriteItemArchives(const std::filesystem::path& dataRoot, int count) {
    std::vector<MrgEntry> items, add;
    for (int n = 1; n <= count; ++n) {
        // With a count of 25, numbers 10 and 20 go to add.mrg and the other 23 to items.mrg.
        auto& archive = n % 10 == 0 ? add : items;  // every tenth item lives in the first add-on archive
        archive.push_back({IconEntryName(n), RawEntry(DrawArt(ArtStyle::Icon, 36, 36, n))});
        archive.push_back({GroundEntryName(n), RawEntry(DrawArt(ArtStyle::Ground, 36, 36, n))});
        archive.push_back({ItemPictureEntryName(n), Jpeg(DrawArt(ArtStyle::Portrait, 120, 120, n), 85)});
    }
    WriteMrg(dataRoot / "pic" / "items.mrg", std::move(items));
    WriteMrg(dataRoot / "pic" / "add.mrg", std::move(add));
    // The glows are light words, not colours: a round pool, brightest in the middle (44, doubled past the
    // neutral 64 where a lantern's glow is doubled) and 0 at the rim, growing with the pair; the pair's
    // second picture is a little dimmer, so the light flickers.
    std::vector<MrgEntry> masks;
    for (int i = 0; i < 8; ++i) {
        // Two neighbouring numbers share a size: 96, 128, 160 and 192. Mask 5 belongs to the third
        // pair and is 160 wide with a peak of 40.
        const int32_t size = 96 + 32 * (i / 2);
        const double radius = size / 2.0, peak = i % 2 ? 40 : 44;
        Canvas cv(size, size);
        for (int32_t y = 0; y < size; ++y)
            for (int32_t x = 0; x < size; ++x) {
                const double dx = (x + 0.5 - radius) / radius, dy = (y + 0.5 - radius) / radius;
                // The light falls with the square of the distance: halfway to the rim 0.75 is
                // left, which makes 33 of a peak of 44. In the corners the value is negative and
                // becomes 0.
                const double fall = 1.0 - (dx * dx + dy * dy);
                // The words are written directly, because UiRgb would turn them into colours and
                // lift 0 to Dark.
                cv.At(x, y) = fall > 0 ? static_cast<uint16_t>(std::lround(peak * fall)) : 0;
            }
        masks.push_back({Numbered("mask%d", i), RawEntry(cv)});
    }
    WriteMrg(dataRoot / "pic" / "mask.mrg", std::move(masks));
    WriteMrg(dataRoot / "FightPic" / "FightPic.mrg", {{"bone", BonesEntry()}});
}

// count must be above 0, as it is a divisor, and no larger than the count given to
// WriteItemArchives, or the names would point at entries that were not written.
Tzor_DXSurItemDB& OpenItemPictures(int count) {
    // count is captured by value because the function stays in the global ItemPictureSource after
    // this call returns.
    ItemPictureSource = [count](uint16_t item) {
        // Maps any item number onto 1 to count: with a count of 25, item 7 shows picture 8, item
        // 24 picture 25 and item 25 picture 1 again.
        const int number = item % count + 1;
        return ItemPictureRecord{static_cast<uint16_t>(number), GroundEntryName(number)};
    };
    auto& items = make<Tzor_DXSurItemDB>(false);
    items.OpenArchives("pic\\items.mrg");
    return items;
}

}  // namespace fixtures
