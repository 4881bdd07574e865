/*
 * Serialises a scene and a hunter entry by appending their fields in file order. No offsets are
 * stored: a reader finds its place from fixed widths and from the counts and sizes written ahead
 * of the data, so adding, dropping or resizing a field shifts everything after it.
 */
#include "support/wsg_writer.h"

#include "support/mrg_writer.h"

namespace fixtures {

namespace {

// Takes exactly width bytes, which must be at least 1: a length byte, up to width - 1 characters,
// then zeros. A two-letter text at width 51 gets 48 of them.
void WsgPutShortString(std::string& out, const std::string& text, size_t width) {
    const size_t n = std::min(text.size(), width - 1);
    out.push_back(static_cast<char>(n));
    out += text.substr(0, n);
    out.append(width - 1 - n, '\0');
}

}  // namespace

std::string BuildWsgScene(const WsgSceneSpec& s) {
    std::string out;
    WsgPutShortString(out, s.background, 51);
    PutUInt16(out, s.pixelWidth);
    PutUInt16(out, s.pixelHeight);
    PutUInt16(out, s.rows);
    PutUInt16(out, s.columns);
    // There is a spare byte when the columns divide by 8: 16 columns take 3 bytes, as 20 do.
    // Blocked cells outside the scene are skipped.
    const size_t rowBytes = s.columns / 8 + 1;
    std::string bits(rowBytes * s.rows, '\0');
    for (const auto& [r, c] : s.blocked)
        if (r >= 0 && r < s.rows && c >= 0 && c < s.columns)
            bits[static_cast<size_t>(r) * rowBytes + static_cast<size_t>(c) / 8] |= static_cast<char>(1 << (c % 8));
    out += bits;
    // The counts of all layers come before the first element.
    for (const auto& layer : s.layers) PutUInt16(out, static_cast<uint16_t>(layer.size()));
    for (const auto& layer : s.layers)
        for (const WsgElementSpec& e : layer) {
            PutUInt16(out, e.interval);
            WsgPutShortString(out, e.picture, 51);
            PutUInt16(out, e.width);
            PutUInt16(out, e.height);
            PutUInt16(out, e.x);
            PutUInt16(out, e.y);
            PutUInt16(out, 0);
            PutUInt16(out, static_cast<uint16_t>(e.baseRow));
            out.push_back(static_cast<char>(e.mode));
            out.push_back(static_cast<char>(e.frames));
            out.push_back(static_cast<char>(e.maskWidth));
            out.push_back(static_cast<char>(e.maskHeight));
            out.append(size_t(e.maskWidth) * e.maskHeight, '\1');
        }
    out.push_back('\0');
    // The count is one byte, so it can tell at most 255 areas.
    out.push_back(static_cast<char>(s.areas.size()));
    for (const WsgAreaSpec& a : s.areas) {
        PutUInt16(out, static_cast<uint16_t>(a.anchorX));
        PutUInt16(out, static_cast<uint16_t>(a.anchorY));
        PutUInt16(out, static_cast<uint16_t>(a.farX));
        PutUInt16(out, static_cast<uint16_t>(a.farY));
        out.push_back(static_cast<char>(a.size));
        // Given cells are used only when they fill the square exactly, four bytes a cell: size 2
        // needs 16. With any other length, each cell becomes the fill value and three zeros.
        if (a.cells.size() == size_t(a.size) * a.size * 4) out.append(a.cells.begin(), a.cells.end());
        else
            for (int i = 0; i < a.size * a.size; ++i) out += std::string{static_cast<char>(a.fill), 0, 0, 0};
    }
    return out;
}

std::string BuildHunterEntry(const HunterEntrySpec& s) {
    std::string out;
    PutUInt16(out, static_cast<uint16_t>(s.eventIndex));
    PutUInt16(out, s.kind);
    WsgPutShortString(out, s.name, 21);
    PutInt32(out, s.cellX);
    PutInt32(out, s.cellY);
    out.push_back(static_cast<char>(s.direction));
    out.push_back('\0');
    // The braces build a string of five characters, zeros included. The whole entry comes to 45
    // bytes.
    out += std::string{0, 0, 0, 0, static_cast<char>(s.startShichen)};
    out += std::string{0, 0, 0, 0, static_cast<char>(s.endShichen)};
    return out;
}

}  // namespace fixtures
