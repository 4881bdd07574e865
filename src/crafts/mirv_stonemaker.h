#pragma once
// Crystal refining: which crystal goes into which of the three cells, and the five seconds of fire and
// smoke between the refine button and the request that names the three items. The window that holds
// the cells and draws the frames is featurewin/mirv_stoneform.h; this is its state and its drawing.
#include <cstdint>

#include "platform/surface.h"

namespace stonemaker {

// Cell 1 takes the crystals 36031..36040, cell 2 the crystals 36051..36060, cell 3 either of them or one of
// the extra ingredients; cells are numbered 1..3, any other number accepts nothing.
bool CellAccepts(int32_t cell, uint16_t item);

// The fire strip holds ten 120 x 92 frames stacked downwards, the smoke strip fourteen 320 x 240 frames.
inline constexpr int32_t FireFrames = 10, FireWidth = 120, FireHeight = 92;
inline constexpr int32_t SmokeFrames = 14, SmokeWidth = 320, SmokeHeight = 240;
// Where the frames stand within the window.
inline constexpr int32_t FireX = 320, FireY = 210, SmokeX = 240, SmokeY = -30;

// Frame `frame` of a strip whose frames are `frameWidth` x `frameHeight` and stacked downwards, with its
// top left at (x, y) on the target, leaving out pixels of colour 0. Whatever falls outside the target,
// or outside the strip (a short or missing strip, a frame number past its end), is not drawn.
void DrawStripFrame(const platform::PixelView& target, int32_t x, int32_t y, const platform::PixelView& strip,
                    int32_t frameWidth, int32_t frameHeight, int32_t frame);

}  // namespace stonemaker

// The animation between the refine button and the request. All times are the frame tick in ms.
class StoneRefining {
public:
    static constexpr uint32_t RunMs = 5001;  // the request goes out in the first frame at least this late
    static constexpr uint32_t StepMs = 60;   // a new frame once more than this has passed

    enum class Step { Idle, Animating, Finished };

    bool Running() const { return running; }
    // Both times take `now`; the frames carry on from where they stood.
    void Start(uint32_t now);
    // Ends the run without its request (the window closed).
    void Stop();
    // One frame: Finished once (the run ends and the caller sends), Animating with the frames advanced
    // when their step is due, Idle when nothing runs.
    Step Advance(uint32_t now);

    bool running = false;
    uint32_t startTick = 0, stepTick = 0;
    uint8_t fireFrame = 0, smokeFrame = 0;
};
