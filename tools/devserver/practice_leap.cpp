/*
 * Checks a leap request and turns an accepted one into a single message for all its hearers.
 */
#include "devserver/practice_leap.h"

#include <cstdlib>
#include <utility>

#include "base/bytes.h"

namespace {
constexpr int32_t WidestLeapCells = 40;
constexpr int32_t CellPixels = 16;
}  // namespace

bool ReadPracticeLeap(std::string_view request, PracticeLeap& leap) {
    bytes::Cursor c(request);
    const uint8_t type = c.U8();
    const uint8_t sub = c.U8();
    PracticeLeap read;
    read.fromX = c.U16();
    read.fromY = c.U16();
    read.toX = c.U16();
    read.toY = c.U16();
    if (c.Overrun() || type != 159 || sub != 7) return false;
    // Whole cells are compared, not pixels: x 96 to 111 stays in cell 6 and counts 0, while 111 to
    // 112 counts 1.
    const int32_t columns = std::abs(read.toX / CellPixels - read.fromX / CellPixels);
    const int32_t rows = std::abs(read.toY / CellPixels - read.fromY / CellPixels);
    if (columns + rows == 0 || columns + rows > WidestLeapCells) return false;
    // Copied only after every check, so a refused request leaves the caller's leap as it was.
    leap = read;
    return true;
}

std::vector<PracticeRelay> RelayPracticeLeap(int32_t leaperId, const PracticeLeap& leap, std::vector<int32_t> scene) {
    PracticeRelay r;
    r.message = std::string{static_cast<char>(172), static_cast<char>(11)};
    bytes::PutI32(r.message, leaperId);
    bytes::PutU16(r.message, leap.fromX);
    bytes::PutU16(r.message, leap.fromY);
    bytes::PutU16(r.message, leap.toX);
    bytes::PutU16(r.message, leap.toY);
    bytes::PutI32(r.message, 0);
    r.ids = std::move(scene);
    // The leaper is added here, so scene should hold only the others.
    r.ids.push_back(leaperId);
    return {r};
}
