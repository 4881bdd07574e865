/*
 * Picks the one tint a character is drawn with from its status flags, overrides and worn item.
 * TintCandidates lists the tints the flags ask for, ChooseTint rotates among them over time
 * through ManTintState, and BodyTint lays the overrides on top.
 */
#include "world/man_tints.h"

#include <algorithm>

// Table order is the order of the candidates. The table has 16 rows, matching the size of out, so
// a new row needs a larger array and a wider mask in the early return.
int32_t TintCandidates(uint8_t flags1, uint8_t flags2, uint8_t extraFlags, bool body, std::array<int32_t, 16>& out) {
    struct Source {
        uint8_t which;  // 1, 2: status flags; 3: extra flags
        uint8_t bit;
        int32_t tint;
    };
    // Bit 4 of status flags 2 gives no tint.
    static constexpr Source Sources[] = {{2, 0, 2},  {2, 1, 7},  {2, 2, 3},  {2, 3, 5},  {2, 5, 1},  {2, 6, 10},
                                         {2, 7, 4},  {1, 6, 6},  {1, 7, 9},  {3, 0, 28}, {3, 1, 24}, {3, 2, 7},
                                         {3, 3, 1},  {3, 4, 26}, {3, 5, 27}, {3, 6, 25}};
    // Most characters show no tint at all: none of the bits read below is set.
    if ((flags1 & 0xC0u) == 0 && (flags2 & 0xEFu) == 0 && (extraFlags & (body ? 0x7Fu : 0x7Eu)) == 0) return 0;
    int32_t n = 0;
    for (const Source& s : Sources) {
        if (s.which == 3 && s.bit == 0 && !body) continue;
        const uint8_t flags = s.which == 1 ? flags1 : s.which == 2 ? flags2 : extraFlags;
        if (flags & (1u << s.bit)) out[static_cast<size_t>(n++)] = s.tint;
    }
    return n;
}

int32_t ChooseTint(ManTintState& state, uint8_t flags1, uint8_t flags2, bool body, uint32_t now) {
    std::array<int32_t, 16> c{};
    const int32_t n = TintCandidates(flags1, flags2, state.extraFlags, body, c);
    if (n == 0) return 0;
    if (n == 1) return c[0];
    const auto end = c.begin() + n;
    const auto at = std::find(c.begin(), end, state.shown);
    int32_t next = c[0];
    if (state.shown != 0 && at != end) {
        // Flags giving tints 2 and 7 show 2 up to and including 2000 ms, then 7, then 2 again.
        if (now - state.shownTick <= 2000) return state.shown;
        next = (at + 1 == end) ? c[0] : *(at + 1);
    }
    if (next != state.shown || state.shown == 0) {
        state.shown = next;
        state.shownTick = now;
    }
    return state.shown;
}

int32_t BodyTint(ManTintState& state, uint8_t flags1, uint8_t flags2, int32_t wornItem2, int32_t shichen, uint32_t now) {
    // Called even when an override will win, so the rotation keeps its time. Later lines take
    // precedence over earlier ones.
    int32_t tint = ChooseTint(state, flags1, flags2, true, now);
    if (state.override21 != 0) tint = state.override21;
    if (state.override22 != 0) tint = state.override22;
    if (wornItem2 == 27068 && shichen < 3) tint = 10;
    return tint;
}
