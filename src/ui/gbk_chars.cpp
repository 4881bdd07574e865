/*
 * Finds character edges by walking from the first byte, because a second byte may itself be 0x80
 * or more and so cannot be told from a lead byte by looking back from the caret.
 */
#include "ui/gbk_chars.h"

#include <algorithm>

namespace gbkchars {

namespace {
int32_t Len(std::string_view t) { return static_cast<int32_t>(t.size()); }
int32_t StepOf(std::string_view t, int32_t at) {
    return static_cast<uint8_t>(t[static_cast<size_t>(at)]) >= 0x80 ? 2 : 1;
}
}  // namespace

int32_t SizeAt(std::string_view text, int32_t at) {
    if (at < 0 || at >= Len(text)) return 0;
    return std::min(StepOf(text, at), Len(text) - at);
}

int32_t SizeBefore(std::string_view text, int32_t at) {
    at = std::clamp(at, 0, Len(text));
    int32_t p = 0;
    int32_t last = 0;
    while (p < at) {
        last = std::min(StepOf(text, p), Len(text) - p);
        p += last;
    }
    // A caret inside a character (never left there by the editors) removes just the bytes before it.
    return p == at ? last : at - (p - last);
}

int32_t OnBoundary(std::string_view text, int32_t at) {
    at = std::clamp(at, 0, Len(text));
    int32_t p = 0;
    while (p < at) {
        const int32_t step = StepOf(text, p);
        // With a two-byte character at 0, a caret at 1 gives 0 + 2 > 1, so 0 is returned.
        if (p + step > at) return p;
        p += step;
    }
    return at;
}

int32_t PieceEnd(std::string_view text, int32_t from, int32_t least) {
    int32_t p = std::clamp(from, 0, Len(text));
    while (p < Len(text) && p - from < least) p += StepOf(text, p);
    // A lone lead byte at the end still steps by two, which can pass the end by one.
    return std::min(p, Len(text));
}

bool TakeTypedByte(std::string& pending, bool& leadPending, uint8_t c) {
    // Tested before the control codes, so the second byte of a character is taken whatever its
    // value.
    if (leadPending) {
        pending.push_back(static_cast<char>(c));
        leadPending = false;
        return true;
    }
    if (c == 8 || c == 9 || c == 13 || c == 27 || c == 0) return false;
    pending.assign(1, static_cast<char>(c));
    leadPending = c >= 0x80;
    return !leadPending;
}

}  // namespace gbkchars
