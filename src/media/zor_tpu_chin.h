#pragma once
// The client's text renderer. All text is drawn from two bitmap fonts of its own, 16 and 24 pixels high,
// whose full-width glyphs are ordered by Big5 code; a simplified and a traditional set share one layout
// (font\tatpc1.jpc / .twn, font\tatpc2.jpc / .twn under DataRoot, every byte scrambled with the font
// key of the shared settings).
//
// Tzor_Chinese turns glyph bitmaps into coloured glyph cells in three styles (plain, outlined,
// shadowed), keeps them in six round-robin caches and copies each new cell into an atlas surface, so a
// glyph is drawn with one keyed copy into a picture or onto a surface.
//
// Drawing a line of GBK text on the back surface:
//     the<Tzor_Chinese>().DrawTextToSurface(x, y, 0, 0xFFFF, 0, 400, 16, text, platform::BackSurface(), true);
// returns the y below the last line. TextWidth16/20/24 measure the same walk.
//
// Set-up order (surface initialisation): SetUpGlyphCaches(videoTier), then make<Tzor_Chinese>().
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/surface.h"

class Tzor_PlainPic;

// ---- font files ----------------------------------------------------------------------------------------

// 0: simplified glyph files (.jpc), 1: traditional (.twn).
extern uint16_t FontKind;

inline constexpr size_t Font16FileBytes = 421140;
inline constexpr size_t Font24FileBytes = 1010712;
inline constexpr int32_t Font16FullGlyphs = 13910;
inline constexpr int32_t Font24FullGlyphs = 13867;

// which true: the system locale is Chinese, simplified; which false: the ChineseType setting is 0.
bool IsSimplifiedChinese(bool which);
// Module start: FontKind from the ChineseType setting, then LoadFontFiles.
void StartFontModule();
// Reads the glyph files of the current FontKind. Only that kind stays loaded. A missing or short file
// raises InOutError (the 16-pixel simplified file may be shorter: its glyph count follows its size).
void LoadFontFiles();
// Sets FontKind, loads its files and stores the kind as ChineseType in GameSetting.ini. When the files
// cannot be read (InOutError) the kind in use is kept and its files are loaded again.
void SetFontKind(uint16_t kind);
// The player's script switch: ChineseType 1 becomes 0, any other value 1, and the glyph files of the new
// script are loaded at once; returns the new value. InOutError (nothing changed) when they cannot be read.
int32_t ToggleChineseType();
// Releases every glyph buffer.
void FreeFontFiles();
// Full-width glyphs present in the loaded files of the current kind (0 when none are loaded).
int32_t LoadedFullGlyphs16();
int32_t LoadedFullGlyphs24();

// ---- glyph caches --------------------------------------------------------------------------------------

// The six caches: half- and full-width glyphs of 16, 20 (enlarged 16-pixel glyphs) and 24 pixels.
enum GlyphCacheId : int { CacheA, CacheB, CacheC, CacheD, CacheE, CacheF, GlyphCacheCount };

struct GlyphCacheShape {
    int32_t cellWidth, cellHeight;       // the cell picture: glyph box plus room for outline and shadow
    int32_t boxWidth, boxHeight;         // the glyph bitmap
    int32_t drawnWidth, outlinedWidth;   // drawn width plain or shadowed / outlined
    int32_t drawnHeight;
    int32_t capacity;
};
const GlyphCacheShape& ShapeOfCache(int cache);

// Cells in use per cache and the atlas surfaces; the surface initialisation sets them up by the video
// tier (0..2) before the renderer is made. Until then each cache uses its tier-0 number of cells and has
// no atlas (surface drawing then copies from the cell itself).
extern int32_t GlyphCellsInUse[GlyphCacheCount];
platform::Surface* GlyphAtlas(int cache);
void SetUpGlyphCaches(int32_t videoTier);
void FreeGlyphAtlases();

// ---- the renderer --------------------------------------------------------------------------------------

