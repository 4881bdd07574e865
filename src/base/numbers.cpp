#include "base/numbers.h"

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
