/*
 * Tests which item numbers a cell takes, cuts one picture out of a stacked strip, and runs the
 * refining clock, where Start sets both ticks, Advance moves the frames on each call, and Stop
 * clears the ticks, whether called from outside or by Advance when the time is up.
 */
#include "crafts/mirv_stonemaker.h"

#include <algorithm>

#include "media/pixelview.h"

namespace stonemaker {

namespace {

struct StoneRange {
    uint16_t first, last;
};

constexpr StoneRange FirstCrystals{36031, 36040};
constexpr StoneRange SecondCrystals{36051, 36060};
constexpr StoneRange ExtraIngredients[] = {
    {44015, 44022}, {44025, 44041}, {44068, 44068}, {44070, 44070}, {44157, 44161}, {44168, 44168},
    {44170, 44170}, {59201, 59230}, {59234, 59264}, {59267, 59297}, {59401, 59430}, {59434, 59463},
    {59467, 59496}};

bool StoneIn(StoneRange r, uint16_t item) { return item >= r.first && item <= r.last; }

}  // namespace

bool CellAccepts(int32_t cell, uint16_t item) {
    switch (cell) {
    case 1: return StoneIn(FirstCrystals, item);
    case 2: return StoneIn(SecondCrystals, item);
    case 3:
        return StoneIn(FirstCrystals, item) || StoneIn(SecondCrystals, item) ||
               std::any_of(std::begin(ExtraIngredients), std::end(ExtraIngredients),
                           [item](StoneRange r) { return StoneIn(r, item); });
    default: return false;
    }
}

void DrawStripFrame(const platform::PixelView& target, int32_t x, int32_t y, const platform::PixelView& strip,
                    int32_t frameWidth, int32_t frameHeight, int32_t frame) {
    if (strip.Empty() || target.Empty() || frame < 0 || frameWidth <= 0 || frameHeight <= 0) return;
    // Widened to 64 bits because a large frame number times the height can pass the 32-bit range;
    // the bounds test below then still rejects it, and the casts after it fit.
    const int64_t top = int64_t(frame) * frameHeight;
    // A frame the strip does not hold whole is not drawn at all (never a piece of the next picture).
    if (top + frameHeight > strip.height || frameWidth > strip.width) return;
    const PicRect source{0, static_cast<int32_t>(top), frameWidth, static_cast<int32_t>(top) + frameHeight};
    DrawView(target, x, y, strip, source, true);
}

}  // namespace stonemaker

void StoneRefining::Start(uint32_t now) {
    running = true;
    startTick = stepTick = now;
}

void StoneRefining::Stop() {
    running = false;
    startTick = stepTick = 0;
}

StoneRefining::Step StoneRefining::Advance(uint32_t now) {
    if (!running) return Step::Idle;
    // Unsigned subtraction stays right when the tick wraps past zero. The end is tested before the
    // step, so the finishing call moves no frame.
    if (now - startTick >= RunMs) {
        Stop();
        return Step::Finished;
    }
    if (now - stepTick > StepMs) {
        // Counts from now, not from the due time, so a late call moves one frame and does not
        // catch up: 200 ms after the last step is still one step.
        stepTick = now;
        fireFrame = static_cast<uint8_t>((fireFrame + 1) % stonemaker::FireFrames);
        smokeFrame = static_cast<uint8_t>((smokeFrame + 1) % stonemaker::SmokeFrames);
    }
    return Step::Animating;
}