class Tzor_Chinese {
public:
    // Position of a Big5 character among the full-width glyphs of the font files. 0xFFDC for a byte that
    // does not start a double-byte code (below 0x80), 0xFFFE for an invalid code.
    static constexpr uint16_t NotDoubleByte = 0xFFDC;
    static constexpr uint16_t InvalidCode = 0xFFFE;
    static constexpr uint16_t IdeographicSpace = 13094;
    static constexpr uint16_t GlyphIndex(uint8_t lead, uint8_t trail) {
        if (lead < 0x80) return NotDoubleByte;
        if (lead <= 0xA0 || trail < 0x40) return InvalidCode;
        const int t = trail <= 0x7E ? trail - 0x40 : trail - 0x62;
        if (lead <= 0xA3) return static_cast<uint16_t>(13094 + (lead - 0xA1) * 157 + t);
        if (lead <= 0xC5 || (lead == 0xC6 && trail < 0xA1)) return static_cast<uint16_t>((lead - 0xA4) * 157 + t);
        if (lead <= 0xC8) return static_cast<uint16_t>(13502 + (lead - 0xC6) * 94 + (trail - 0xA1));
        return static_cast<uint16_t>(5401 + (lead - 0xC9) * 157 + t);
    }

    static constexpr uint16_t DefaultShadowColour = 0x1082;

    uint16_t TextColour = 0xFFFF;
    uint16_t BackColour = 0;
    uint16_t ShadowColour = DefaultShadowColour;
    uint16_t OutlineColour = 0x8410;
    uint8_t TextStyle = 0;  // 0 plain, 1 outlined, 2 shadowed

    // Builds the cell pictures of every cache for its cells in use; all cells start empty.
    Tzor_Chinese();
    ~Tzor_Chinese();
    Tzor_Chinese(const Tzor_Chinese&) = delete;
    Tzor_Chinese& operator=(const Tzor_Chinese&) = delete;

    // A colour outside 0..0xFFFE becomes 0xFFFF; the outline colour follows the text colour.
    void SetColours(int32_t textColour, int32_t backColour);
    static uint16_t OutlineOf(uint16_t textColour);

    struct CellLookup {
        int32_t hit;   // the slot holding the glyph in the current style and colours, or -1
        int32_t slot;  // the slot to use: the hit, or on a miss the next slot round the cache
    };
    // On a miss the cache's next-slot position moves on by one.
    CellLookup FindCell(int cache, uint16_t code, uint8_t style);

    // Where glyphs are drawn: a pixel view and the way cells reach it. A picture takes the RGB565 cell
    // itself, keyed by the background colour; a display surface takes the cell's atlas copy (already in
    // the display's format), keyed by 0, or the cell converted when the cell has no atlas place. Both
    // convert implicitly, so a draw names a picture or a surface alike.
    struct GlyphTarget {
        platform::PixelView view;
        bool display = false; // a display surface: atlas, key 0, conversion to the display's format
        bool loaded = true;   // false for a picture with no buffer, which raises as its blits do
        GlyphTarget(Tzor_PlainPic& picture);
        GlyphTarget(platform::Surface& surface) : view(surface.View()), display(true) {}
        // Notes the box around the keyed glyphs written through it: a text's glyphs are noted once, when
        // the text's target goes, not glyph by glyph.
        ~GlyphTarget();
        GlyphTarget(const GlyphTarget&) = delete;
        GlyphTarget& operator=(const GlyphTarget&) = delete;
        void Wrote(int32_t x, int32_t y, int32_t w, int32_t h) const;

      private:
        mutable int32_t left_ = INT32_MAX, top_ = INT32_MAX, right_ = INT32_MIN, bottom_ = INT32_MIN;
    };

    // One glyph in the current colours and style, keyed (background left out) when transparent. Half-width
    // glyphs are named by their byte value; full-width ones by (1, index) for indexes below 13,094 and
    // (2, index - 13,094) from there on. Glyphs beyond the loaded files draw as empty cells.
    void DrawHalfGlyph16(int32_t x, int32_t y, bool transparent, const GlyphTarget& target, uint8_t value);
    void DrawFullGlyph16(int32_t x, int32_t y, bool transparent, const GlyphTarget& target, uint8_t part,
                         uint16_t number);
    void DrawHalfGlyph20(int32_t x, int32_t y, bool transparent, const GlyphTarget& target, uint8_t value);
    void DrawFullGlyph20(int32_t x, int32_t y, bool transparent, const GlyphTarget& target, uint8_t part,
                         uint16_t number);
    void DrawHalfGlyph24(int32_t x, int32_t y, bool transparent, const GlyphTarget& target, uint8_t value);
    void DrawFullGlyph24(int32_t x, int32_t y, bool transparent, const GlyphTarget& target, uint8_t part,
                         uint16_t number);

