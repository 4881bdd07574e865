#pragma once
// The wedding show over the map: five pairs of hearts rise from the lower corners, the couple's two
// pictures meet in the middle (setting off the wedding wish in sparks on the way), then three pairs fly
// off the top. Screen points on the back surface; the pictures animate at one frame per 100 ms.
#include <array>
#include <cstdint>
#include <functional>

#include "media/mmxutil.h"

namespace platform {
class Surface;
}

struct ShowPoint {
    int32_t x = 0, y = 0;
};
struct ShowPair {
    ShowPoint a, b;
};

class WeddingBanner {
public:
    static constexpr int32_t FrameSize = 36;

    explicit WeddingBanner(int32_t width = 800, int32_t height = 600) : w_(width), h_(height) { Reset(); }

    // Every picture back at its start point.
    void Reset();
    // Draws and moves the show for one frame; `launchText` is called when the couple passes the point
    // of the wedding wish. Nothing is drawn without the picture cache, but the show still moves.
    void Frame(platform::Surface* back, uint32_t now, const std::function<void()>& launchText);
    // Every picture has left the top of the screen in the last phase: the show is over.
    bool Finished() const;

    uint8_t phase1Done = 0, phase2Done = 0;
    ShowPair couple;
    std::array<ShowPair, 5> rising;
    std::array<ShowPair, 3> flying;
    int32_t animFrame = 0;
    PicRect animRect{0, 0, FrameSize, FrameSize};
    uint32_t animMark = 0;

private:
    void Animate(uint32_t now);
    int32_t w_, h_;
};
