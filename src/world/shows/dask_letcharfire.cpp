// The text firework: glyph bits to a dot grid, the dots' flight, the lines in turn and the dissolve.
#include "world/shows/dask_letcharfire.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/frametick.h"
#include "base/global.h"
#include "base/texthelpers.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_tpu_chin.h"
#include "text/gbbig5.h"
#include "world/shows/particle_system.h"
#include "world/shows/show_random.h"

namespace {

// Turns a text into dots and runs them through flight, line display and dissolve. Prepare must
// come first, because SetText places the dots from its base and launch points. SetText collects
// one pattern per character, joins them in a single grid and makes a dot of each lit cell, line
// after line. Run then goes on by ticks: a wait, the release of the first line, the turns of the
// lines, and the removal. The ranges in lineEnds and the shuffled lists hold positions in dots, so
// dots must keep its order once SetText is done.
constexpr uint16_t LastFullGlyph = 13909;

struct CharFireTypeRules {
    int32_t baseDx, baseDy;      // base point from the launch point
    int32_t launchDx, launchDy;  // first-line dots start here, from the base point
    int32_t speed;               // first-line flight, pixels per 2000 ms
    size_t removedPerStep;
};
constexpr CharFireTypeRules SmallRules{-185, -260, 170, -20, 120, 30};
constexpr CharFireTypeRules LargeRules{-250, -300, 210, -20, 250, 50};

const CharFireTypeRules& RulesOf(uint8_t type) { return type == 2 ? LargeRules : SmallRules; }

size_t CfCopyFromFont(uint8_t* to, size_t capacity, int32_t kind, int32_t lastOffset) {
    return Tzor_Chinese::CopyGlyphBits(to, capacity, kind, lastOffset);
}

}  // namespace

// The reference lets a caller replace the source. The constructor copies it, so a replacement
// reaches only shows made afterwards.
TDask_LetCharFire::GlyphSource& TDask_LetCharFire::FontGlyphs() {
    static GlyphSource source = CfCopyFromFont;
    return source;
}

TDask_LetCharFire::TDask_LetCharFire(int32_t aSlot) : TDask_LetCharFire(aSlot, TheShowRandom(), FontGlyphs()) {}

TDask_LetCharFire::TDask_LetCharFire(int32_t aSlot, ShowRandom& random, GlyphSource glyphs)
    : slot(aSlot), random_(&random), glyphs_(std::move(glyphs)) {}

TDask_LetCharFire::~TDask_LetCharFire() = default;

// A small show at (1000, 1000) gets base (815, 740) and launch point (985, 720). SetText must be
// given the same type, or these offsets would belong to a grid of the other size.
void TDask_LetCharFire::Prepare(uint8_t aType, int32_t x, int32_t y, size_t textLength) {
    type = aType == 2 ? 2 : 1;
    SizeLines(textLength);
    const CharFireTypeRules& r = RulesOf(type);
    baseX = x + r.baseDx;
    baseY = y + r.baseDy;
    // The large type keeps a launch near the map's top-left corner on the map.
    if (type == 2) {
        // A large show at x = 200 would get a base of -50, so it falls back to 200; the launch
        // point is then 410, because it is taken from the corrected base.
        if (baseX < 1) baseX = x;
        if (baseY < 1) baseY = y;
    }
    launchX = baseX + r.launchDx;
    launchY = baseY + r.launchDy;
}

void TDask_LetCharFire::SizeLines(size_t textLength) {
    textLength_ = std::min(textLength, MaxTextBytes);
    // Rounds up to whole lines: 20 bytes give 3 lines and 96 give 12, while an empty text still
    // gets one.
    lineCount = static_cast<uint8_t>(std::clamp<size_t>((textLength_ + 7) / 8, 1, MaxLines));
    lineWidths.assign(lineCount, 0);
    lineEnds.assign(lineCount, -1);
}

