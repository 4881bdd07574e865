#pragma once
// The running-light prize ring that three prize machines share: positions laid out as a rectangular ring
// of equal cells on the screen, and a light that runs around it once the server has drawn the prize, slows
// down in stages and stops on the position that holds it. The server picks the prize; the ring only shows
// where it lies.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/uipaint.h"

// A ring of `columns` x `rows` cells: 2C + 2R - 4 positions, numbered 1..N clockwise from the top-left
// corner, at fixed screen points whatever the window's own place.
struct RingLayout {
    int32_t columns = 0, rows = 0;
    int32_t x0 = 0, y0 = 0;
    int32_t step = 0;
    int32_t cell = 0;  // the hover box, square, measured from the position's corner
    constexpr int32_t Count() const { return 2 * columns + 2 * rows - 4; }
    // The top-left corner of position 1..N; (x0, y0) for anything else.
    UiPoint Corner(int32_t position) const;
    // The position whose cell holds the point, 0 for none.
    int32_t Hit(int32_t x, int32_t y) const;
};

inline constexpr RingLayout BigSmallRing{7, 6, 254, 32, 68, 60};
inline constexpr RingLayout TreasureRing{7, 6, 325, 160, 41, 36};
inline constexpr RingLayout KeyBoxRing{6, 5, 0, 0, 120, 120};

class LightRing {
public:
    enum : uint8_t { Idle = 0, Running = 1, Stopped = 2, Guessing = 3 };
    static constexpr uint32_t SlowAfterMs = 3'400;

    explicit LightRing(uint8_t positions) : count_(positions) {}

    // The light's step interval for the time since the spin started.
    static uint32_t StepInterval(uint32_t elapsed);
    // A spin toward `position` (1..N) starts now: running, timing from `now`, and the running sound. The
    // lamp stays where it stands. A position outside the ring starts nothing.
    void Start(uint8_t position, uint32_t now);
    // One drawn frame while running: at most one step, then the stop test. True in the frame it stops.
    bool Step(uint32_t now);

    uint8_t Count() const { return count_; }

    uint8_t state = Idle;
    uint8_t lamp = 1;    // 1..N
    uint8_t target = 0;  // 0 none
    uint32_t startTick = 0, stepTick = 0;

private:
    uint8_t count_;
};

// The hint of the ring place under the pointer: `text` of that place in the 16-pixel font, white on red, at
// the pointer + (10, -5). Returns the place, 0 when the pointer is on none.
int32_t DrawRingHint(const RingLayout& ring, int32_t pointerX, int32_t pointerY, std::string (*text)(int32_t position));

// Number `index` (0-based) of a random-order text of two-character numbers (" 7", "12"); 0 past its end.
int32_t RandomOrderEntry(std::string_view order, size_t index);

// The first position 1..N whose board entry equals `want`; 0 when none does (two equal prizes: the lower).
template <class Board, class Entry> uint8_t FirstRingPosition(const Board& board, const Entry& want) {
    for (size_t k = 0; k < board.size() && k < 255; ++k)
        if (board[k] == want) return static_cast<uint8_t>(k + 1);
    return 0;
}
