// The wedding show's phases.
#include "world/shows/wedding_show.h"

#include <algorithm>

#include "base/global.h"
#include "media/zor_db_cachepic.h"

namespace {

// Step per frame of each rising pair: B moves right and A left by x, both climb by y. The first
// pair goes steeply up, the fifth almost sideways.
constexpr std::array<ShowPoint, 5> RisingSteps = {{{2, 10}, {4, 8}, {6, 6}, {8, 4}, {10, 2}}};
constexpr std::array<ShowPoint, 3> FlyingSteps = {{{7, 11}, {4, 9}, {1, 7}}};
// Where the flying pairs are drawn again below themselves once pair 3 is above the top (and again past
// -500), so that the sky stays full: offsets of B and A per pair.
struct Echo {
    int32_t bx, ax, dy;
};
// Each dy is 72 frames of that pair's climb: 11 * 72 = 792, 9 * 72 = 648, 7 * 72 = 504. The
// sideways offsets are close to 72 steps as well, so an echo looks like the pair 72 frames
// earlier.
constexpr std::array<Echo, 3> FirstEchoes = {{{-500, 506, 792}, {-286, 290, 648}, {-70, 84, 504}}};

struct Drawer {
    Tzor_CachePicDB* pictures;
    platform::Surface* back;
    int32_t picA, picB;
    PicRect rect;
    void A(int32_t x, int32_t y) const { Put(picA, x, y); }
    void B(int32_t x, int32_t y) const { Put(picB, x, y); }
    void Put(int32_t pic, int32_t x, int32_t y) const {
        if (pictures && back && pic >= 0) pictures->DrawPicRect(pic, *back, x, y, rect, true);
    }
};

}  // namespace

void WeddingBanner::Reset() {
    couple = {{w_ - 50, 100}, {0, 100}};
    for (ShowPair& p : rising) p = {{w_ - 50, h_}, {0, h_}};
    for (ShowPair& p : flying) p = {{w_ / 2 - 18, h_ - 100}, {w_ / 2 - 18, h_ - 100}};
}

void WeddingBanner::Animate(uint32_t now) {
    // Repeated calls with the same `now` change nothing, so the phases drawn within one Frame
    // share the same picture frame.
    if (now - animMark < 100) return;
    animMark = now;
    animRect = {animFrame * FrameSize, 0, animFrame * FrameSize + FrameSize, FrameSize};
    animFrame = (animFrame + 1) % 5;
}

// Movement goes by calls, not by time. A phase flag set here lets the next phase begin in the same
// call, and earlier phases keep moving.
void WeddingBanner::Frame(platform::Surface* back, uint32_t now, const std::function<void()>& launchText) {
    auto* pictures = find<Tzor_CachePicDB>();
    // The Drawer copies animRect, so it has to be made after Animate.
    const auto d = [&] {
        return Drawer{pictures, back, pictures ? pictures->FindPic("wbbd001") : -1,
                      pictures ? pictures->FindPic("wbbd002") : -1, animRect};
    };

    Animate(now);
    {
        const Drawer draw = d();
        for (const ShowPair& p : rising) {
            draw.B(p.b.x, p.b.y);
            draw.A(p.a.x, p.a.y);
        }
    }
    for (size_t i = 0; i < rising.size(); ++i) {
        ShowPair& p = rising[i];
        p.b.x += RisingSteps[i].x;
        p.b.y -= RisingSteps[i].y;
        p.a.x -= RisingSteps[i].x;
        p.a.y -= RisingSteps[i].y;
    }
    // At width 800 the fifth pair's B passes the edge on frame 81 (810).
    if (rising[4].b.x > w_ || rising[4].b.y < 0) phase1Done = 1;

    if (phase1Done == 1) {
        Animate(now);
        const Drawer draw = d();
        ShowPoint& a = couple.a;
        ShowPoint& b = couple.b;
        draw.B(b.x, b.y);
        draw.A(a.x, a.y);
        if (b.x > 60) draw.B(b.x - 60, b.y);
        if (a.x < w_ - 60) draw.A(a.x + 60, a.y);
        if (b.x > 120) draw.B(b.x - 120, b.y);
        if (a.x < w_ - 120) draw.A(a.x + 120, a.y);
        const int32_t c = w_ / 2;
        // B dips towards the centre and climbs after it, while A, coming from the right, does the
        // reverse, so they pass at different heights.
        if (c - 150 < b.x && b.x < c) b.y += 2;
        else if (c < b.x && b.x < c + 150) b.y -= 2;
        b.x += 7;
        if (c - 150 < a.x && a.x < c) a.y += 2;
        else if (c < a.x && a.x < c + 150) a.y -= 2;
        a.x -= 7;
        // b.x runs in multiples of 7 from 0, so only 126 falls inside the window and the call
        // happens once per run.
        if (b.x > 120 && b.x < 127 && launchText) launchText();
        if (b.x > 600) phase2Done = 1;
    }

    if (phase2Done == 1) {
        Animate(now);
        const Drawer draw = d();
        for (const ShowPair& p : flying) {
            draw.B(p.b.x, p.b.y);
            draw.A(p.a.x, p.a.y);
        }
        // At height 600 pair 3 reaches -4 after 72 steps; its first echo then appears at -4 + 504
        // = 500, the starting height.
        const int32_t top = flying[2].b.y;
        for (int32_t echo = 1; echo <= 2; ++echo) {
            if (echo == 1 ? top >= 0 : top >= -500) break;
            for (size_t i = 0; i < flying.size(); ++i) {
                const ShowPair& p = flying[i];
                const Echo& e = FirstEchoes[i];
                draw.B(p.b.x + e.bx * echo, p.b.y + e.dy * echo);
                draw.A(p.a.x + e.ax * echo, p.a.y + e.dy * echo);
            }
        }
        for (size_t i = 0; i < flying.size(); ++i) {
            ShowPair& p = flying[i];
            p.b.x += FlyingSteps[i].x;
            p.b.y -= FlyingSteps[i].y;
            p.a.x -= FlyingSteps[i].x;
            p.a.y -= FlyingSteps[i].y;
        }
    }
}

bool WeddingBanner::Finished() const {
    if (phase2Done != 1) return false;
    // the lowest picture of the last phase is the farthest echo of pair 1: y + 1584 once past -500
    int32_t lowest = -1;
    for (size_t i = 0; i < flying.size(); ++i) {
        // A and B of a pair share their y, so B stands for both. At height 600 the slow pair 3
        // leaves last, after 221 steps.
        const int32_t y = flying[i].b.y;
        const int32_t echoes = flying[2].b.y < -500 ? 2 : flying[2].b.y < 0 ? 1 : 0;
        lowest = std::max(lowest, y + FirstEchoes[i].dy * echoes + FrameSize);
    }
    return lowest < 0;
}