    // Copies the slot's cell picture into its place in the cache's atlas (cell n at column n mod 20,
    // row n div 20), converting to RGB555 when the display is.
    void CopyCellToAtlas(int cache, int32_t slot);

    // Raw glyph bytes of the loaded set that the ChineseType setting names: kind 1 = 30 bytes of the
    // 16-pixel file, 2 = 15 bytes of it, 3 = 72 bytes of the 24-pixel file, 4 = 48 bytes of it, ending at
    // lastOffset (the glyph's offset + size - 1). Copies nothing (returns 0) for another kind, a range
    // outside the file, a set not loaded or a destination smaller than the glyph.
    static size_t CopyGlyphBits(uint8_t* destination, size_t capacity, int32_t kind, int32_t lastOffset);

    // ---- text (GBK) ----
    // Draws the text at (x, y) in the given style and colours, starting a new line (lineStep lower, back
    // at x) where a character would pass wrapWidth. Returns the y of the line below the last one. The
    // renderer's own colours and style are the same afterwards.
    int32_t DrawTextToSurface(int32_t x, int32_t y, int32_t style, uint16_t textColour, uint16_t backColour,
                              int32_t wrapWidth, int32_t lineStep, std::string_view text, platform::Surface& target,
                              bool transparent);
    int32_t DrawText20ToSurface(int32_t x, int32_t y, int32_t style, uint16_t textColour, uint16_t backColour,
                                int32_t wrapWidth, int32_t lineStep, std::string_view text, platform::Surface& target,
                                bool transparent);
    int32_t DrawText24ToSurface(int32_t x, int32_t y, int32_t style, uint16_t textColour, uint16_t backColour,
                                int32_t wrapWidth, int32_t lineStep, std::string_view text, platform::Surface& target,
                                bool transparent);
    int32_t DrawTextToPic(int32_t x, int32_t y, int32_t style, uint16_t textColour, uint16_t backColour,
                          int32_t wrapWidth, int32_t lineStep, std::string_view text, Tzor_PlainPic& target,
                          bool transparent);
    int32_t DrawText24ToPic(int32_t x, int32_t y, int32_t style, uint16_t textColour, uint16_t backColour,
                            int32_t wrapWidth, int32_t lineStep, std::string_view text, Tzor_PlainPic& target,
                            bool transparent);
    // A 16-pixel keyed text its holder draws at the same place frame after frame (a row of a list): the
    // first draw walks the text as DrawTextToSurface does and keeps where each glyph's cell lies in its
    // atlas and where it went, so later draws only copy the glyphs. What was kept is used only while no
    // glyph cell, atlas or font file changed since, at the same place on a target of the same size;
    // otherwise the next draw walks the text again.
    class KeptText {
    public:
        KeptText(std::string text, int32_t style, uint16_t textColour, uint16_t backColour, int32_t wrapWidth,
                 int32_t lineStep)
            : text_(std::move(text)), style_(style), textColour_(textColour), backColour_(backColour),
              wrapWidth_(wrapWidth), lineStep_(lineStep) {}
        const std::string& Text() const { return text_; }