TDask_LetCharFire::Pattern TDask_LetCharFire::Unpack(const uint8_t* bits, int32_t rows, int32_t bytesPerRow,
                                                     int32_t columns) const {
    Pattern p;
    // Cells outside the bitmap stay dark. In small type a glyph of 15 rows and 16 columns leaves
    // two of each free, which spaces the characters; null bits give a dark pattern of the usual
    // size.
    p.cells.assign(static_cast<size_t>(GridRows() * columns), 0);
    if (!bits) return p;
    for (int32_t r = 0; r < rows && r < GridRows(); ++r)
        for (int32_t c = 0; c < bytesPerRow * 8 && c < columns; ++c) {
            const uint8_t byte = bits[r * bytesPerRow + c / 8];
            if (byte & (0x80u >> (c % 8))) p.cells[static_cast<size_t>(r * columns + c)] = 1;
        }
    return p;
}

TDask_LetCharFire::Pattern TDask_LetCharFire::CaptureGlyph(uint16_t number) const {
    const bool large = type == 2;
    const int32_t rows = large ? 24 : 15, perRow = large ? 3 : 2, size = rows * perRow;
    const int32_t offset = large ? 12288 + 72 * number : 3840 + 30 * number;
    uint8_t bits[72] = {};
    // The source takes the offset of the last byte: glyph 10 in small type spans 4140 to 4169.
    // Anything but a complete copy becomes a blank of full width, which keeps the following
    // characters in place.
    const size_t got = glyphs_ ? glyphs_(bits, sizeof bits, large ? 3 : 1, offset + size - 1) : 0;
    Pattern p = Unpack(got == static_cast<size_t>(size) ? bits : nullptr, rows, perRow, FullColumns());
    p.full = true;
    return p;
}

TDask_LetCharFire::Pattern TDask_LetCharFire::CaptureHalfGlyph(uint8_t value) const {
    const bool large = type == 2;
    const int32_t rows = large ? 24 : 15, perRow = large ? 2 : 1, size = rows * perRow;
    const int32_t offset = large ? 48 * value : 15 * value;
    uint8_t bits[48] = {};
    const size_t got = glyphs_ ? glyphs_(bits, sizeof bits, large ? 4 : 2, offset + size - 1) : 0;
    return Unpack(got == static_cast<size_t>(size) ? bits : nullptr, rows, perRow, HalfColumns());
}

bool TDask_LetCharFire::SetText(uint8_t aColour, uint8_t aType, std::string_view textIn, uint32_t now) {
    type = aType == 2 ? 2 : 1;
    // A colour names a row of the dot pictures; one they have no row for is drawn in the first colour.
    colour = type == 2 ? 5 : (aColour >= 1 && aColour <= 6 ? aColour : 1);
    // Twelve lines of eight bytes: a longer text is cut on a whole character.
    const std::string text = CutGbkWhole(textIn, MaxTextBytes);
    if (text.empty()) return false;
    SizeLines(text.size());

    std::vector<Pattern> patterns;
    size_t line = 0;
    for (size_t pos = 0; pos < text.size();) {
        ++characterCount;
        const auto lead = static_cast<uint8_t>(text[pos]);
        size_t used = 1;
        Pattern pattern;
        bool full = false;
        // A pair becomes one full character only when its glyph number is at most LastFullGlyph.
        // Otherwise used stays 1: the lead byte takes a half glyph and the next byte is looked at
        // by itself.
        if (lead >= 0x80 && pos + 1 < text.size()) {
            const uint16_t big5 = GbCharToBig5(lead, static_cast<uint8_t>(text[pos + 1]));
            const uint16_t number =
                big5 ? Tzor_Chinese::GlyphIndex(static_cast<uint8_t>(big5 >> 8), static_cast<uint8_t>(big5 & 0xFF))
                     : Tzor_Chinese::InvalidCode;
            if (number <= LastFullGlyph) {
                pattern = CaptureGlyph(number);
                full = true;
                used = 2;
            }
        }
        if (!full) pattern = CaptureHalfGlyph(lead);
        // A character that ends past the line's eight bytes opens the next line.
        if (pos + used - 1 >= 8 * (line + 1) && line + 1 < lineCount) ++line;
        lineWidths[line] = static_cast<int16_t>(lineWidths[line] + (full ? FullColumns() : HalfColumns()));
        patterns.push_back(std::move(pattern));
        pos += used;
    }
    ComposeRows(patterns);
    LayoutSparks(now);
    if (dots.empty()) return false;
    MakeOrders();
    startTick = stepTick = now;
    return true;
}

