/*
 * Reads an elixir request, changes the one block in memory and returns the message showing the new
 * value. The block is a function-local static, so all callers share it and changes last until the
 * process ends. An unknown code or a short request gets no answer.
 */
#include "devserver/practice_elixir.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "base/bytes.h"

namespace {

struct PeBlock {
    uint8_t element = 1, state = 0, enhance = 0;
    uint16_t level = 230;
    uint32_t stored = 1000;
};
PeBlock& ThePracticeElixir() {
    static PeBlock block;
    return block;
}

std::string PeHead(uint8_t selector) { return std::string{char(189), char(69), static_cast<char>(selector)}; }

std::string PeWholeBlock(const PeBlock& b) {
    std::string m = PeHead(2);
    // Bytes not set below stay zero. Level and stored amount go in low byte first.
    std::string raw(29, '\0');
    raw[4] = static_cast<char>(b.element);
    raw[5] = static_cast<char>(b.level & 0xFF);
    raw[6] = static_cast<char>(b.level >> 8);
    // Integer division steps this byte once per hundred levels: 230 gives 2 * 6 + 5 = 17, and the
    // cap of 1000 gives 65, which still fits a byte.
    raw[7] = static_cast<char>(b.level / 100 * 6 + 5);
    for (int i = 0; i < 4; ++i) raw[8 + i] = static_cast<char>(b.stored >> (8 * i));
    raw[12] = static_cast<char>(b.state);
    raw[17] = static_cast<char>(b.enhance);
    return m + raw;
}

}  // namespace

std::vector<std::string> AnswerElixirRequest(const std::string& request) {
    bytes::Cursor c(request, 1);
    if (c.U8() != 175) return {};
    const uint8_t sub = c.U8();
    PeBlock& b = ThePracticeElixir();
    switch (sub) {
    case 2: return {PeWholeBlock(b)};
    case 3: {
        const uint16_t n = c.U16();
        if (c.Overrun()) return {};
        // The sum is wider than 16 bits, so it cannot wrap before the cap: 230 + 900 becomes 1000.
        b.level = static_cast<uint16_t>(std::min<uint32_t>(1000, b.level + n));
        std::string m = PeHead(3);
        bytes::PutU16(m, b.level);
        return {m};
    }
    case 4: {
        const uint16_t n = c.U16();
        if (c.Overrun()) return {};
        b.stored = std::min<uint32_t>(5000000, b.stored + n);
        std::string m = PeHead(4);
        bytes::PutU32(m, b.stored);
        return {m};
    }
    case 5:
    case 6:
        b.state = sub == 5 ? 1 : 0;
        return {PeWholeBlock(b)};
    case 8: {
        // The value is not used, but it has to be present or the request counts as short.
        c.U16();
        if (c.Overrun() || b.enhance >= 12) return {};
        ++b.enhance;
        std::string m = PeHead(8);
        m.push_back(1);
        m.push_back(static_cast<char>(b.enhance));
        return {m};
    }
    default: return {};
    }
}
