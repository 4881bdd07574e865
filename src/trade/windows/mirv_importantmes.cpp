/*
 * Runs a one-line ticker from a queue of texts, each with its own run of leading blanks, and a
 * single scroll position counted in bytes from the start of the front item. Update calls Draw,
 * which advances the ticker by at most one step and paints the pieces that fit on the line. When
 * the queue runs dry the standing text goes in again, so the ticker feeds itself as long as frames
 * are drawn.
 */
#include "trade/windows/mirv_importantmes.h"

#include "base/frametick.h"
#include "base/global.h"
#include "base/texthelpers.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform2.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"

Tmirv_ImportantMes::Tmirv_ImportantMes() : Tmirv_FloatForm(0) {
    SetBounds(549, 570, 270, 34);
    SetBorderWidth(8);
}

Tmirv_ImportantMes::~Tmirv_ImportantMes() { forget<Tmirv_ImportantMes>(this); }

void Tmirv_ImportantMes::AddNotice(const std::string& text, int32_t colour) {
    int64_t queued = 0;
    for (const Item& item : queue) queued += static_cast<int64_t>(item.text.size()) + item.gap;
    if (queue.empty()) {
        scrollPosition = 0;
        lastStepTick = FrameTick;
    }
    // What is still to scroll past, in columns. With a 4-byte text behind 29 blanks and the scroll
    // at 20, 13 columns are left, so the new gap is 16 and the text starts at column 29, just off
    // the right edge.
    const int64_t left = queued - scrollPosition;
    int32_t gap = left < LineChars ? static_cast<int32_t>(LineChars - left) : MinGap;
    if (gap < MinGap) gap = MinGap;
    queue.push_back({text, gap, colour});
}

void Tmirv_ImportantMes::SetStandingNotice(const std::string& text) {
    standingNotice = text;
    AddNotice(text, 0);
}

std::string Tmirv_ImportantMes::CutToWidth(std::string_view text, int32_t n) {
    if (n <= 0) return {};
    if (text.size() <= static_cast<size_t>(n)) return std::string(text);
    return CutGbkWhole(text, static_cast<size_t>(n));
}

uint16_t Tmirv_ImportantMes::ColourOf(int32_t index) {
    switch (index) {
    case 1: return 0xFFE0;
    case 2: return 0x0841;
    case 3:
    case 4: return 0x0000;
    default: return 0xFFFF;
    }
}

std::vector<Tmirv_ImportantMes::Segment> Tmirv_ImportantMes::DrawMarquee(uint32_t now) {
    if (queue.empty()) {
        AddNotice(standingNotice, 0);
        return {};
    }
    {
        const Item& first = queue.front();
        const size_t length = static_cast<size_t>(first.gap) + first.text.size();
        if (scrollPosition < 0) scrollPosition = 0;
        const size_t at = static_cast<size_t>(scrollPosition);
        if (at < length) {
            // Blanks and single-byte characters step every 250 ms, double-byte ones every 500 ms.
            const bool gapByte = at < static_cast<size_t>(first.gap);
            const uint8_t byte = gapByte ? ' ' : static_cast<uint8_t>(first.text[at - static_cast<size_t>(first.gap)]);
            // The unsigned difference survives a wrap of the tick counter. A long stall still
            // gives one step, because the last step is set to now and not moved on by the
            // interval.
            const uint32_t since = now - lastStepTick;
            if (byte < 0x81 && since > StepMs) {
                scrollPosition += 1;
                lastStepTick = now;
            } else if (byte >= 0x81 && since > 2 * StepMs) {
                // A double-byte character leaves whole, so the scroll position stays on a
                // character boundary and the prefix cut below never begins inside one.
                scrollPosition += 2;
                lastStepTick = now;
            }
        }
        // A two-byte step may land beyond the end, hence not a plain equality. The next item
        // counts its gap from column 0, just where this one ended, so the line doesn't jump.
        if (static_cast<size_t>(scrollPosition) >= length) {
            queue.pop_front();
            scrollPosition = 0;
        }
    }
    std::vector<Segment> segments;
    int32_t column = 0;
    bool firstItem = true;
    for (const Item& item : queue) {
        std::string_view text = item.text;
        int32_t start;
        if (firstItem) {
            if (scrollPosition < item.gap) {
                start = item.gap - scrollPosition;
            } else {
                start = 0;
                text.remove_prefix(std::min(text.size(), static_cast<size_t>(scrollPosition - item.gap)));
            }
            firstItem = false;
        } else {
            start = column + item.gap;
        }
        if (start >= LineChars) break;
        std::string shown = CutToWidth(text, LineChars - start);
        // Uses the full remaining length, not the cut one: a text that runs over the edge must
        // push the column past the line and end the loop.
        column = start + static_cast<int32_t>(text.size());
        if (!shown.empty()) segments.push_back({start, std::move(shown), item.colour});
        if (column >= LineChars) break;
    }
    return segments;
}

void Tmirv_ImportantMes::Draw() {
    // Steps before the checks below, so the notices go on scrolling while the world map or the
    // panel's layout keeps them from being painted.
    const std::vector<Segment> segments = DrawMarquee(FrameTick);
    const auto* windows = find<Tzor_MenuHandler>();
    if (windows && windows->worldMapOpen) return;
    const auto* panel = find<Tzor_ControlForm>();
    if (!panel) return;
    int32_t y;
    if (panel->layoutState == 0) {
        const auto* notes = find<Tzor_NoteForm2>();
        if (!notes) return;
        y = notes->top - 22;
    } else if (panel->layoutState == 1) {
        y = 578;
    } else {
        return;
    }
    for (const Segment& p : segments)
        Painter().DrawText(0, left + 10 + p.column * CharWidth, y, 0, ColourOf(p.colour), Highlight, 0, 15, p.text, false);
}

void Tmirv_ImportantMes::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
}
