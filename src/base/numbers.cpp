#include "base/numbers.h"

#include <limits>

#include "base/errors.h"

void SortBytes(std::span<uint8_t> buffer, int32_t last) {
    if (last < 1) return;
    if (static_cast<size_t>(last) >= buffer.size()) throw RangeError();
    for (int32_t i = 1; i <= last; ++i) {
        uint8_t v = buffer[static_cast<size_t>(i)];
        int32_t j = i - 1;
        for (; j >= 0 && buffer[static_cast<size_t>(j)] > v; --j) buffer[static_cast<size_t>(j + 1)] = buffer[static_cast<size_t>(j)];
        buffer[static_cast<size_t>(j + 1)] = v;
    }
}

bool FirstByteIsOne(std::string_view text) {
    if (text.empty()) throw RangeError();
    return text[0] == 1;
}

void SetBitField(std::span<uint8_t> base, uint16_t mask, uint32_t index, uint8_t value) {
    const size_t offset = index / 8;
    if (offset + 2 > base.size()) throw RangeError();
    const uint32_t shift = index % 8;
    uint32_t word = base[offset] | static_cast<uint32_t>(base[offset + 1]) << 8;
    const uint32_t m = static_cast<uint32_t>(mask) << shift;
    word = (word & ~m) | ((static_cast<uint32_t>(value) << shift) & m);
    base[offset] = static_cast<uint8_t>(word & 0xFF);
    base[offset + 1] = static_cast<uint8_t>((word >> 8) & 0xFF);
}

int PointQuadrant(int32_t ax, int32_t ay, int32_t bx, int32_t by) {
    const int64_t dx = int64_t{bx} - ax, dy = int64_t{by} - ay;
    constexpr int64_t Max = std::numeric_limits<int32_t>::max();
    if (dx * dx > Max || dy * dy > Max) throw IntOverflowError();
    if (dx == 0 && dy == 0) return 0;
    if (dx >= 0) return dy <= 0 ? 1 : 2;
    return dy >= 0 ? 3 : 4;
}
