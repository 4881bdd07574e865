/*
 * Builds the game's bitmap font files and font-order tables, and gives tests a temporary data
 * folder to put them in. RenderBig5Fonts draws each character with FreeType and stores it through
 * PutGlyph at the place its code has in the file; WriteFontSet then scrambles the finished bytes
 * and writes them. The order tables are made as text lines, scrambled one by one. Both kinds of
 * output go through WriteCached, so the slow work is done once per key in a program run.
 * TempDataRoot redirects the data and program roots for as long as it lives.
 */
#include "support/font_writer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <memory>

#include <stdlib.h>

#include "media/zor_file.h"
#include "media/zor_tpu_chin.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "base/errors.h"
#include "support/fixture_cache.h"
#include "text/gbbig5.h"

namespace fixtures {
namespace {

struct SlotShape {
    size_t base;      // offset of glyph 0
    int rows;         // rows per glyph
    int rowBytes;     // bytes per row
    int count;        // glyphs in the file
};

SlotShape ShapeOf(GlyphSlot slot) {
    switch (slot) {
    case GlyphSlot::Half16: return {0, 15, 1, 256};
    // The full-width glyphs follow the 256 half-width ones in the same file, hence the bases: 256
    // * 15 * 1 = 3840 here and 256 * 24 * 2 = 12288 below.
    case GlyphSlot::Full16: return {3840, 15, 2, Font16FullCount};
    case GlyphSlot::Half24: return {0, 24, 2, 256};
    case GlyphSlot::Full24: return {12288, 24, 3, Font24FullCount};
    }
    // A count of 0 makes PutGlyph refuse every number for a slot it does not know.
    return {0, 0, 0, 0};
}

// UTF-8 text of one character -> its code point (0 when the text is empty or broken).
char32_t FirstCodePoint(std::string_view s) {
    if (s.empty()) return 0;
    auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char c = b(0);
    if (c < 0x80) return c;
    if ((c >> 5) == 6 && s.size() >= 2) return ((c & 0x1F) << 6) | (b(1) & 0x3F);
    // Three bytes carry 4 + 6 + 6 bits: E4 B8 AD gives 0x4000 | 0xE00 | 0x2D = 0x4E2D.
    if ((c >> 4) == 14 && s.size() >= 3) return ((c & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    if ((c >> 3) == 30 && s.size() >= 4)
        return ((c & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    return 0;
}

// One outline font face at one pixel size, rendering monochrome glyphs into fixed boxes.
class FaceRenderer {
public:
    FaceRenderer(FT_Library lib, const std::filesystem::path& file, int faceIndex, int pixelSize)
        : lib_(lib) {
        // A collection without the wanted face, or a file with a single face, is opened at face 0
        // instead; only when that fails too is it an error.
        if (FT_New_Face(lib_, file.c_str(), faceIndex, &face_) != 0 &&
            FT_New_Face(lib_, file.c_str(), 0, &face_) != 0)
            throw GeneralError("cannot open outline font " + file.string());
        if (FT_Set_Pixel_Sizes(face_, 0, pixelSize) != 0) {
            // Fixed-size faces take only their strikes; fall back to the first face's outlines.
            FT_Done_Face(face_);
            if (FT_New_Face(lib_, file.c_str(), 0, &face_) != 0 || FT_Set_Pixel_Sizes(face_, 0, pixelSize) != 0)
                throw GeneralError("cannot size outline font " + file.string());
        }
    }
    ~FaceRenderer() { FT_Done_Face(face_); }
    // The face is released in the destructor, so a copy would release it a second time.
    FaceRenderer(const FaceRenderer&) = delete;
    FaceRenderer& operator=(const FaceRenderer&) = delete;

    // Draws the character with its baseline on row `baseline` of a width x height box, shifted right by
    // `shift`; nothing is drawn when the face lacks the character.
    GlyphBits Render(char32_t cp, int width, int height, int baseline, int shift) const {
        GlyphBits g(width, height);
        FT_UInt index = FT_Get_Char_Index(face_, cp);
        // Index 0 is FreeType's answer for a character the face does not have. Returning here
        // leaves the box blank instead of drawing the font's placeholder sign.
        if (index == 0) return g;
        if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return g;
        const FT_Bitmap& bm = face_->glyph->bitmap;
        int left = face_->glyph->bitmap_left + shift;
        // bitmap_top counts upwards from the baseline while rows count downwards: with baseline 12
        // and a top of 11 the first bitmap row lands on row 1.
        int top = baseline - face_->glyph->bitmap_top;
        for (unsigned r = 0; r < bm.rows; ++r) {
            // Rows are found by pitch, not by width, since FreeType may pad them.
            const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch;
            for (unsigned c = 0; c < bm.width; ++c) {
                // Monochrome bitmaps hold eight pixels a byte with the leftmost in the top bit.
                // Any other mode is read as one byte per pixel and cut at half intensity.
                bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[c >> 3] >> (7 - (c & 7))) & 1) != 0
                                                              : row[c] >= 128;
                if (on) g.Set(left + static_cast<int>(c), top + static_cast<int>(r));
            }
        }
        return g;
    }

private:
    // Borrowed: the library must outlive the renderer.
    FT_Library lib_;
    FT_Face face_ = nullptr;
};

// Declare it before the renderers that use it. Locals are destroyed in reverse order, and
// FT_Done_FreeType also discards the library's open faces, so it has to run after their own
// FT_Done_Face.
struct FreeTypeLibrary {
    FT_Library lib = nullptr;
    FreeTypeLibrary() {
        if (FT_Init_FreeType(&lib) != 0) throw GeneralError("FreeType does not start");
    }
    ~FreeTypeLibrary() { FT_Done_FreeType(lib); }
};

// Every double-byte code whose glyph index names a full-width place, with the character it stands for
// (UTF-8), converted once for all codes.
struct Big5Char {
    uint8_t lead, trail;
    uint16_t index;
    std::string utf8;
};

std::vector<Big5Char> Big5Characters() {
    std::vector<Big5Char> codes;
    std::string joined;
    for (int lead = 0xA1; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            // Trail bytes come in two ranges, 0x40..0x7E and 0xA1..0xFE; the gap between them
            // holds no characters.
            if (trail > 0x7E && trail < 0xA1) continue;
            uint16_t index = Tzor_Chinese::GlyphIndex(static_cast<uint8_t>(lead), static_cast<uint8_t>(trail));
            if (index >= Font16FullCount) continue;
            codes.push_back({static_cast<uint8_t>(lead), static_cast<uint8_t>(trail), index, {}});
            joined.push_back(static_cast<char>(lead));
            joined.push_back(static_cast<char>(trail));
            // The line break separates the characters for the single conversion below. It cannot
            // be mistaken for a trail byte, as those start at 0x40.
            joined.push_back('\n');
        }
    }
    // A code the code page does not know comes back as '?'; real question marks are single-byte and
    // never among these codes.
    std::string utf8 = platform::ConvertCodePage(joined, 950, 65001);
    size_t pos = 0;
    // The n-th line of the converted text belongs to the n-th code, so both lists must keep the
    // same order. A code without a character keeps its entry with empty text, and RenderBig5Fonts
    // passes over it.
    for (auto& c : codes) {
        size_t end = utf8.find('\n', pos);
        if (end == std::string::npos) end = utf8.size();
        std::string one = utf8.substr(pos, end - pos);
        if (one != "?") c.utf8 = std::move(one);
        pos = end + 1;
    }
    return codes;
}

std::string LinesFile(const std::vector<std::string>& lines, uint8_t key) { return ScrambledLines(lines, key); }

void WriteDataFile(const std::filesystem::path& dataRoot, std::string_view name, const std::string& bytes) {
    auto path = platform::ResolveForWrite(dataRoot, name);
    if (!path) throw InOutError("cannot place " + std::string(name));
    std::error_code ec;
    // An error here is not reported on its own: if the folder is missing, the write below fails
    // and throws.
    std::filesystem::create_directories(path->parent_path(), ec);
    if (!platform::WriteWholeFile(*path, bytes)) throw InOutError("cannot write " + path->string());
}

}  // namespace

GlyphBits GlyphBits::FromArt(const std::vector<std::string_view>& rows) {
    // The first row sets the width. Shorter rows are blank on the right, and longer ones are cut
    // off.
    GlyphBits g(rows.empty() ? 0 : static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width && x < static_cast<int>(rows[y].size()); ++x)
            if (rows[y][x] == '#') g.Set(x, y);
    return g;
}

std::string BlankFont16() { return std::string(Font16Bytes, '\0'); }
std::string BlankFont24() { return std::string(Font24Bytes, '\0'); }

void PutGlyph(std::string& fontFile, GlyphSlot slot, int number, const GlyphBits& glyph) {
    SlotShape s = ShapeOf(slot);
    if (number < 0 || number >= s.count) throw RangeError("glyph number outside the font");
    // Full16 number 2, for example, starts at 3840 + 2 * 15 * 2 = 3900.
    size_t at = s.base + static_cast<size_t>(number) * s.rows * s.rowBytes;
    if (at + static_cast<size_t>(s.rows) * s.rowBytes > fontFile.size()) throw RangeError("font file too short");
    for (int r = 0; r < s.rows; ++r) {
        for (int b = 0; b < s.rowBytes; ++b) {
            // Each byte is built from nothing and replaces the old one, so a second glyph in the
            // same place leaves no trace of the first. The leftmost pixel goes into the top bit.
            // For a 12-wide glyph in a two-byte row, At is also asked about columns 12 to 15.
            uint8_t byte = 0;
            for (int bit = 0; bit < 8; ++bit)
                if (glyph.At(b * 8 + bit, r)) byte |= static_cast<uint8_t>(0x80 >> bit);
            fontFile[at + static_cast<size_t>(r) * s.rowBytes + b] = static_cast<char>(byte);
        }
    }
}

// XOR undoes itself: the same key applied again gives back the plain bytes, and key 0 changes
// nothing.
std::string Scrambled(std::string bytes, uint8_t key) {
    for (char& c : bytes) c = static_cast<char>(static_cast<uint8_t>(c) ^ key);
    return bytes;
}

GlyphBits RandomInkGlyph(std::mt19937& rng, int width, int height) {
    GlyphBits g(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) g.Set(x, y, rng() % 3 == 0);
    return g;
}

std::filesystem::path DefaultOutlineFont() { return "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"; }

FontPair RenderBig5Fonts(bool simplified, const std::filesystem::path& outlineFont) {
    FreeTypeLibrary ft;
    // Face 1 of the collection is the fixed-pitch face (Latin letters a half cell wide), face 2 carries
    // hand-tuned bitmaps at 15 pixels; both fall back to face 0 when the collection lacks them.
    FaceRenderer half16(ft.lib, outlineFont, 1, 15);
    FaceRenderer full16(ft.lib, outlineFont, 2, 15);
    FaceRenderer half24(ft.lib, outlineFont, 1, 24);
    FaceRenderer full24(ft.lib, outlineFont, 1, 24);

    FontPair out{BlankFont16(), BlankFont24()};
    // Only the printable ASCII characters are drawn; the space and the other half-width places
    // stay blank.
    for (int b = 0x21; b <= 0x7E; ++b) {
        PutGlyph(out.font16, GlyphSlot::Half16, b, half16.Render(static_cast<char32_t>(b), 8, 15, 12, 0));
        PutGlyph(out.font24, GlyphSlot::Half24, b, half24.Render(static_cast<char32_t>(b), 12, 24, 19, 0));
    }
    for (const Big5Char& c : Big5Characters()) {
        if (c.utf8.empty()) continue;
        // The place still comes from the Big5 code. In the simplified font the simplified shape
        // therefore stands where text looks up the traditional character.
        std::string shown = simplified ? platform::TraditionalToSimplified(c.utf8) : c.utf8;
        char32_t cp = FirstCodePoint(shown);
        // Falls back to the character as it was when the converted text yields no code point.
        if (cp == 0) cp = FirstCodePoint(c.utf8);
        PutGlyph(out.font16, GlyphSlot::Full16, c.index, full16.Render(cp, 16, 15, 13, 0));
        // The 24-pixel font is checked against its own count, because PutGlyph throws for a number
        // beyond it.
        if (c.index < Font24FullCount)
            PutGlyph(out.font24, GlyphSlot::Full24, c.index, full24.Render(cp, 24, 24, 21, 0));
    }
    return out;
}

GlyphBits RenderTextLine(std::string_view utf8, int pixelSize, const std::filesystem::path& outlineFont) {
    std::u32string text;
    for (size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<uint8_t>(utf8[i]);
        // The lead byte tells how many bytes the character takes. If the text ends too early,
        // substr returns fewer bytes and FirstCodePoint answers 0 for them.
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        text.push_back(FirstCodePoint(utf8.substr(i, static_cast<size_t>(n))));
        i += static_cast<size_t>(n);
    }
    int width = 0;
    // ASCII takes half a cell and everything else a whole one: at size 16, one letter and one
    // Chinese character make 8 + 16 = 24 pixels. The drawing loop must use the same rule, or the
    // glyphs would not fit the line.
    for (char32_t c : text) width += c < 0x80 ? pixelSize / 2 : pixelSize;
    GlyphBits line(width, pixelSize);
    try {
        FreeTypeLibrary lib;
        FaceRenderer face(lib.lib, outlineFont, 0, pixelSize - 2);
        int x = 0;
        for (char32_t c : text) {
            const int w = c < 0x80 ? pixelSize / 2 : pixelSize;
            // At size 16 the face is set to 14 pixels, with the baseline on row 16 - 2 = 14 and
            // each glyph moved one pixel to the right.
            const GlyphBits g = face.Render(c, w, pixelSize, pixelSize - pixelSize / 6, 1);
            for (int yy = 0; yy < pixelSize; ++yy)
                for (int xx = 0; xx < w; ++xx)
                    if (g.At(xx, yy)) line.Set(x + xx, yy);
            x += w;
        }
    } catch (const GeneralError&) {
        // An outline font that cannot be opened gives an empty picture rather than an error, so
        // callers have to expect one without any size.
        return {};
    }
    return line;
}

void WriteFontSet(const std::filesystem::path& dataRoot, uint8_t key, const FontPair& simplified,
                  const FontPair& traditional) {
    // The number in the name tells the size (1 for 16 pixels, 2 for 24) and the ending tells the
    // script (jpc simplified, twn traditional).
    WriteDataFile(dataRoot, "font\\tatpc1.jpc", Scrambled(simplified.font16, key));
    WriteDataFile(dataRoot, "font\\tatpc2.jpc", Scrambled(simplified.font24, key));
    WriteDataFile(dataRoot, "font\\tatpc1.twn", Scrambled(traditional.font16, key));
    WriteDataFile(dataRoot, "font\\tatpc2.twn", Scrambled(traditional.font24, key));
}

void WriteFontFiles(const std::filesystem::path& dataRoot, uint8_t key) {
    // The key is part of the cache name because the scrambled bytes depend on it. MatchingCase
    // fits a writer that places its files through ResolveForWrite, as WriteDataFile does.
    WriteCached(dataRoot, "font files, key " + std::to_string(key), [key](const std::filesystem::path& into) {
        WriteFontSet(into, key, RenderBig5Fonts(true), RenderBig5Fonts(false));
    }, CachedPlacing::MatchingCase);
}

std::string ScrambledLines(const std::vector<std::string>& lines, uint8_t key) {
    std::string out;
    for (const auto& line : lines) {
        std::string s = Scrambled(line, key);
        // The breaks between lines stay unscrambled, so a scrambled character must not look like
        // one. Key 0x3A, for example, turns the digit 0 (0x30) into 0x0A, and a line holding that
        // digit throws.
        if (s.find_first_of("\r\n") != std::string::npos)
            throw GeneralError("the key turns a character of a font-order line into a line break");
        out += s;
        out += "\r\n";
    }
    return out;
}

std::string FontOrderGbFile(uint8_t key) {
    // Every GB2312 place: the Big5 code of the character's traditional form.
    std::vector<std::string> lines;
    for (int lead = 0xA1; lead <= 0xFE; ++lead) {
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            const uint16_t code = DerivedGbToBig5(static_cast<uint8_t>(lead), static_cast<uint8_t>(trail));
            const int position = GBOrderIndex(static_cast<uint8_t>(lead), static_cast<uint8_t>(trail));
            // Places without a counterpart get no line at all, so positions may skip numbers and a
            // reader has to go by the number in the line.
            if (code == 0 || position < 0) continue;
            char line[32];
            // Position in decimal and code in upper-case hexadecimal, as in "5,A4A4"; the Big5
            // table below writes its codes in lower case.
            std::snprintf(line, sizeof line, "%d,%X", position, code);
            lines.emplace_back(line);
        }
    }
    return LinesFile(lines, key);
}

std::string FontOrderBig5File(uint8_t key) {
    // Every Big5 place: the GBK code of the character's simplified form.
    std::vector<std::string> lines;
    for (int lead = 0xA1; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            const int position = BIG5OrderIndex(static_cast<uint8_t>(lead), static_cast<uint8_t>(trail));
            if (position < 0) continue;
            const uint16_t code = DerivedBig5ToGb(static_cast<uint8_t>(lead), static_cast<uint8_t>(trail));
            if (code == 0) continue;
            char line[32];
            std::snprintf(line, sizeof line, "%d,%x", position, code);
            lines.emplace_back(line);
        }
    }
    return LinesFile(lines, key);
}