    private:
        friend class Tzor_Chinese;
        // What the last walk kept holds for a draw at (x, y) onto a target of the view's size.
        bool Holds(int32_t x, int32_t y, const platform::PixelView& view) const;
        // Copies the kept glyphs' rows, each moved by (dx, dy), into the view.
        void DrawGlyphs(const platform::PixelView& view, int64_t dx, int64_t dy) const;
        struct Glyph {
            const uint16_t* from;  // the glyph's first inked row in its atlas
            int32_t fromPitch;
            int32_t x, y;
            int16_t width, height;  // at most a cell's
        };
        std::string text_;
        int32_t style_;
        uint16_t textColour_, backColour_;
        int32_t wrapWidth_, lineStep_;
        // What the last walk found, and what it holds for: 0 is never a state of the cells.
        std::vector<Glyph> glyphs_;
        uint64_t cellState_ = 0;
        uint16_t fontKind_ = 0;
        int32_t x_ = 0, y_ = 0, targetWidth_ = 0, targetHeight_ = 0;
        bool keepable_ = false;  // every glyph of the walk came from an atlas
        bool clipped_ = false;   // the target cut a glyph of the walk, or left one out
        int32_t left_ = INT32_MAX, top_ = INT32_MAX, right_ = INT32_MIN, bottom_ = INT32_MIN;
    };
    // Draws kept.Text() as DrawTextToSurface(x, y, style, textColour, backColour, wrapWidth, lineStep,
    // text, target, true) with the values it was made with, and writes the same pixels.
    void DrawKeptText(int32_t x, int32_t y, KeptText& kept, platform::Surface& target);

    // Where a draw of the text would put its glyphs, without drawing: the box they cover (left and top
    // inside, right and bottom outside; empty for no glyph) and the y the draw returns. fontSize 0, 1 or 2
    // is the 16-, 20- or 24-pixel text.
    struct TextBox {
        int32_t left = 0, top = 0, right = 0, bottom = 0;
        int32_t nextY = 0;
    };
    TextBox LayOutText(int32_t fontSize, int32_t x, int32_t y, int32_t style, int32_t wrapWidth, int32_t lineStep,
                       std::string_view text) const;
    // The width of the text on one line: the advances of the glyphs drawing would use.
    int32_t TextWidth16(std::string_view text, int32_t style) const;
    int32_t TextWidth20(std::string_view text, int32_t style) const;
    int32_t TextWidth24(std::string_view text, int32_t style) const;
    int32_t TextWidth(std::string_view text, int32_t style) const { return TextWidth16(text, style); }

    // The cell picture of a slot (for tests and the atlas copy).
    const Tzor_PlainPic& CellPicture(int cache, int32_t slot) const;
    int32_t CellsInUse(int cache) const;

private:
    struct GlyphCell;
    struct Cache;
    enum class Size { Px16, Px20, Px24 };

    // Finds or builds the cell of a glyph in the current style and colours; returns its slot.
    int32_t CellFor(int cache, uint16_t code, bool fullWidth);
    void BuildCell(int cache, int32_t slot, uint16_t code, bool fullWidth);
    void DrawGlyph(int cache, uint16_t code, bool fullWidth, int32_t x, int32_t y, bool transparent,
                   const GlyphTarget& target);
    int32_t DrawText(Size size, int32_t x, int32_t y, int32_t style, uint16_t textColour, uint16_t backColour,
                     int32_t wrapWidth, int32_t lineStep, std::string_view text, const GlyphTarget& target,
                     bool transparent);
    int32_t MeasureText(Size size, std::string_view text, int32_t style) const;
    // Runs the walk with every glyph it draws noted in `kept`, and keeps what it noted, for draws at
    // (x, y) onto a target of the view's size, when every glyph came from an atlas and no cell changed.
    template <class Walk>
    bool KeepWalk(KeptText& kept, int32_t x, int32_t y, const platform::PixelView& view, const Walk& walk);
    int64_t WalkAndDraw(Size size, int32_t x, int32_t y, int32_t style, uint16_t textColour, uint16_t backColour,
                        int32_t wrapWidth, int32_t lineStep, std::string_view text, const GlyphTarget& target,
                        bool transparent);

    std::vector<std::unique_ptr<Cache>> caches_;
    // The keyed texts drawn onto the display lately, each with the glyphs its walk drew (made on the
    // first such draw).
    struct RecentTexts;
    std::unique_ptr<RecentTexts> recent_;
    // The kept text whose walk is under way: every glyph drawn is noted in it.
    KeptText* keeping_ = nullptr;
};
