// The zodiac choice and draw band, and the 0-31 lottery window.
#include <gtest/gtest.h>

#include "base/frametick.h"
#include "features/tablegames/bolk_scroll.h"
#include "events/windows/lottery32.h"
#include "events/windows/zodiac_draw.h"
#include "lottery_messages_bench.h"
#include "player/zor_items.h"
#include "support/table_writer.h"
#include "ui/form_instance.h"
#include "ui/zor_edit.h"

namespace zodiac_test {

using lotterytest::B;
using Lines = std::vector<std::string>;

// Bench for both windows with a hand-driven clock. The one item record gives the prize its name,
// "Lantern", in the win notice.
struct ZodiacTest : lotterytest::LotteryBench {
    Made<Tzor_ItemTable> items;
    bool animation = true;
    void SetUp() override {
        LotteryBench::SetUp();
        // The band uses a time of 0 for "not running", so the clock starts well above it.
        FrameTick = 20'000;
        items->SetRecord(1, fixtures::ItemRecordBytes(fixtures::MakeItem(37915, "Lantern", 20)));
        items->BuildIndex();
        // The hook captures this fixture, so TearDown clears it before the fixture is gone.
        // Reading the member at each call lets a test switch the animation off after SetUp.
        TheZodiacHooks().animationOn = [this] { return animation; };
    }
    void TearDown() override {
        TheZodiacHooks().animationOn = nullptr;
        LotteryBench::TearDown();
    }
    // Frames of 20 ms for that long.
    void Pass(TBolk_BallForm& band, uint32_t ms) {
        // Time moves in whole frames and rounds up: 2'980 ms is 149 frames, while 10 ms would
        // still be one. The clock advances before the update, so the band sees the new time.
        for (uint32_t t = 0; t < ms; t += 20) {
            FrameTick += 20;
            (**manager).ProcessQueues();
            band.Update(**manager);
        }
    }
};

TEST_F(ZodiacTest, WithTheAnimationOffTheResultIsANoticeAfterThreeSeconds) {
    animation = false;
    (*men)->OwnCharacter()->EventBits = 1;
    TBolk_BallForm& band = FormInstance<TBolk_BallForm>();
    band.StartDraw(9);
    // Stops one frame short of three seconds; the 40 ms that follow carry the clock to 3'020 and
    // bring the notice.
    Pass(band, 2'980);
    EXPECT_TRUE(notes.texts.empty());
    EXPECT_TRUE(band.visible);
    Pass(band, 40);
    EXPECT_EQ(notes.texts, (Lines{"元宵生肖猜猜乐:【封『猴』晋爵】！", "恭喜获得Lantern"}));
    EXPECT_EQ((*men)->OwnCharacter()->EventBits & 1, 0) << "the win is announced once";
    // The hide may be queued by the last update, after that frame's queues have run, so the queues
    // are run once more before looking.
    Pass(band, 3'020);
    (**manager).ProcessQueues();
    EXPECT_FALSE(band.visible);
    EXPECT_NE(find<TBolk_BallForm>(), nullptr) << "the band stays for the next draw";
    EXPECT_EQ(notes.texts.size(), 2u);
}

TEST_F(ZodiacTest, ANewDrawRestartsTheLuckyBallAndZodiacsOutsideTwelveAreRefused) {
    TBolk_BallForm& band = FormInstance<TBolk_BallForm>();
    band.StartDraw(3);
    Pass(band, 3'100);
    // After the run the start time is back to 0 and the reveal time is set. A new draw must
    // reverse both and drop the old result picture, or the old reveal would go on.
    EXPECT_EQ(band.startTime, 0u);
    EXPECT_NE(band.revealTime, 0u);
    band.StartDraw(12);
    EXPECT_EQ(band.zodiac, 12);
    EXPECT_EQ(band.revealTime, 0u);
    EXPECT_NE(band.startTime, 0u);
    EXPECT_EQ(band.resultPicture, -1);
    // The values on either side of 1 to 12 and the largest byte. Each refused draw leaves the band
    // on zodiac 12.
    for (uint8_t bad : {0, 13, 255}) {
        band.StartDraw(bad);
        EXPECT_EQ(band.zodiac, 12) << int(bad);
    }
    EXPECT_TRUE(notes.texts.empty()) << "with the animation on the result is shown, not noticed";
}

TEST_F(ZodiacTest, TheChoiceSendsTheChosenRowAndClosesAQuarterSecondLater) {
    TBolk_SelBallForm& w = FormInstance<TBolk_SelBallForm>();
    w.ShowWindow();
    // Row 12 under the pointer after scrolling to the end: the rows shown are 5..12.
    w.scroll->SetPosition(4);
    (**manager).pointerX = w.left + 100;
    (**manager).pointerY = w.top + 85 + 30 * 7 + 5;
    // The update works out the row under the pointer, so it must run before the press. Rows are 30
    // high from top + 85: the pointer is in shown row 7, and with 4 scrolled off that is index 11,
    // sent as zodiac 12.
    w.Update(**manager);
    EXPECT_EQ(w.hoveredRow, 11);
    w.MouseDown(0, (**manager).pointerX, (**manager).pointerY);
    w.OkClick();
    EXPECT_EQ(Sent(), Lines{B({0x31, 0xC0, 0x01, 12})});
    // At exactly 250 ms the window still stands; one more millisecond closes it.
    FrameTick += 250;
    w.Update(**manager);
    EXPECT_NE(find<TBolk_SelBallForm>(), nullptr);
    FrameTick += 1;
    w.Update(**manager);
    EXPECT_EQ(find<TBolk_SelBallForm>(), nullptr);
    // OK without a choice sends zodiac 0 for the server to refuse.
    FormInstance<TBolk_SelBallForm>().OkClick();
    EXPECT_EQ(Sent(), Lines{B({0x31, 0xC0, 0x01, 0})});
}

// ---- the 0-31 lottery ----

TEST_F(ZodiacTest, ThreeNumbersFromZeroToThirtyOneAndThreeHundredMoney) {
    struct Case {
        uint32_t money;
        const char *a, *b, *c;
        Lines notices;
        Lines sent;
    };
    // 300 is just enough and 299 is not. "00" reads as 0, and a number may repeat. Numbers out of
    // range get a notice, but an empty field or "1a" neither sends nor tells anything.
    const Case cases[] = {
        {300, "0", "31", "00", {}, {B({0x84, 0, 31, 0})}},
        {299, "1", "2", "3", {"钱不够"}, {}},
        {5000, "32", "1", "1", {"请于每个栏位输入 0 - 31 的数字"}, {}},
        {5000, "-1", "1", "1", {"请于每个栏位输入 0 - 31 的数字"}, {}},
        {5000, "", "1", "1", {}, {}},
        {5000, "1a", "1", "1", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + "," + c.b + "," + c.c + " with " + std::to_string(c.money));
        // A refused bet leaves its window open, so every case starts afresh.
        Reset();
        roleRef().StoreAttr(60, c.money);
        TQuen_LotteryHandle& w = TQuen_LotteryHandle::OpenInstance();
        w.fields[0]->SetText(c.a);
        w.fields[1]->SetText(c.b);
        w.fields[2]->SetText(c.c);
        w.OkClick();
        EXPECT_EQ(notes.texts, c.notices);
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(find<TQuen_LotteryHandle>() == nullptr, !c.sent.empty()) << "only a sent bet closes";
    }
    Reset();
    TQuen_LotteryHandle& w = TQuen_LotteryHandle::OpenInstance();
    EXPECT_EQ((**manager).focus, w.fields[0]);
    w.ThirdFieldEnter();
    EXPECT_EQ((**manager).focus, w.fields[0]) << "Enter in the third field returns to the first";
    w.FirstFieldEnter();
    EXPECT_EQ((**manager).focus, w.fields[1]);
    w.CancelClick();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(find<TQuen_LotteryHandle>(), nullptr);
}

}  // namespace zodiac_test
