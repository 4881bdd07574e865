// The blit observer: every form of the blit family reports once, with its target, source rectangle,
// point, mode and value, and still draws; with no observer nothing is reported.
#include <gtest/gtest.h>

#include <functional>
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

TEST(BlitObserver, EachFormReportsOnceAndStillDraws) {
    Tzor_PlainPic dst(8, 8), src(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) src.Row(y)[x] = 0x1234;
    const PicRect part{1, 1, 3, 3}, whole{0, 0, 4, 4};
    struct Case {
        const char* what;
        std::function<void()> draw;
        PicRect rect;
        BlitMode mode;
        bool useKey;
        int32_t value;
    } cases[] = {
        {"plain", [&] { dst.Draw(1, 2, src, true); }, whole, BlitMode::Plain, true, 0},
        {"plain rectangle", [&] { dst.DrawRect(1, 2, src, part, false); }, part, BlitMode::Plain, false, 0},
        {"tinted", [&] { dst.DrawTinted(1, 2, src, 0x0841); }, whole, BlitMode::Tinted, true, 0x0841},
        {"tinted rectangle", [&] { dst.DrawRectTinted(1, 2, src, part, 7); }, part, BlitMode::Tinted, true, 7},
        {"additive", [&] { dst.DrawAdditive(1, 2, src, true); }, whole, BlitMode::Additive, true, 0},
        {"additive rectangle", [&] { dst.DrawRectAdditive(1, 2, src, part, false); }, part, BlitMode::Additive, false, 0},
        {"alpha rectangle", [&] { dst.DrawRectAlpha(1, 2, src, 64, part, true); }, part, BlitMode::Alpha, true, 64},
        {"brightness", [&] { dst.DrawBrightness(1, 2, src, 32, false); }, whole, BlitMode::Brightness, false, 32},
        {"brightness rectangle", [&] { dst.DrawRectBrightness(1, 2, src, 96, part, true); }, part,
         BlitMode::Brightness, true, 96},
        {"stipple", [&] { dst.DrawStipple(1, 2, src); }, whole, BlitMode::Stipple, false, 0},
        {"tinted stipple", [&] { dst.DrawTintedStipple(1, 2, src, 5); }, whole, BlitMode::TintedStipple, false, 5},
        {"hit-tested", [&] { dst.DrawAndHitTest(nullptr, 0, 0, 1, 2, src, true); }, whole, BlitMode::Plain, true, 0},
        {"hit-tested rectangle", [&] { dst.DrawRectAndHitTest(nullptr, 0, 0, 1, 2, src, part, false); }, part,
         BlitMode::Plain, false, 0},
        {"hit-tested stipple", [&] { dst.DrawStippleAndHitTest(nullptr, 0, 0, 1, 2, src); }, whole,
         BlitMode::Stipple, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) dst.Row(y)[x] = 0;
        Recorder rec;
        {
            ObserverScope scope(&rec);
            c.draw();
        }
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
    }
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
