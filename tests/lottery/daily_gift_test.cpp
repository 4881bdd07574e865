// The daily login gift: the day the table offers under a fake date, the rows shown, the claim's checks
// (against an oracle on random bags) and the claim itself from the window.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/gbk.h"
#include "events/windows/daily_gift.h"
#include "net/zor_comm.h"
#include "player/effect_tables.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/table_writer.h"
#include "support/wire_fake_socket.h"
#include "ui/ui_fixture.h"

namespace {

// Dates are whole day numbers, so Today - 1 is yesterday. The value still fits the 16 bits that
// the role's login date is cast to below.
constexpr int32_t Today = 46083;  // 2 March 2026, the bench clock's date

// The low byte holds the day and bit 0x100 says its gift was taken: day 7 taken is 0x107. A day
// above 255 would spill into the flag.
uint16_t Word(int d, bool taken) { return static_cast<uint16_t>(d | (taken ? 0x100 : 0)); }

// Builds a table with a gift on each day from 1 to last, one item in the first slot and the other
// two empty. It goes through file bytes, so the table's own reader is used too.
TDayLoginItemTBManager GiftDays(int32_t last, uint16_t item = 30001, uint16_t count = 1) {
    std::vector<fixtures::DayLoginSpec> days;
    for (int32_t d = 1; d <= last; ++d) days.push_back({d, {item, 0, 0}, {count, 0, 0}});
    TDayLoginItemTBManager t;
    t.ReadRecords(fixtures::DayLoginFileBytes(days));
    return t;
}

TEST(DailyGiftDays, TheDayOfferedUnderAFakeDate) {
    struct Case {
        const char* what;
        uint16_t word;
        int32_t loginDate;
        int32_t last;
        DailyGiftDay shown;
    };
    // A day moves on only if it was taken exactly yesterday; a date of today keeps it, and any
    // other gap restarts at 1. The result is wider than the stored byte: 255 becomes 256 if the
    // table reaches that far, otherwise 1.
    const std::vector<Case> cases = {
        {"yesterday, taken: the next day", Word(7, true), Today - 1, 30, {8, false}},
        {"yesterday, not taken: the streak broke", Word(7, false), Today - 1, 30, {1, false}},
        {"two days ago", Word(7, true), Today - 2, 30, {1, false}},
        {"a date in the future", Word(7, true), Today + 1, 30, {1, false}},
        {"today, taken", Word(7, true), Today, 30, {7, true}},
        {"today, not taken", Word(7, false), Today, 30, {7, false}},
        {"past the last gift day", Word(30, true), Today - 1, 30, {1, false}},
        {"beyond the byte", Word(255, true), Today - 1, 300, {256, false}},
        {"255 past a shorter table", Word(255, true), Today - 1, 30, {1, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DailyGiftDay got = ShownGiftDay(c.word, c.loginDate, Today, c.last);
        EXPECT_EQ(got.day, c.shown.day);
        EXPECT_EQ(got.taken, c.shown.taken);
    }
}

TEST(DailyGiftDays, RowsStartAtTheOfferedDayOrSixteenBeforeTheLast) {
    const TDayLoginItemTBManager thirty = GiftDays(30);
    const auto range = [](int32_t a, int32_t b) {
        std::vector<int32_t> v;
        for (int32_t k = a; k <= b; ++k) v.push_back(k);
        return v;
    };
    // Sixteen rows from day 20 would run to 35, past the last day, so the start slides back to 15.
    // From day 3 they end at 18 and fit.
    EXPECT_EQ(DailyGiftRowKeys(20, thirty), range(15, 30));
    EXPECT_EQ(DailyGiftRowKeys(3, thirty), range(3, 18));
    // Keys without a gift take no row.
    EXPECT_EQ(DailyGiftRowKeys(1, GiftDays(7)), range(1, 7));
    // The day is padded to at least two digits, and three digits are kept whole.
    EXPECT_EQ(GbkToUtf8(DailyGiftDayLabel(3)), "第 03 天可得到：");
    EXPECT_EQ(GbkToUtf8(DailyGiftDayLabel(256)), "第 256 天可得到：");
    DayLoginItemRecord r;
    // The middle slot has a count but no item, so it must vanish from the text without leaving a
    // second plus sign.
    r.items = {30001, 0, 30003};
    r.counts = {2, 5, 1};
    EXPECT_EQ(DailyGiftText(r, [](uint16_t i) { return "i" + std::to_string(i); }), "i30001X2+i30003X1");
}

struct GiftBagCase {
    int32_t weight = 10;  // of each gift item
    int64_t carried = 0, maxLoad = 100, items = 0;
};

DailyGiftBag BagOf(const GiftBagCase& c) {
    DailyGiftBag bag;
    bag.known = [](uint16_t item) { return item != 99; };
    // The weight is captured by value because the case passed in may be a temporary, as in
    // BagOf({}), while the bag keeps calling this function later.
    bag.weightOf = [w = c.weight](uint16_t) { return w; };
    bag.carriedWeight = c.carried;
    bag.maxLoad = c.maxLoad;
    bag.carriedItems = c.items;
    return bag;
}

TEST(DailyGiftClaim, RefusalsAtTheEdges) {
    const std::string full = "领取失败，请确认空间负重。";
    const TDayLoginItemTBManager days = GiftDays(30, 30001, 2);  // two pieces of weight 10 a day
    struct Case {
        const char* what;
        uint16_t word;
        int32_t loginDate;
        GiftBagCase bag;
        std::string refusal;
    };
    // Both limits are strict. A day's gift weighs 20: 79 + 20 = 99 is below the load of 100, but
    // 80 + 20 reaches it and is refused. Likewise 297 + 2 = 299 items pass and 298 + 2 = 300 do
    // not.
    const std::vector<Case> cases = {
        {"taken today", Word(3, true), Today, {}, "今日奖励已经领取!"},
        {"fits", Word(3, false), Today, {10, 79, 100, 0}, ""},
        {"weight reaches the load", Word(3, false), Today, {10, 80, 100, 0}, full},
        {"298 items and two", Word(3, false), Today, {10, 0, 100, 297}, ""},
        {"299 items and two", Word(3, false), Today, {10, 0, 100, 298}, full},
        {"no gift for day 0", Word(0, false), Today, {}, full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GbkToUtf8(DailyGiftRefusal(c.word, c.loginDate, Today, days, BagOf(c.bag))), c.refusal);
    }
    // 299 carried and a gift of one piece is refused.
    EXPECT_EQ(GbkToUtf8(DailyGiftRefusal(Word(1, false), Today, Today, GiftDays(3, 30001, 1), BagOf({1, 0, 100, 299}))),
              full);
    // An item the table does not know refuses the claim instead of weighing nothing.
    EXPECT_EQ(GbkToUtf8(DailyGiftRefusal(Word(1, false), Today, Today, GiftDays(3, 99, 1), BagOf({}))), full);

    // After midnight the table shows day 2, which is heavy, but the gift weighed is the stored day 1.
    std::vector<fixtures::DayLoginSpec> spec = {{1, {30001, 0, 0}, {1, 0, 0}}, {2, {30001, 0, 0}, {9, 0, 0}}};
    TDayLoginItemTBManager heavy;
    heavy.ReadRecords(fixtures::DayLoginFileBytes(spec));
    // Day 1 weighs 10 and fits under 50, while day 2 would weigh 90 and be refused, so an empty
    // answer proves which gift was weighed. With a load of 10 the same gift reaches the limit.
    EXPECT_EQ(DailyGiftRefusal(Word(1, true), Today - 1, Today, heavy, BagOf({10, 0, 50, 0})), "");
    EXPECT_EQ(GbkToUtf8(DailyGiftRefusal(Word(1, true), Today - 1, Today, heavy, BagOf({10, 0, 10, 0}))), full);
}

TEST(DailyGiftClaim, AgreesWithAPlainOracleOnRandomBags) {
    // The fixed seed repeats the same bags on each run, so a round number in a failure can be
    // replayed.
    std::mt19937 rng(1234);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 500; ++round) {
        // Small ranges make the edges frequent: item 0 and count 0 are empty slots, and item 3 is
        // the unknown one.
        std::vector<fixtures::DayLoginSpec> spec;
        const int last = pick(1, 20);
        for (int d = 1; d <= last; ++d)
            spec.push_back({d,
                            {static_cast<uint16_t>(pick(0, 3)), static_cast<uint16_t>(pick(0, 3)), static_cast<uint16_t>(pick(0, 3))},
                            {static_cast<uint16_t>(pick(0, 5)), static_cast<uint16_t>(pick(0, 5)), static_cast<uint16_t>(pick(0, 5))}});
        TDayLoginItemTBManager days;
        days.ReadRecords(fixtures::DayLoginFileBytes(spec));
        // Days 0 to 22 cross both ends of a table that has at most 20 days; the dates run from
        // tomorrow back to three days ago.
        const uint16_t word = Word(pick(0, 22), pick(0, 1) == 1);
        const int32_t loginDate = Today - pick(-1, 3);
        // Items start between 280 and 300, close enough to the limit of 300 for a gift of up to 15
        // pieces to decide. The weight drawn here has no effect, as weightOf is replaced below.
        const GiftBagCase bagCase{pick(0, 9), pick(0, 120), pick(0, 150), pick(280, 300)};
        DailyGiftBag bag = BagOf(bagCase);
        bag.known = [](uint16_t item) { return item != 3; };  // item 3 is not in the item table
        bag.weightOf = [](uint16_t item) { return int32_t{item} * 2; };

        // The oracle, written out plainly: the stored day's gift is weighed, whatever day is shown.
        const int d = word & 0xFF;
        const bool t = word >= 0x100;
        const int diff = Today - loginDate;
        const int e = d;
        std::string expected;
        // Already taken comes first: a word for day 0 with the flag set and today's date gets this
        // message, not the one about space. The next branch keeps e - 1 a valid index into spec.
        if (diff == 0 && t) {
            expected = "今日奖励已经领取!"_gbk;
        } else if (e < 1 || e > last) {
            expected = "领取失败，请确认空间负重。"_gbk;
        } else {
            int64_t weight = 0, pieces = 0;
            bool unknown = false;
            for (int i = 0; i < 3; ++i) {
                const auto& day = spec[static_cast<size_t>(e - 1)];
                // Skipped before the unknown check, so item 3 with a count of 0 does not refuse
                // the claim.
                if (day.items[i] == 0 || day.counts[i] == 0) continue;
                unknown |= day.items[i] == 3;
                weight += int64_t{day.counts[i]} * day.items[i] * 2;
                pieces += day.counts[i];
            }
            // A gift with nothing in it is refused too if the bag is already at a limit: 0 + 300
            // is not below 300.
            const bool fits = weight + bagCase.carried < bagCase.maxLoad && pieces + bagCase.items < 300;
            if (unknown || !fits) expected = "领取失败，请确认空间负重。"_gbk;
        }
        ASSERT_EQ(DailyGiftRefusal(word, loginDate, Today, days, bag), expected) << "round " << round;
    }
}

class DailyGiftWindow : public uitest::UiBench {
protected:
    // Declared before commute, which is built from its factory; members are constructed in this
    // order and destroyed in reverse.
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView view{*commute};
    Made<Tzor_ItemTable> items;
    Made<Tzor_Role> role;
    Made<TDayLoginItemTBManager> days;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    DailyGiftWindow() {
        // Without this record item 30001 would be unknown, and an unknown item refuses the claim.
        items->SetRecord(1, fixtures::ItemRecordBytes(fixtures::MakeItem(30001, "gift", 1, 0, 1)));
        days->ReadRecords(fixtures::DayLoginFileBytes({{1, {30001, 0, 0}, {1, 0, 0}}, {2, {30001, 0, 0}, {2, 0, 0}}}));
        role->StoreAttr(30, 100);  // plenty of load
    }
    ~DailyGiftWindow() override {
        // Runs before the members are destroyed, so the window closes while the role and tables
        // still exist, even after a failed assertion.
        if (auto* w = find<TDay_Login>()) w->Close();
        manager->ProcessQueues();
    }
};

TEST_F(DailyGiftWindow, TheLabelClaimsOnceADayAndTheTableShowsTheOfferedDay) {
    // Ties the bench clock to the constant; the login dates set below mean nothing if the two
    // differ.
    EXPECT_EQ(TodayDayNumber(), Today);
    role->DailyLoginState = Word(1, true);
    role->DailyLoginDate = static_cast<uint16_t>(Today - 1);
    auto& w = *new TDay_Login;
    adopt<TDay_Login>(&w);
    manager->AddForm(&w);
    w.ShowWindow();
    EXPECT_EQ(manager->modalWindow, &w);

    // Drops what was painted earlier, so the texts found below come from this one frame.
    painter.Clear();
    Frame(0, 0);
    // Day 2 is on offer: its row carries the highlight bar and the yellow text.
    const auto rows = painter.TextsOf(DailyGiftDayLabel(2));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].color, 0xFFE0);
    // Day 1 is still listed although day 2 is offered: the rows end at the last day, 2, and reach
    // back sixteen, past the table's start.
    EXPECT_EQ(painter.TextsOf(DailyGiftDayLabel(1))[0].color, 0xFFFF);

    // The press alone must queue the request. The second click, 60 to the left, must leave the
    // list at one entry.
    w.MouseDown(1, w.left + 360, w.top + 410);
    EXPECT_EQ(view.normalList, (std::deque<std::string>{bytes::Of({0xC1, 0x04, 0x02})}));
    w.MouseDown(1, w.left + 300, w.top + 410);  // beside the label
    EXPECT_EQ(view.normalList.size(), 1u);

    // The server's answer marks today's gift taken: a second claim is refused without a request.
    role->DailyLoginState = Word(2, true);
    role->DailyLoginDate = static_cast<uint16_t>(Today);
    // Called directly, so no hit test can stop the request, only the role's state. That state
    // changed after the window opened and must be read at claim time.
    w.TakeReward();
    EXPECT_EQ(view.normalList.size(), 1u);
    // Exactly one notice: the successful claim before it showed none.
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"今日奖励已经领取!"}));
}

}  // namespace
