// The battle's clocks on the monotonic clock: the stepped stopwatch and its wrap, the self-arming
// interval timer, the practice duel's countdown, and the martial-arts picture found by name.
#include <gtest/gtest.h>

#include "base/gbk.h"
#include "battle/kesh_time.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "platform/clock.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"

namespace {

TEST(BattleTimers, TheStopwatchCountsWrapsAtThreeThousandAndIgnoresTheWallClock) {
    platform::ManualClock clock;
    TGTime watch;
    clock.Advance(1234);
    // The wall clock jumping back a day moves nothing.
    clock.SetLocal({2026, 3, 1, 9, 5, 3, 7, 0});
    EXPECT_EQ(watch.Elapsed(), 1234u);
    for (int i = 0; i < 2999; ++i) watch.Advance();
    EXPECT_EQ(watch.counter, 2999);
    EXPECT_EQ(watch.Elapsed(), 0u);  // each advance starts the watch again
    watch.Advance();
    EXPECT_EQ(watch.counter, 0);
    // A larger step never walks past the wrap into an overflow.
    watch.step = 7;
    watch.counter = 2996;
    watch.Advance();
    EXPECT_EQ(watch.counter, 3);
    watch.step = INT32_MAX;
    watch.counter = 2999;
    watch.Advance();
    EXPECT_GE(watch.counter, 0);
    EXPECT_LT(watch.counter, TGTime::CounterWrap);
    watch.Restart();
    EXPECT_EQ(watch.step, 1);
    EXPECT_EQ(watch.counter, 0);
    // Beyond 2^32 ms the elapsed time holds at its largest instead of wrapping to a small value.
    clock.Advance(int64_t{1} << 33);
    EXPECT_EQ(watch.Elapsed(), UINT32_MAX);
}

TEST(BattleTimers, TheIntervalTimerFiresOnceAndTakesANewMarkWhenStartedAgain) {
    platform::ManualClock clock;
    kesh::KTime timer;
    clock.Advance(100);
    timer.Start();
    EXPECT_FALSE(timer.HasElapsed(500));
    clock.Advance(300);
    timer.Start();  // still marked: no new mark
    clock.Advance(199);
    EXPECT_FALSE(timer.HasElapsed(500));
    clock.Advance(1);
    EXPECT_TRUE(timer.HasElapsed(500));
    EXPECT_TRUE(timer.Idle());
    timer.Start();
    EXPECT_FALSE(timer.HasElapsed(500));
    EXPECT_EQ(timer.Elapsed(), 600);
}

TEST(BattleTimers, TheDuelCountdownShowsForOneSecondWithItsText) {
    platform::ManualClock clock;
    TJumpTimeText text;
    std::string shown = "unchanged";
    text.GetText(shown);
    EXPECT_EQ(shown, "unchanged");
    EXPECT_FALSE(text.IsShowing());

    text.Start(1, 90);
    text.GetText(shown);
    EXPECT_EQ(shown, "模拟比武再过 1分30秒 即将结束"_gbk);
    text.Start(1, 30);
    text.GetText(shown);
    EXPECT_EQ(shown, "模拟比武再过 30秒 即将结束"_gbk);
    clock.Advance(1000);
    EXPECT_TRUE(text.IsShowing());
    clock.Advance(1);
    EXPECT_FALSE(text.IsShowing());
    EXPECT_FALSE(text.active);
    EXPECT_EQ(text.kind, 0);

    for (auto [kind, seconds] : {std::pair<uint8_t, int32_t>{0, 30}, {1, 0}, {1, -5}}) {
        text.Start(kind, seconds);
        EXPECT_FALSE(text.IsShowing()) << int(kind) << " " << seconds;
    }
}

// A 2 x 1 paletted picture whose first pixel has the colour given.
std::string Picture(uint16_t colour) {
    const uint16_t palette[] = {colour, 0};
    const uint8_t indices[] = {0, 1};
    return fixtures::RlePictureEntry(2, 1, 0, 0, palette, indices);
}

TEST(BattleTimers, APictureIsTakenFromTheFirstArchiveOfTheSearchOrderThatHasIt) {
    // Index k stands for KongFu<k+1>: the search runs KongFu2, 7, 6, 5, 4, 3, then KongFu.
    std::vector<std::unique_ptr<Tzor_MrgFile>> files;
    for (int k = 0; k < 9; ++k) files.push_back(Tzor_MrgFile::FromBytes(fixtures::BuildMrg({})));
    files[0] = Tzor_MrgFile::FromBytes(fixtures::BuildMrg({{"hit", Picture(0x1111)}, {"only", Picture(0x2222)}}));
    files[1] = Tzor_MrgFile::FromBytes(fixtures::BuildMrg({{"hit", Picture(0x3333)}}));
    std::vector<Tzor_MrgFile*> byNumber;
    for (auto& f : files) byNumber.push_back(f.get());
    const std::vector<Tzor_MrgFile*> order = TKImage::SearchOrder(byNumber);
    ASSERT_EQ(order.size(), 7u);
    EXPECT_EQ(order.front(), files[1].get());
    EXPECT_EQ(order.back(), files[0].get());
    EXPECT_EQ(order[1], files[6].get());
    const auto firstPixel = [](const TKImage& image) {
        return image.picture ? static_cast<const uint16_t*>(image.picture->Pixels)[0] : 0;
    };
    EXPECT_EQ(firstPixel(TKImage("hit", order)), 0x3333);  // KongFu2 before KongFu
    EXPECT_EQ(firstPixel(TKImage("ONLY", order)), 0x2222);
    // Archives that are not open are skipped; a name no archive holds leaves no picture.
    std::vector<Tzor_MrgFile*> partial(byNumber.begin(), byNumber.begin() + 2);
    EXPECT_EQ(TKImage::SearchOrder(partial)[1], nullptr);
    EXPECT_EQ(TKImage("absent", order).picture, nullptr);
}

}  // namespace
