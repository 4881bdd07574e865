/*
 * Maps ring positions to screen points and runs a timed light round them to a chosen position.
 * Start fixes the target and the start time; after that Step is called once per drawn frame and
 * works out both the pace and the stop from the caller's clock. Corner alone knows the ring's
 * geometry, and Hit and DrawRingHint build on it.
 */
#include "events/light_ring.h"

#include "media/sernsound.h"

UiPoint RingLayout::Corner(int32_t position) const {
    int32_t c = 0, r = 0;
    // Each failed test below has already taken its side's cells off n, so the branch order
    // matters. In a 7 x 6 ring position 13 gives n = 12, then 5, then 0: column 5 of the bottom
    // row.
    int32_t n = position - 1;
    if (position < 1 || position > Count()) return {x0, y0};
    if (n < columns) {
        c = n;  // the top row, left to right
    } else if ((n -= columns) < rows - 1) {
        c = columns - 1;  // the right column, downward
        r = n + 1;
    } else if ((n -= rows - 1) < columns - 1) {
        c = columns - 2 - n;  // the bottom row, right to left
        r = rows - 1;
    } else {
        n -= columns - 1;  // the left column, upward
        r = rows - 2 - n;
    }
    return {x0 + step * c, y0 + step * r};
}

int32_t RingLayout::Hit(int32_t x, int32_t y) const {
    for (int32_t p = 1; p <= Count(); ++p) {
        const UiPoint at = Corner(p);
        if (UiRect{at.x, at.y, at.x + cell, at.y + cell}.Holds(x, y)) return p;
    }
    return 0;
}

uint32_t LightRing::StepInterval(uint32_t elapsed) {
    if (elapsed <= 1'600) return 10;
    if (elapsed <= 2'400) return 50;
    if (elapsed <= 2'800) return 100;
    if (elapsed <= 3'200) return 150;
    if (elapsed <= SlowAfterMs) return 200;
    return 400;
}

void LightRing::Start(uint8_t position, uint32_t now) {
    if (position < 1 || position > count_) return;
    state = Running;
    startTick = stepTick = now;
    target = position;
    PlaySoundEffect("labarun", true);
}

bool LightRing::Step(uint32_t now) {
    if (state != Running) return false;
    // Unsigned differences: a tick that wraps past 2^32 keeps the timing.
    const uint32_t elapsed = now - startTick;
    if (now - stepTick > StepInterval(elapsed)) {
        lamp = lamp >= count_ ? 1 : static_cast<uint8_t>(lamp + 1);
        // Timing restarts from this frame, so a late frame loses steps instead of catching up.
        stepTick = now;
    }
    // Tested in every running frame, even without a step: once the slow stage begins, a lamp
    // already on the target stops at once, otherwise it goes on at the 400 ms pace.
    if (elapsed > SlowAfterMs && lamp == target) {
        state = Stopped;
        StopSoundEffect("labarun");
        return true;
    }
    return false;
}

int32_t RandomOrderEntry(std::string_view order, size_t index) {
    // In " 712" index 1 needs four characters and reads "12".
    if (2 * index + 2 > order.size()) return 0;
    int32_t n = 0;
    for (char c : order.substr(2 * index, 2))
        if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
    return n;
}

int32_t DrawRingHint(const RingLayout& ring, int32_t pointerX, int32_t pointerY, std::string (*text)(int32_t position)) {
    const int32_t k = ring.Hit(pointerX, pointerY);
    if (k == 0) return 0;
    const std::string hint = text(k);
    Painter().DrawText(0, pointerX + 10, pointerY - 5, 0, 0xFFFF, 0xF800, 12 * static_cast<int32_t>(hint.size()), 20, hint, false);
    return k;
}
