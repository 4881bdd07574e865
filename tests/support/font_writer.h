#pragma once
// Writes the client's bitmap font files and font-order files for tests and the data kit.
//
// Font files (before scrambling, every byte XORed with the font key):
//   16-pixel: 256 half-width glyphs of 15 rows x 1 byte, then 13,910 full-width glyphs of 15 rows x 2 bytes
//             at 3,840 + index x 30                                                  (421,140 bytes)
//   24-pixel: 256 half-width glyphs of 24 rows x 2 bytes, then 13,867 full-width glyphs of 24 rows x 3 bytes
//             at 12,288 + index x 72                                                 (1,010,712 bytes)
// Rows top to bottom, most significant bit leftmost, a set bit is ink. Full-width glyphs are placed by the
// glyph index of their Big5 code (Tzor_Chinese::GlyphIndex).
//
// Font-order files hold one scrambled line per entry: "<decimal position>,<hex code>".
//   dat\FontAr.dat      GB position (lead - 0xA1) x 94 + (trail - 0xA1) -> Big5 code of the traditional form
//   dat\FontAr_BIG5.dat Big5 position (lead - 0xA1) x 157 + t -> GBK code of the simplified form
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace fixtures {

inline constexpr size_t Font16Bytes = 421140;
inline constexpr size_t Font24Bytes = 1010712;
inline constexpr int Font16FullCount = 13910;
inline constexpr int Font24FullCount = 13867;

// A monochrome glyph: width x height pixels, 1 = ink.
struct GlyphBits {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> ink;

    GlyphBits() = default;
    GlyphBits(int w, int h) : width(w), height(h), ink(static_cast<size_t>(w) * h, 0) {}
    // Rows of '#' (ink) and any other character (no ink); all rows as wide as the first.
    static GlyphBits FromArt(const std::vector<std::string_view>& rows);
    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && ink[y * width + x]; }
    void Set(int x, int y, bool on = true) {
        if (x >= 0 && y >= 0 && x < width && y < height) ink[y * width + x] = on ? 1 : 0;
    }
};

// A glyph of random ink, a third of its pixels set (benchmarks fill font slots with these).
GlyphBits RandomInkGlyph(std::mt19937& rng, int width, int height);

// Where each kind of glyph sits in its file.
enum class GlyphSlot { Half16, Full16, Half24, Full24 };

// All-blank font files of the exact sizes.
std::string BlankFont16();
std::string BlankFont24();
// Packs the glyph into its place: the byte value for half-width glyphs, the glyph index for full-width
// ones. Pixels beyond the slot's rows or row bytes are cut off.
void PutGlyph(std::string& fontFile, GlyphSlot slot, int number, const GlyphBits& glyph);
// Every byte XORed with the key (the same call unscrambles).
std::string Scrambled(std::string bytes, uint8_t key);

struct FontPair {
    std::string font16;  // tatpc1
    std::string font24;  // tatpc2
};

// Renders the printable ASCII characters and every Big5 character from a CJK outline font (FreeType);
// with simplified set, each traditional character is drawn in its simplified form at its Big5 place.
// Throws GeneralError when the outline font cannot be opened.
std::filesystem::path DefaultOutlineFont();
FontPair RenderBig5Fonts(bool simplified, const std::filesystem::path& outlineFont = DefaultOutlineFont());

// One line of text (UTF-8) rendered at the pixel size, each character in a box as wide as it is high
// (ASCII half as wide); an empty picture when the outline font cannot be opened.
GlyphBits RenderTextLine(std::string_view utf8, int pixelSize,
                         const std::filesystem::path& outlineFont = DefaultOutlineFont());

// Writes the four font files of two sets (unscrambled images) under the data folder, scrambled.
void WriteFontSet(const std::filesystem::path& dataRoot, uint8_t key, const FontPair& simplified,
                  const FontPair& traditional);

// Writes font\tatpc1.jpc, font\tatpc2.jpc (simplified) and font\tatpc1.twn, font\tatpc2.twn
// (traditional) under the data folder, scrambled with the key. Throws InOutError when it cannot write.
void WriteFontFiles(const std::filesystem::path& dataRoot, uint8_t key);

// Font-order file contents (scrambled lines, CR LF separated).
std::string FontOrderGbFile(uint8_t key);
std::string FontOrderBig5File(uint8_t key);
// Lines as given, each scrambled (for tests that need odd lines).
std::string ScrambledLines(const std::vector<std::string>& lines, uint8_t key);
// Writes dat\FontAr.dat and dat\FontAr_BIG5.dat under the data folder.
void WriteFontOrderFiles(const std::filesystem::path& dataRoot, uint8_t key);

// A fresh temporary folder used as DataRoot and ProgramRoot while the object lives; removed afterwards
// and the roots put back.
class TempDataRoot {
public:
    TempDataRoot();
    ~TempDataRoot();
    TempDataRoot(const TempDataRoot&) = delete;
    TempDataRoot& operator=(const TempDataRoot&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // Writes a file under the folder (Windows-style name), making its folders.
    std::filesystem::path Write(std::string_view name, std::string_view bytes) const;

private:
    std::filesystem::path path_;
    std::string oldData_, oldProgram_;
};

}  // namespace fixtures
