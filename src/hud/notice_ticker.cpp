/*
 * Keeps a queue of notices and turns it into the pieces of one scrolling line, measured in columns
 * of one byte each. Add fixes the blank gap before a new text, Step moves the front notice left
 * and drops it once gap and text have passed, and Pieces lays the queue out from scrollPosition
 * without changing it. That position counts from the start of the front notice's gap, so it
 * returns to 0 whenever the front changes.
 */
#include "hud/notice_ticker.h"

#include <algorithm>
#include <array>

#include "world/chat_text.h"

namespace {
// Each pair is the text colour, then the cell colour.
constexpr std::array<std::array<uint16_t, 2>, 5> Colours = {
    {{0xFFFF, 0x0000}, {0xFFE0, 0xF800}, {0x0841, 0x07FF}, {0x0000, 0x0000}, {0x0000, 0x0000}}};
}

uint16_t NoticeTicker::TextColour(uint8_t colour) { return Colours[colour < 5 ? colour : 0][0]; }
uint16_t NoticeTicker::CellColour(uint8_t colour) { return Colours[colour < 5 ? colour : 0][1]; }

void NoticeTicker::Add(const std::string& text, uint8_t colour, int32_t columns, uint32_t now) {
    int64_t total = 0;
    for (const Notice& n : notices) total += static_cast<int64_t>(n.text.size()) + n.gap;
    if (notices.empty()) {
        scrollPosition = 0;
        lastStep = now;
    }
    // Columns still to pass before the queue runs out. With 40 columns and 20 remaining the gap
    // becomes 20, so the text starts at the right edge; with 38 remaining the minimum of 6
    // applies.
    const int64_t remaining = total - scrollPosition;
    int64_t gap = 6;
    if (remaining < columns) gap = std::max<int64_t>(columns - remaining, 6);
    notices.push_back({text, static_cast<uint8_t>(std::min<int64_t>(gap, 255)), static_cast<uint8_t>(colour > 4 ? 0 : colour)});
}

void NoticeTicker::Step(uint32_t now) {
    if (notices.empty()) return;
    const Notice& first = notices.front();
    const size_t padded = first.gap + first.text.size();
    const uint32_t elapsed = now - lastStep;
    const size_t at = static_cast<size_t>(scrollPosition);
    // The byte about to leave on the left. From 0x80 up it leads a double-byte character, which
    // moves two columns at once so that it is never halved.
    const uint8_t next = at < first.gap ? ' ' : at < padded ? static_cast<uint8_t>(first.text[at - first.gap]) : ' ';
    if (elapsed > stepInterval && next < 0x80) {
        ++scrollPosition;
        lastStep = now;
    } else if (elapsed > 2u * stepInterval && next >= 0x80) {
        scrollPosition += 2;
        lastStep = now;
    }
    if (static_cast<size_t>(scrollPosition) < padded) return;
    notices.pop_front();
    scrollPosition = 0;
    const size_t left = notices.size();
    // Set only when a notice leaves, so additions alone do not speed up the scroll.
    stepInterval = left <= 4 ? 100 : left <= 9 ? 50 : left <= 14 ? 20 : left <= 20 ? 10 : 0;
}

std::vector<NoticeTicker::Piece> NoticeTicker::Pieces(int32_t columns) const {
    std::vector<Piece> out;
    int32_t end = 0;
    int32_t freeColumns = columns;
    for (size_t i = 0; i < notices.size(); ++i) {
        const Notice& n = notices[i];
        Piece p;
        p.colour = n.colour;
        if (i == 0) {
            if (scrollPosition < n.gap) {
                p.offset = (n.gap - scrollPosition) * ColumnWidth;
                p.text = chattext::CutToBytes(n.text, columns - (n.gap - scrollPosition));
            } else {
                // The cut counts from the start of the text, scrolled-off bytes included: 40
                // columns, gap 40 and position 50 keep 50 bytes, then drop 10.
                const std::string cut = chattext::CutToBytes(n.text, columns + scrollPosition - n.gap);
                const size_t drop = static_cast<size_t>(scrollPosition - n.gap);
                p.text = drop < cut.size() ? cut.substr(drop) : std::string();
            }
        } else {
            p.offset = end + n.gap * ColumnWidth;
            p.text = chattext::CutToBytes(n.text, freeColumns - n.gap);
        }
        end = p.offset + static_cast<int32_t>(p.text.size()) * ColumnWidth;
        out.push_back(std::move(p));
        if (end >= columns * ColumnWidth) break;
        freeColumns = columns - end / ColumnWidth;
    }
    return out;
}
