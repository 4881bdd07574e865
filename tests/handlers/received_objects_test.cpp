// The received objects: the refresh rule (room for 20, once a minute, the first at once), the claim
// request, the claim answer taking every entry of its key, and the window's first show.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "base/frametick.h"
#include "trade/quen_backhandle.h"
#include "trade/windows/bank_forms.h"
#include "trade/windows/received_objects_form.h"
#include "service_bench.h"

namespace svcbench {
namespace {

// Back() finds the handle through the global lookup, while the member back keeps it alive, so
// SetUp must make it before a test calls Hold() or Back().
struct ReceivedObjects : ServiceBench {
    std::unique_ptr<Made<TQuen_BackHandle>> back;
    uint32_t savedTick = 0;
    void SetUp() override {
        ServiceBench::SetUp();
        savedTick = FrameTick;
        // FrameTick is global: a fixed start makes the minute sums repeatable, and TearDown puts
        // the saved value back for other tests.
        FrameTick = 500'000;
        back = std::make_unique<Made<TQuen_BackHandle>>();
        // Empties the send queue, so each test compares only the messages it caused itself.
        TakeSent();
    }
    void TearDown() override {
        // The window is made by Show() and has no owner in the fixture. It leaves the menu handler
        // before it is deleted, or the handler would keep a dangling pointer.
        if (auto* form = find<TQuen_BackFormReciveObj>()) {
            the<Tzor_MenuHandler>().RemoveForm(form);
            delete form;
        }
        back.reset();
        FrameTick = savedTick;
        ServiceBench::TearDown();
    }
    TQuen_BackHandle& Back() { return the<TQuen_BackHandle>(); }
    void Hold(size_t n) {
        Back().records = {};
        for (size_t i = 0; i < n; ++i) Back().records[i] = {uint32_t(100 + i), 0, 45001, 2};
        Back().kept = n;
    }
};

TEST_F(ReceivedObjects, RefreshNeedsRoomForTwentyAndAMinute) {
    // The limit is 50 entries: 31 + 20 is refused, 30 + 20 just fits. The refusal does not start
    // the minute, as SecondsLeft() is still 0 afterwards.
    Hold(31);
    EXPECT_EQ(Back().RefreshList(), TQuen_BackHandle::RefreshResult::Full);
    EXPECT_EQ(NoticesText(), "背包已有物品,暂时无法刷新|");
    EXPECT_TRUE(TakeSent().empty());

    Hold(30);
    EXPECT_EQ(Back().SecondsLeft(), 0);
    EXPECT_EQ(Back().RefreshList(), TQuen_BackHandle::RefreshResult::Sent);
    EXPECT_EQ(TakeSent(), std::vector<std::string>{bytes::Of({0xC1, 1, 3, 20})});
    // One millisecond remains and SecondsLeft() rounds it up to 1, so 0 is reported only when a
    // refresh is really allowed.
    FrameTick += 59'999;
    EXPECT_EQ(Back().SecondsLeft(), 1);
    notes->texts.clear();
    EXPECT_EQ(Back().RefreshList(), TQuen_BackHandle::RefreshResult::TooSoon);
    EXPECT_EQ(NoticesText(), "还未到刷新时间|");
    FrameTick += 1;
    EXPECT_EQ(Back().RefreshList(), TQuen_BackHandle::RefreshResult::Sent);
    EXPECT_EQ(TakeSent().size(), 1u);
}

TEST_F(ReceivedObjects, ClaimsNameTheKeyAndIndexAndTheAnswerTakesEveryEntryOfTheKey) {
    Hold(3);
    Back().records[2].objectId = 100;  // a second entry of key 100
    // Index 1 holds key 101, sent low byte first. Index 3 equals kept, so it is refused and queues
    // nothing.
    EXPECT_TRUE(Back().SendClaim(1));
    EXPECT_FALSE(Back().SendClaim(3));
    EXPECT_EQ(TakeSent(), std::vector<std::string>{bytes::Of({0xC1, 1, 2, 101, 0, 0, 0, 2})});

    std::string answer;
    bytes::PutU32(answer, 100);
    answer += char(0);
    bytes::Cursor in(answer);
    const auto taken = Back().ReadTaken(in);
    ASSERT_TRUE(taken.has_value());
    // The keys were 100, 101, 100. Both entries of 100 go, 101 moves down to slot 0 and the freed
    // slot is zeroed.
    EXPECT_EQ(Back().kept, 1u);
    EXPECT_EQ(Back().records[0].objectId, 101u);
    EXPECT_EQ(Back().records[1].objectId, 0u);
}

TEST_F(ReceivedObjects, TheFirstShowRefreshesAndLaterShowsOnlyRefill) {
    Hold(2);
    receivedobjects::Show();
    // The last byte is the free room: 50 - 2 = 48, as 50 - 30 gave 20 above.
    EXPECT_EQ(TakeSent(), std::vector<std::string>{bytes::Of({0xC1, 1, 3, 48})});
    auto& form = the<TQuen_BackFormReciveObj>();
    EXPECT_TRUE(form.visible);
    ASSERT_EQ(form.list->LineCount(), 2);
    EXPECT_EQ(GbkToUtf8(form.list->lines[0]), "i45001          X 2");
    form.Close();
    // Close() leaves the window alive, so the reference still holds and shows the refilled list.
    Hold(0);
    receivedobjects::Show();
    EXPECT_TRUE(TakeSent().empty());
    ASSERT_EQ(form.list->LineCount(), 1);
    EXPECT_EQ(GbkToUtf8(form.list->lines[0]), "您没有任何物品");
}

}  // namespace
}  // namespace svcbench