// All lines lie side by side in one grid. A character must take the same width here as in
// lineWidths, because LayoutSparks finds a line by adding up the widths before it.
void TDask_LetCharFire::ComposeRows(const std::vector<Pattern>& patterns) {
    int32_t columns = 0;
    for (const Pattern& p : patterns) columns += p.full ? FullColumns() : HalfColumns();
    grid.assign(static_cast<size_t>(GridRows()), std::vector<uint8_t>(static_cast<size_t>(columns), 0));
    nextColumn = 0;
    for (const Pattern& p : patterns) {
        const int32_t width = p.full ? FullColumns() : HalfColumns();
        for (int32_t r = 0; r < GridRows(); ++r)
            std::copy_n(p.cells.begin() + r * width, width, grid[static_cast<size_t>(r)].begin() + nextColumn);
        nextColumn += width;
    }
}

void TDask_LetCharFire::LayoutSparks(uint32_t now) {
    dots.clear();
    size_t lit = 0;
    for (const auto& row : grid) lit += static_cast<size_t>(std::count(row.begin(), row.end(), 1));
    dots.reserve(lit);
    const CharFireTypeRules& rules = RulesOf(type);
    int32_t lineStart = 0;
    // Columns restart at 0 for each line and the rows share one base, so all lines occupy the same
    // place in the sky and have to be shown in turn.
    for (size_t l = 0; l < lineWidths.size(); ++l) {
        const int32_t width = lineWidths[l];
        for (int32_t r = 0; r < GridRows(); ++r)
            for (int32_t c = 0; c < width; ++c) {
                if (!grid[static_cast<size_t>(r)][static_cast<size_t>(lineStart + c)]) continue;
                TDask_CharFire d;
                d.size = static_cast<uint8_t>(1 + random_->Next(4));
                // Sizes 1 and 3 use the colour's own row, sizes 2 and 4 the one six further down:
                // colour 5 gives rows 5 and 11.
                d.pictureRow = static_cast<uint8_t>(d.size == 1 || d.size == 3 ? colour : colour + 6);
                d.placeX = baseX + 5 * c;
                d.placeY = baseY + 5 * r;
                d.x = d.startX = d.placeX;
                d.y = d.startY = d.placeY;
                d.state = TDask_CharFire::Resting;
                d.visible = 0;
                d.frameTick = now;
                d.gridRow = static_cast<int16_t>(r);
                d.gridColumn = static_cast<int16_t>(lineStart + c);
                // Only the first line flies: its dots wait visible on the launch point, while the
                // other lines start hidden at their final places.
                if (l == 0) {
                    d.visible = 1;
                    d.speed = rules.speed;
                    d.x = d.startX = launchX;
                    d.y = d.startY = launchY;
                }
                d.SetCell();
                dots.push_back(d);
            }
        // A line without dots repeats the end of the line before it (-1 for the first). With ends
        // 40, 40, 90 NextLine gets the range 41 to 40 for the middle line and shows nothing.
        lineEnds[l] = static_cast<int32_t>(dots.size()) - 1;
        lineStart += width;
    }
    shownFirst = 0;
    shownLast = lineEnds.empty() ? -1 : lineEnds[0];
}

// Fills the list with consecutive indices, then swaps each place, from the back, with a random one
// at or before it. Each index stays in the list exactly once; a count of 0 leaves it empty.
void TDask_LetCharFire::Permute(std::vector<int32_t>& order, int32_t from, int32_t count) {
    order.resize(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) order[static_cast<size_t>(i)] = from + i;
    for (int32_t i = count - 1; i > 0; --i)
        std::swap(order[static_cast<size_t>(i)], order[random_->Next(static_cast<uint32_t>(i + 1))]);
}

void TDask_LetCharFire::MakeOrders() {
    Permute(removalOrder, 0, static_cast<int32_t>(dots.size()));
    Permute(releaseOrder, 0, static_cast<int32_t>(FirstLineDots()));
    removalNext = releaseNext = 0;
}