void WriteFontOrderFiles(const std::filesystem::path& dataRoot, uint8_t key) {
    WriteCached(dataRoot, "font order files, key " + std::to_string(key), [key](const std::filesystem::path& into) {
        WriteDataFile(into, "dat\\FontAr.dat", FontOrderGbFile(key));
        WriteDataFile(into, "dat\\FontAr_BIG5.dat", FontOrderBig5File(key));
    }, CachedPlacing::MatchingCase);
}

// The old roots are saved before anything is changed. If the folder cannot be made, the
// constructor throws before SetRoots and the roots stay as they were.
TempDataRoot::TempDataRoot() : oldData_(DataRoot()), oldProgram_(ProgramRoot()) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "ql_data_XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw InOutError("cannot make a temporary folder");
    path_ = tmpl;
    // Both roots point at the one folder until the destructor puts the old ones back. Nested
    // objects must therefore end in reverse order, as locals do.
    SetRoots(path_, path_);
}

TempDataRoot::~TempDataRoot() {
    // With an error code, remove_all reports a failure instead of throwing out of a destructor,
    // and the roots are restored in either case.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    // Roots never set before go back to the working folder rather than to an empty name.
    SetRoots(oldData_.empty() ? "." : oldData_, oldProgram_.empty() ? "." : oldProgram_);
}

std::filesystem::path TempDataRoot::Write(std::string_view name, std::string_view bytes) const {
    WriteDataFile(path_, name, std::string(bytes));
    // WriteDataFile throws when the file could not be written, so the lookup is taken to succeed
    // and its result is used unchecked.
    return *platform::ResolveExisting(path_, name);
}

}  // namespace fixtures
