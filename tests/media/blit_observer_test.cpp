// The blit observer: every form of the blit family reports once, with its target, source rectangle,
// point, mode and value, and still draws; with no observer nothing is reported.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "media/zor_graph.h"

namespace {

struct Seen {
    const Tzor_PlainPic* target;
    const Tzor_MemSur* source;
    PicRect rect;
    int32_t x, y;
    BlitMode mode;
    bool useKey;
    int32_t value;
};

struct Recorder final : BlitObserver {
    std::vector<Seen> seen;
    void OnBlit(const Tzor_PlainPic& target, const BlitEvent& b) override {
        seen.push_back({&target, &b.source, b.rect, b.x, b.y, b.mode, b.useKey, b.value});
    }
};

struct ObserverScope {
    explicit ObserverScope(BlitObserver* o) { Tzor_PlainPic::Observer = o; }
    ~ObserverScope() { Tzor_PlainPic::Observer = nullptr; }
};

struct Case {
    const char* what;
    std::function<void()> draw;
    PicRect rect;
    BlitMode mode;
    bool useKey;
    int32_t value;
};

// Every form of the blit family, drawing src at (1, 2) into dst; the hit-tested ones aim at (1, 2).
std::vector<Case> Forms(Tzor_PlainPic& dst, Tzor_PlainPic& src) {
    const PicRect part{1, 1, 3, 3}, whole{0, 0, 4, 4};
    static int owner = 0;
    void* const o = &owner;
    return {
        {"plain", [&] { dst.Draw(1, 2, src, true); }, whole, BlitMode::Plain, true, 0},
        {"plain rectangle", [&, part] { dst.DrawRect(1, 2, src, part, false); }, part, BlitMode::Plain, false, 0},
        {"tinted", [&] { dst.DrawTinted(1, 2, src, 0x0841); }, whole, BlitMode::Tinted, true, 0x0841},
        {"tinted rectangle", [&, part] { dst.DrawRectTinted(1, 2, src, part, 7); }, part, BlitMode::Tinted, true, 7},
        {"additive", [&] { dst.DrawAdditive(1, 2, src, true); }, whole, BlitMode::Additive, true, 0},
        {"additive rectangle", [&, part] { dst.DrawRectAdditive(1, 2, src, part, false); }, part, BlitMode::Additive,
         false, 0},
        {"alpha rectangle", [&, part] { dst.DrawRectAlpha(1, 2, src, 64, part, true); }, part, BlitMode::Alpha, true, 64},
        {"brightness", [&] { dst.DrawBrightness(1, 2, src, 32, false); }, whole, BlitMode::Brightness, false, 32},
        {"brightness rectangle", [&, part] { dst.DrawRectBrightness(1, 2, src, 96, part, true); }, part,
         BlitMode::Brightness, true, 96},
        {"stipple", [&] { dst.DrawStipple(1, 2, src); }, whole, BlitMode::Stipple, false, 0},
        {"tinted stipple", [&] { dst.DrawTintedStipple(1, 2, src, 5); }, whole, BlitMode::TintedStipple, false, 5},
        {"hit-tested", [&, o] { dst.DrawAndHitTest(o, 1, 2, 1, 2, src, true); }, whole, BlitMode::Plain, true, 0},
        {"hit-tested rectangle", [&, o, part] { dst.DrawRectAndHitTest(o, 1, 2, 1, 2, src, part, false); }, part,
         BlitMode::Plain, false, 0},
        {"hit-tested stipple", [&, o] { dst.DrawStippleAndHitTest(o, 1, 2, 1, 2, src); }, whole, BlitMode::Stipple,
         false, 0},
    };
}

// Each form drawn from a 4 x 4 picture onto a black 8 x 8 target with a fresh Observer set, then checked.
template <class Observer, class Check> void EachForm(Check check) {
    Tzor_PlainPic dst(8, 8), src(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) src.Row(y)[x] = 0x1234;
    for (const Case& c : Forms(dst, src)) {
        SCOPED_TRACE(c.what);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) dst.Row(y)[x] = 0;
        ObjectUnderPointer = nullptr;
        Observer observer;
        {
            ObserverScope scope(&observer);
            c.draw();
        }
        check(c, observer, dst, src);
    }
    ObjectUnderPointer = nullptr;
}

TEST(BlitObserver, EachFormReportsOnceAndStillDraws) {
    EachForm<Recorder>([](const Case& c, const Recorder& rec, const Tzor_PlainPic& dst, const Tzor_PlainPic& src) {
        ASSERT_EQ(rec.seen.size(), 1u);
        const Seen& s = rec.seen[0];
        EXPECT_EQ(s.target, &dst);
        EXPECT_EQ(s.source, &src);
        EXPECT_EQ(s.rect, c.rect);
        EXPECT_EQ(s.x, 1);
        EXPECT_EQ(s.y, 2);
        EXPECT_EQ(s.mode, c.mode);
        EXPECT_EQ(s.useKey, c.useKey);
        EXPECT_EQ(s.value, c.value);
        // The blit ran: the landing point of the first source pixel drawn is no longer black.
        EXPECT_NE(dst.Row(2)[2] | dst.Row(3)[2] | dst.Row(2)[1] | dst.Row(3)[3], 0);
    });
}

// An observer that draws the blits itself (another renderer of the same frame): the picture's own copy
// is left out, and the hit-tested forms still find what lies under the pointer.
struct Painter final : BlitObserver {
    int drawn = 0;
    void OnBlit(const Tzor_PlainPic&, const BlitEvent&) override {}
    bool DrawsBlit(const Tzor_PlainPic&, const BlitEvent&) override { return ++drawn, true; }
};

TEST(BlitObserver, AnObserverThatDrawsABlitLeavesTheTargetToItAndTheHitTestStillRuns) {
    // The hit-tested stipple finds only pixels it writes (even x + y): the pointer's (1, 2) is odd, so it
    // aims at nothing either way.
    EachForm<Painter>([](const Case& c, const Painter& painter, const Tzor_PlainPic& dst, const Tzor_PlainPic&) {
        EXPECT_EQ(painter.drawn, 1);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) ASSERT_EQ(dst.Row(y)[x], 0) << x << "," << y;
        const bool hitTested = std::string(c.what).rfind("hit-tested", 0) == 0;
        EXPECT_EQ(ObjectUnderPointer != nullptr, hitTested && c.mode == BlitMode::Plain);
    });
}

TEST(BlitObserver, NothingIsReportedWithoutAnObserverOrForAnUnloadedTarget) {
    Tzor_PlainPic dst(8, 8), src(4, 4), unloaded;
    Recorder rec;
    dst.Draw(0, 0, src, false);  // no observer set
    {
        ObserverScope scope(&rec);
        EXPECT_THROW(unloaded.Draw(0, 0, src, false), std::exception);
    }
    dst.DrawAdditive(0, 0, src, false);
    EXPECT_TRUE(rec.seen.empty());
}

}  // namespace