void TDask_LetCharFire::NextLine() {
    visibleLine = visibleLine + 1 >= lineCount ? 0 : visibleLine + 1;
    const int32_t first = visibleLine == 0 ? 0 : lineEnds[static_cast<size_t>(visibleLine - 1)] + 1;
    const int32_t last = lineEnds[static_cast<size_t>(visibleLine)];
    for (int32_t i = 0; i < static_cast<int32_t>(dots.size()); ++i)
        dots[static_cast<size_t>(i)].visible = i >= first && i <= last ? 1 : 0;
    shownFirst = first;
    shownLast = last;
}

bool TDask_LetCharFire::Run(int32_t viewLeft, int32_t viewTop, uint32_t now, platform::Surface& back) {
    if (finished) return false;
    if (now - startTick < WaitMs) return true;
    auto* pictures = find<Tzor_CachePicDB>();
    const int32_t small = pictures ? pictures->FindPic("cfr001") : -1;
    const int32_t large = pictures ? pictures->FindPic("cfr002") : -1;
    auto draw = [&](TDask_CharFire& d) { return d.DrawStep(pictures, d.size >= 3 ? large : small, viewLeft, viewTop, now, back); };

    if (!assembled) {
        if (!released && now - stepTick > StepMs) {
            // A first line of 100 dots is released in four steps, each more than 60 ms after the
            // last; one without dots counts as released at the first step.
            for (int32_t k = 0; k < 30 && releaseNext < releaseOrder.size(); ++k) {
                TDask_CharFire& d = dots[static_cast<size_t>(releaseOrder[releaseNext++])];
                d.state = TDask_CharFire::Flying;
                d.flightStart = now;
            }
            if (releaseNext >= releaseOrder.size()) {
                released = true;
                stepCounter = 0;
            }
            stepTick = now;
        }
        // The dots still waiting on the launch point lie on one another: a dot with an identical cell drawn
        // later at the same point covers it wholly, so only the last of each cell there is drawn.
        const size_t lineDots = std::min(FirstLineDots(), dots.size());
        // All flying dots move before the launch point is examined. If they moved during drawing,
        // the dot recorded as last of its cell could already have left, and the dots it stood for
        // would be missing.
        for (size_t i = 0; i < lineDots; ++i)
            if (dots[i].visible && dots[i].state == TDask_CharFire::Flying) dots[i].Fly(now);
        std::array<int32_t, 2 * 4 * 12> lastOnLaunch;
        lastOnLaunch.fill(-1);
        auto launchCell = [&](const TDask_CharFire& d) -> int32_t {
            if (d.x != launchX || d.y != launchY || d.frame >= 4 || d.pictureRow < 1 || d.pictureRow > 12 ||
                !d.CurrentCell())
                return -1;
            // The index runs from 0 to 95: size 3, frame 2 and picture row 5 give 48 + 24 + 4 =
            // 76.
            return (d.size >= 3 ? 48 : 0) + d.frame * 12 + (d.pictureRow - 1);
        };
        for (size_t i = 0; i < lineDots; ++i)
            if (dots[i].visible)
                if (const int32_t cell = launchCell(dots[i]); cell >= 0)
                    lastOnLaunch[static_cast<size_t>(cell)] = static_cast<int32_t>(i);
        bool allRest = true;
        for (size_t i = 0; i < lineDots; ++i) {
            TDask_CharFire& d = dots[i];
            if (!d.visible) continue;
            const int32_t cell = launchCell(d);
            if (cell >= 0 && lastOnLaunch[static_cast<size_t>(cell)] != static_cast<int32_t>(i))
                d.StepUndrawn(now);
            else
                draw(d);
            if (d.state != TDask_CharFire::Resting) allRest = false;
        }
        // Dots not yet released rest on the launch point as well, so allRest alone would end the
        // flight too early.
        if (allRest && released) assembled = true;
        return true;
    }

    // Only the shown line's dots are visible, and of them only its last ends a line.
    bool shownAny = false;
    // A walk whose oldest dot was 250 ms into its frame can be repeated for 50 ms more. The sum is
    // 64 bits wide so that it can't wrap, and RepeatPreviousFrame comes last because it acts as
    // well as tests.
    const bool quiet = quiet_.valid && quiet_.viewLeft == viewLeft && quiet_.viewTop == viewTop &&
                       quiet_.pictures == pictures && quiet_.small == small && quiet_.large == large &&
                       uint64_t{now - quiet_.walkTick} + quiet_.oldestAge <= TDask_CharFire::FrameMs &&
                       TheCharFireSlots().RepeatPreviousFrame();
    if (quiet) {
        shownAny = quiet_.shownAny;
    } else {
        uint32_t oldest = 0;
        // (a dot whose cell changes after it was drawn draws another cell next time)
        bool changed = false;
        const int32_t shownEnd = std::min(shownLast, static_cast<int32_t>(dots.size()) - 1);
        for (int32_t i = std::max(shownFirst, 0); i <= shownEnd; ++i) {
            TDask_CharFire& d = dots[static_cast<size_t>(i)];
            if (d.removed || !d.visible) continue;
            shownAny = true;
            const uint8_t frameBefore = d.frame;
            changed = changed || !d.CurrentCell();
            // The frame wrap of the line's last dot ends its turn, after about 1.2 seconds with
            // four frames of 300 ms. Once that dot is removed, the shown line stays until the end.
            if (draw(d) && i == shownLast) lineSwitchFlag = !lineSwitchFlag;
            changed = changed || d.frame != frameBefore;
            oldest = std::max(oldest, now - d.frameTick);
        }
        quiet_ = {!changed, shownAny, now, oldest, viewLeft, viewTop, pictures, small, large};
    }
    // A line without a lit dot has no last dot to time it: it gives way at once instead of holding the
    // show (and its slot) for ever.
    if (!shownAny && removalNext == 0) lineSwitchFlag = true;
    if (lineSwitchFlag) {
        lineSwitchFlag = false;
        quiet_.valid = false;
        NextLine();
        // Stops at 255 instead of wrapping to 0, which would interrupt the dissolve.
        if (lineSwitches < 255) ++lineSwitches;
    }
    // Small type dissolves after 10 switches whatever its number of lines, large type after four
    // per line, such as 12 for three lines.
    if (lineSwitches < SwitchesBeforeDissolving()) return true;

    if (now - stepTick > StepMs) {
        // The removal order covers the dots of all lines, hidden ones too. A small text of 400
        // dots takes 14 steps.
        const size_t per = RulesOf(type).removedPerStep;
        for (size_t k = 0; k < per && removalNext < removalOrder.size(); ++k)
            dots[static_cast<size_t>(removalOrder[removalNext++])].removed = true;
        quiet_.valid = false;
        // This frame still returns true; the next call reports the end.
        if (removalNext >= removalOrder.size()) finished = true;
        stepTick = now;
    }
    return true;
}

bool StartTextFirework(uint8_t type, int32_t x, int32_t y, uint8_t colour, std::string_view text, uint32_t now) {
    CharacterFireworks& slots = TheCharFireSlots();
    const int32_t slot = slots.FirstFreeSlot();
    if (slot == 0) return false;
    // Cut here so that Prepare, SetText and Place work with the same length.
    const std::string cut = CutGbkWhole(text, TDask_LetCharFire::MaxTextBytes);
    auto show = std::make_unique<TDask_LetCharFire>(slot);
    show->Prepare(type, x, y, cut.size());
    if (!show->SetText(colour, type, cut, now)) return false;
    slots.Place(slot, std::move(show), cut.size());
    return true;
}

bool LaunchTextFirework(int32_t burstX, int32_t burstY, int32_t rockets, uint8_t type, int32_t x, int32_t y,
                        uint8_t colour, std::string_view text) {
    if (TheCharFireSlots().FirstFreeSlot() == 0) return false;
    if (auto* particles = find<TParticleSystem>()) particles->Burst(burstX, burstY, 0, rockets, FrameTick);
    // Both calls get the same FrameTick, so the show's wait runs from the tick of the burst.
    return StartTextFirework(type, x, y, colour, text, FrameTick);
}
