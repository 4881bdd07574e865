// The purchases: the exact request of each bet kind, the money edge at 2000 a group, and every refusal
// in the order the buy button checks them (a refusal is one notice and sends nothing).
#include "lottery/lottery_bench.h"

#include "base/bytes.h"
#include "base/gbk.h"
#include "ui/kit_listbox.h"
#include "ui/kit_selectform.h"

namespace {

using Numbers = std::vector<uint8_t>;

// Padding for slots that the fixed-length requests leave empty; the tests compare whole strings,
// so a missing or extra zero fails them.
std::string Zeros(size_t n) { return std::string(n, '\0'); }
// Both ends are included: Span(4, 8) gives the five bytes 4, 5, 6, 7, 8. The counter is 32 bits
// wide because a uint8_t could never exceed a `to` of 255 and the loop would not end.
std::string Span(uint8_t from, uint8_t to) {
    std::string s;
    for (uint32_t n = from; n <= to; ++n) s.push_back(static_cast<char>(n));
    return s;
}

class Purchase : public LotteryBench {
protected:
    // Enough for a million groups at 2000 each, so a test that sets no amount of its own does not
    // run into the money check by accident.
    Purchase() { SetMoney(2'000'000'000); }
    // The one request the buy button sent, or "" when it sent none.
    std::string Bought(TB_SelectNumForm& w) {
        // Counting before and after the click isolates what this click queued. Two requests from
        // one click also give "", so a double send fails the comparison in the caller.
        const size_t before = Queued().size();
        w.BuyClick();
        const auto q = Queued();
        return q.size() == before + 1 ? q.back() : std::string();
    }
};

TEST_F(Purchase, EachBetKindSendsItsCompactRequest) {
    TB_SelectNumForm& w = Window(0);
    Enter(w, 0, {30, 5, 12, 42, 1, 23});
    EXPECT_EQ(Bought(w), bytes::Of({0xA2, 0x15, 30, 5, 12, 42, 1, 23}));  // slot order, unsorted

    w.FullWheelTabClick();
    Enter(w, 0, {9, 3, 40, 1, 2, 8, 7, 6});
    const std::string full = Bought(w);
    EXPECT_EQ(full.size(), 51u);
    // Two header bytes and 49 slots make the 51 bytes: eight picks in the order entered, then 41
    // zeros.
    EXPECT_EQ(full, bytes::Of({0xA2, 0x17, 9, 3, 40, 1, 2, 8, 7, 6}) + Zeros(41));

    w.SmartWheelTabClick();
    // Picks under PriorityTag are the numbers to use first, while those under tag 0 are the
    // excluded ones in this bet kind.
    Enter(w, TB_SelectNumForm::PriorityTag, {9, 3});
    Enter(w, 0, {1, 2});
    const std::string smart = Bought(w);
    EXPECT_EQ(smart.size(), 55u);
    // After the header come five priority slots, here 9, 3 and three zeros, then 48 slots for the
    // other usable numbers in rising order. Of the 49 numbers, the excluded 1 and 2 and the
    // priority 3 and 9 drop out, leaving 45 and three zeros.
    EXPECT_EQ(smart, bytes::Of({0xA2, 0x18, 9, 3, 0, 0, 0}) + Span(4, 8) + Span(10, 49) + Zeros(3));

    w.TwoGroupsTabClick();
    Enter(w, 0, {20, 10});
    Enter(w, TB_SelectNumForm::SecondGridTag, {1, 2, 3, 4, 5});
    w.GroupCountChoice->SetText("2");
    const std::string two = Bought(w);
    EXPECT_EQ(two.size(), 100u);
    // Each group is a count followed by 48 slots, so the size is 2 + 49 + 49 = 100. The chosen 2
    // numbers from group one leave 6 - 2 = 4 to come from group two, which is the second count
    // byte.
    EXPECT_EQ(two, bytes::Of({0xA2, 0x19, 2, 20, 10}) + Zeros(46) + bytes::Of({4}) + Span(1, 5) + Zeros(43));

    // The window keeps its picks and list after sending.
    EXPECT_EQ(w.FirstList, (Numbers{20, 10}));
    EXPECT_TRUE(notices.texts.empty());
}

TEST_F(Purchase, ComputerPicksAskForACountAndSendItInSixteenBits) {
    TB_SelectNumForm& w = Window(2);
    // The ticket gives the tab switch something to clear; without it the LineCount check of 0
    // below would prove nothing.
    w.AddTicket({1, 2, 3, 4, 5, 6});
    w.ComputerPickTabClick();
    EXPECT_TRUE(input->visible);
    EXPECT_TRUE(input->numberMode);
    EXPECT_EQ(input->prompt, "请输入要购买的张数(一张2000元),每一期上限为1000组"_gbk);
    EXPECT_EQ(w.BetKind, 1);
    EXPECT_EQ(w.TicketList->LineCount, 0);
    EXPECT_FALSE(w.BuyButton->visible);
    ASSERT_TRUE(input->numberCallback);
    // A copy of the callback lets the test answer the same question several times, whatever the
    // form does with its own member after the first answer.
    const auto pendingAnswer = input->numberCallback;

    // Exactly three tickets at 2000, so an answer of 3 passes and 4 is the first one too dear.
    SetMoney(6000);
    const size_t before = Queued().size();
    pendingAnswer(false, 3);  // cancelled
    pendingAnswer(true, 0);
    pendingAnswer(true, -1);  // nothing valid typed
    pendingAnswer(true, 4);   // 8000 > 6000
    EXPECT_EQ(Queued().size(), before);
    pendingAnswer(true, 3);
    ASSERT_EQ(Queued().size(), before + 1);
    // The count goes low byte first: 3 is sent as 3, 0.
    EXPECT_EQ(Queued().back(), bytes::Of({0xA2, 0x16, 3, 0}));

    // A count the 16 bits cannot carry is refused, not cut down to another count.
    SetMoney(4'000'000'000);
    // Cut to 16 bits, 65536 would become 0. It would cost 131,072,000, well within the money just
    // set, so the refusal can come only from the count.
    pendingAnswer(true, 65536);
    pendingAnswer(true, 65535);
    ASSERT_EQ(Queued().size(), before + 2);
    EXPECT_EQ(Queued().back(), bytes::Of({0xA2, 0x16, 0xFF, 0xFF}));
    // Only the answers 4 and 65536 leave a notice; the cancelled, zero and negative answers are
    // dropped silently.
    EXPECT_EQ(notices.texts, (std::vector<std::string>{"钱不够"_gbk, "购买张数太多"_gbk}));
}

TEST_F(Purchase, AnAmountEqualToTheMoneyIsAllowed) {
    struct Case {
        const char* name;
        uint8_t kind;
        Numbers picks;
        int64_t money;
        bool sent;
    };
    const Numbers six{1, 2, 3, 4, 5, 6}, eight{1, 2, 3, 4, 5, 6, 7, 8};
    // A wheel costs 2000 for every set of six it contains. Eight numbers hold 28 such sets, so 28
    // * 2000 = 56,000, and six numbers hold just one. Each edge is tried with the exact price and,
    // for two of the kinds, with one less.
    const std::vector<Case> cases{
        {"self pick, 1999", 0, six, 1999, false},
        {"self pick, 2000", 0, six, 2000, true},
        {"wheel of 8, 55999", 2, eight, 55'999, false},
        {"wheel of 8, 56000", 2, eight, 56'000, true},
        {"wheel of 6, 2000", 2, six, 2000, true},
    };
    for (const Case& c : cases) {
        notices.texts.clear();
        TB_SelectNumForm& w = Window(c.kind);
        Enter(w, 0, c.picks);
        SetMoney(c.money);
        const std::string sent = Bought(w);
        EXPECT_EQ(!sent.empty(), c.sent) << c.name;
        EXPECT_EQ(notices.texts, c.sent ? std::vector<std::string>{} : std::vector<std::string>{"钱不够"_gbk}) << c.name;
    }
}

TEST_F(Purchase, RefusalsComeOneAtATimeInTheButtonsOrder) {
    struct Case {
        const char* name;
        std::function<void(TB_SelectNumForm&)> setUp;
        const std::string& notice;
    };
    // Builds the set-up step of a wheel case. The returned lambda captures by value because the
    // parameters are gone by the time the loop calls it.
    const auto wheel = [](uint8_t kind, Numbers first, Numbers second, const char* choice = "1") {
        return [=](TB_SelectNumForm& w) {
            w.SetBetKind(kind);
            // The meaning of the two lists depends on the kind: for 3 they are priority and
            // excluded numbers, for 4 group one and group two. Kind 2 has one grid, so its cases
            // pass an empty second list.
            Enter(w, kind == 3 ? TB_SelectNumForm::PriorityTag : 0, first);
            Enter(w, kind == 4 ? TB_SelectNumForm::SecondGridTag : 0, second);
            w.GroupCountChoice->SetText(choice);
        };
    };
    Numbers excluded37, all49;
    for (uint8_t n = 1; n <= 37; ++n) excluded37.push_back(n);
    for (uint8_t n = 1; n <= 49; ++n) all49.push_back(n);
    // Several cases break more than one rule, and the expected notice shows which is checked
    // first: 37 excluded numbers with no priority report the shortage, not the missing priority.
    // In the lowered case, group one has only 3 numbers, so the choice 5 drops to 3 and group two
    // must supply 3 but has 2.
    const std::vector<Case> cases{
        {"sales closed", [](TB_SelectNumForm& w) { w.SalesClosed = true; }, "目前尚不能购买"_gbk},
        {"slot 4 empty", [](TB_SelectNumForm& w) { Enter(w, 0, {1, 2, 3, 4}), w.SetCellNumber(5, 6); }, "请选择六个数字"_gbk},
        {"wheel of 5", wheel(2, {1, 2, 3, 4, 5}, {}), "数字要六个以上"_gbk},
        {"all 49: 27,967,632,000", wheel(2, all49, {}), "钱不够"_gbk},
        {"37 excluded, no priority", wheel(3, {}, excluded37), "可用的数字不足六个"_gbk},
        {"no priority", wheel(3, {}, {1, 2}), "至少要选一个优先使用的号码"_gbk},
        {"smart wheel money", wheel(3, {9}, {}), "钱不够"_gbk},
        {"choice not offered", wheel(4, {1}, {2}, "6"), "請選擇選項"_gbk},
        {"group two empty", wheel(4, {1, 2}, {}), "第一、二组号码至少各一个"_gbk},
        {"k lowered, group two short", wheel(4, {1, 2, 3}, {10, 11}, "5"), "可用的数字不足六个"_gbk},
        {"two groups money", wheel(4, {1, 2, 3}, {10, 11, 12}, "3"), "钱不够"_gbk},
    };
    for (const Case& c : cases) {
        notices.texts.clear();
        TB_SelectNumForm& w = Window(0);
        // The first case closes the sales; a flag left set would answer every later case with that
        // same notice.
        w.SalesClosed = false;
        // Less than the price of one group, so every case would also fail on money. A different
        // notice therefore proves that its check runs before the money check.
        SetMoney(1'000);
        c.setUp(w);
        EXPECT_EQ(Bought(w), "") << c.name;
        EXPECT_EQ(notices.texts, std::vector<std::string>{c.notice}) << c.name;
    }
    // The lowered choice stays lowered after the refusal.
    EXPECT_EQ(find<TB_SelectNumForm>()->GroupCountChoice->GetText(), "3");
}

TEST_F(Purchase, ClosedSalesKeepTheComputerPickTabFromSwitching) {
    TB_SelectNumForm& w = Window(2);
    w.AddTicket({1, 2, 3, 4, 5, 6});
    w.SalesClosed = true;
    // The same click with open sales switches to kind 1 and empties the list. Here the refusal has
    // to come before either change, so the kind and the ticket stay.
    w.ComputerPickTabClick();
    EXPECT_EQ(notices.texts, std::vector<std::string>{"目前尚不能购买"_gbk});
    EXPECT_EQ(w.BetKind, 2);
    EXPECT_EQ(w.TicketList->LineCount, 1);
    EXPECT_FALSE(input->visible);  // no count asked for
}

}  // namespace
