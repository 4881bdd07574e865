#pragma once
// A text firework: a short text (GBK) written in the sky with glowing dots. After the rockets have had
// two seconds, the dots of the first line fly in from a launch point, the lines then show one after the
// other, and the dots finally vanish in random order. One show per text-firework slot 1..10.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "world/shows/char_fire.h"

namespace platform {
class Surface;
}
class ShowRandom;

class TDask_LetCharFire {
public:
    static constexpr size_t MaxTextBytes = 96;  // 12 lines of 8 bytes
    static constexpr int32_t MaxLines = 12;
    static constexpr uint32_t WaitMs = 2000, StepMs = 60;
    // Where glyph bits come from: the font kind (1 full 16, 2 half 16, 3 full 24, 4 half 24) and the last
    // byte offset in the font file; returns the bytes copied (0 when the glyph is missing).
    using GlyphSource = std::function<size_t(uint8_t* to, size_t capacity, int32_t kind, int32_t lastOffset)>;

    // The glyph source shows made without one use: the loaded bitmap fonts (tests put their own).
    static GlyphSource& FontGlyphs();
    explicit TDask_LetCharFire(int32_t aSlot);
    TDask_LetCharFire(int32_t aSlot, ShowRandom& random, GlyphSource glyphs);
    ~TDask_LetCharFire();

    // Type 1 (16-pixel font) or 2 (24-pixel font) launched at the map point; sizes the show for a text
    // of that many bytes (at most 96 count).
    void Prepare(uint8_t aType, int32_t x, int32_t y, size_t textLength);
    // Lays the text out and makes its dots; false when it yields no dot to show (nothing to run).
    bool SetText(uint8_t aColour, uint8_t aType, std::string_view text, uint32_t now);
    // One frame; false once the show has finished (its slot is then freed).
    bool Run(int32_t viewLeft, int32_t viewTop, uint32_t now, platform::Surface& back);

    // --- the layout, also read by tests ---
    int32_t characterCount = 0;
    std::vector<int16_t> lineWidths;  // grid columns per line
    std::vector<int32_t> lineEnds;    // per line the index of its last dot, -1 for a line without dots
    int32_t nextColumn = 0;
    int32_t baseX = 0, baseY = 0;
    int32_t launchX = 0, launchY = 0;
    std::vector<std::vector<uint8_t>> grid;  // rows of lit cells, all lines side by side
    std::vector<TDask_CharFire> dots;
    uint8_t lineSwitches = 0;
    bool lineSwitchFlag = false;
    std::vector<int32_t> removalOrder, releaseOrder;
    size_t removalNext = 0, releaseNext = 0;
    int32_t stepCounter = 0;
    int32_t visibleLine = -1;
    // The dots of the shown line: a line's dots lie together, so the frame walks only these.
    int32_t shownFirst = 0, shownLast = -1;
    bool assembled = false, finished = false, released = false;
    uint32_t stepTick = 0, startTick = 0;
    uint8_t type = 1, colour = 1, lineCount = 1;
    int32_t slot = 0;

    int32_t GridRows() const { return type == 2 ? 24 : 17; }
    int32_t FullColumns() const { return type == 2 ? 24 : 18; }
    int32_t HalfColumns() const { return type == 2 ? 16 : 10; }
    uint8_t SwitchesBeforeDissolving() const { return static_cast<uint8_t>(type == 2 ? 4 * lineCount : 10); }

private:
    struct Pattern {
        bool full = false;
        std::vector<uint8_t> cells;  // GridRows() × columns, 1 = lit
    };
    Pattern CaptureGlyph(uint16_t number) const;
    Pattern CaptureHalfGlyph(uint8_t value) const;
    Pattern Unpack(const uint8_t* bits, int32_t rows, int32_t bytesPerRow, int32_t columns) const;
    void ComposeRows(const std::vector<Pattern>& patterns);
    void LayoutSparks(uint32_t now);
    void MakeOrders();
    void Permute(std::vector<int32_t>& order, int32_t from, int32_t count);
    void NextLine();
    void SizeLines(size_t textLength);
    size_t FirstLineDots() const { return lineEnds.empty() ? 0 : static_cast<size_t>(lineEnds[0] + 1); }

    // A shown line whose dots can't change before the next frame step (none flies, none is due to change its
    // frame, the line and the removals stay, the view and the pictures are the same) draws exactly what it
    // drew before: the frame repeats the collected cells instead of walking the dots again.
    struct QuietLine {
        bool valid = false;
        bool shownAny = false;
        uint32_t walkTick = 0;
        uint32_t oldestAge = 0;  // the largest now − frameTick over the walked dots, at walkTick
        int32_t viewLeft = 0, viewTop = 0;
        const void* pictures = nullptr;
        int32_t small = -1, large = -1;
    };
    QuietLine quiet_;

    ShowRandom* random_;
    GlyphSource glyphs_;
    size_t textLength_ = 0;
};

// Opens a text firework in the first free slot: `SetText` with the text cut to 96 bytes on a whole
// character. False when all ten slots are taken or the text has no dot to show.
bool StartTextFirework(uint8_t type, int32_t x, int32_t y, uint8_t colour, std::string_view text, uint32_t now);

// What every opener does: with a free slot, `rockets` rockets of the particle system go up over
// (burstX, burstY) and the text firework of `type` opens at (x, y); with all ten slots taken neither
// happens. The rockets go up even when the text has no dot to show.
bool LaunchTextFirework(int32_t burstX, int32_t burstY, int32_t rockets, uint8_t type, int32_t x, int32_t y,
                        uint8_t colour, std::string_view text);
