// The proposal, the wedding calendar and the prize window: the accept rules and the time-out, calendar
// labels, cell codes, the booking and cancel tables, name lines, prize refusals and list capacities, and
// the exact requests each window sends.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "base/gbk.h"
#include "society/windows/dask_askmarry.h"
#include "society/windows/dask_bookwedding.h"
#include "society/windows/dask_wedgift.h"
#include "hud/zor_commandform.h"
#include "list_fixture.h"

namespace {

using accounttest::B;
using listtest::ItemRecord;

std::string WtI32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}

std::string WtItem(uint16_t item, uint16_t value, uint8_t uses) {
    std::string s;
    bytes::PutU16(s, item);
    bytes::PutU16(s, value);
    s.push_back(static_cast<char>(uses));
    return s;
}

std::string WtRecord(const std::string& name, uint16_t a = 0, uint16_t b = 0, uint16_t c = 0) {
    std::string r = WtI32(0) + char(name.size()) + name + std::string(16 - name.size(), '\0');
    return r + WtItem(a, 0, 0) + WtItem(b, 0, 0) + WtItem(c, 0, 0);
}

class WeddingBench : public listtest::ListBench {
protected:
    WeddingBench() {
        role->id = OwnId;
        role->name = "Me";
        int32_t row = 10;
        for (auto [item, kind, cls] : std::initializer_list<std::tuple<uint16_t, uint8_t, uint8_t>>{
                 {50060, 20, 0}, {50521, 20, 0}, {50606, 20, 0}, {40386, 20, 0}, {47040, 20, 0}, {30001, 1, 0},
                 {30002, 1, 0}, {30003, 12, 0}, {30004, 34, 0}, {30005, 1, 4}, {14830, 1, 0}, {13017, 1, 0}}) {
            std::string r = ItemRecord(item, "I" + std::to_string(item), 1, 0, cls);
            r[itemrec::Kind] = static_cast<char>(kind);
            table->SetRecord(row++, r);
        }
        table->BuildIndex();
    }
    ~WeddingBench() override {
        for (Tzor_GrBasic* w : {static_cast<Tzor_GrBasic*>(find<TDask_AskMarry>()), static_cast<Tzor_GrBasic*>(find<TDask_BookWedding>()),
                                static_cast<Tzor_GrBasic*>(find<TDask_WedGift>())})
            if (w) {
                manager->RemoveForm(w);
                delete w;
            }
        manager->ProcessQueues();
    }
    // What went out after type 138, in order.
    std::vector<std::string> Wedding() const {
        std::vector<std::string> out;
        for (const std::string& m : Queued())
            if (!m.empty() && static_cast<uint8_t>(m[0]) == 138) out.push_back(m.substr(1));
        return out;
    }
    void Sect(uint16_t sect) { role->StoreAttr(65, sect); }
    void Hold(uint16_t item, int n) {
        for (int i = 0; i < n; ++i) role->AddItem(item, 0, 0, 0);
    }
    static constexpr int32_t OwnId = 4242, Proposer = 777;
};

// ---- the proposal ----

TEST_F(WeddingBench, AcceptRulesDecideBetweenNoticeQuestionAndAnswer) {
    struct Case {
        const char* what;
        int32_t spouseId;
        const char* spouseName;
        uint16_t sect;
        std::vector<std::pair<uint16_t, int>> items;
        const char* notice;  // UTF-8, empty for none
        bool asks;
        bool accepts;
    } cases[] = {
        {"married by id", 5, "", 0, {}, "你已婚", false, false},
        {"married by name", 0, "  Wife ", 0, {}, "你已婚", false, false},
        {"sect 10 without token", 0, "", 10, {}, "俗家弟子才能结婚", false, false},
        {"sect 10 with two tokens", 0, "", 10, {{50060, 2}}, "俗家弟子才能结婚", false, false},
        {"sect 10 with one token", 0, "", 10, {{50060, 1}}, "", false, true},
        {"sect 19 with its token", 0, "", 19, {{50521, 1}}, "", false, true},
        {"sect 23 with another sect's token", 0, "", 23, {{50521, 1}}, "", true, false},
        {"sect 19 without token", 0, "", 19, {}, "", true, false},
        {"blank spouse name, no sect", 0, "   ", 0, {}, "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        role->ClearBag();
        ask->SetVisible(false);
        role->SetAttribute(67, c.spouseId);
        role->spouseName = c.spouseName;
        Sect(c.sect);
        for (auto [item, n] : c.items) Hold(item, n);
        const size_t sentBefore = Wedding().size(), noticesBefore = notes->notices.size();
        TDask_AskMarry::Open(Proposer, "q");
        ASSERT_NE(find<TDask_AskMarry>(), nullptr);
        find<TDask_AskMarry>()->AcceptClick();
        const auto sent = Wedding();
        if (c.accepts) {
            ASSERT_EQ(sent.size(), sentBefore + 1);
            EXPECT_EQ(sent.back(), B({7}) + WtI32(Proposer) + B({1}));
        } else {
            EXPECT_EQ(sent.size(), sentBefore);
        }
        if (*c.notice) {
            ASSERT_EQ(notes->notices.size(), noticesBefore + 1);
            EXPECT_EQ(notes->notices.back().text, platform::Utf8ToGbk(c.notice));
        }
        EXPECT_EQ(ask->visible, c.asks);
        // The question keeps the proposal open; every other outcome closes it.
        EXPECT_EQ(find<TDask_AskMarry>() != nullptr, c.asks);
        if (c.asks) {
            ask->CancelClick();  // cancel refuses
            EXPECT_EQ(Wedding().back(), B({7}) + WtI32(Proposer) + B({2}));
            EXPECT_EQ(find<TDask_AskMarry>(), nullptr);
        }
        Settle();
    }
}

TEST_F(WeddingBench, ProposalRefusesAfterFiveMinutesAndALateQuestionAnswerSendsNothing) {
    TDask_AskMarry::Open(Proposer, "q");
    auto* w = find<TDask_AskMarry>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(manager->modal);
    // A second proposal while one is open is not shown.
    TDask_AskMarry::Open(Proposer + 1, "other");
    EXPECT_EQ(find<TDask_AskMarry>()->proposerId, Proposer);
    Sect(23);
    w->AcceptClick();
    ASSERT_TRUE(ask->visible);
    Advance(TDask_AskMarry::TimeoutMs);  // exactly 300,000 ms after the opening
    Frame(0, 0);
    EXPECT_TRUE(Wedding().empty());  // not at exactly 300,000 ms
    Advance(1);
    Frame(0, 0);
    ASSERT_EQ(Wedding().size(), 1u);
    EXPECT_EQ(Wedding()[0], B({7}) + WtI32(Proposer) + B({2}));
    EXPECT_EQ(find<TDask_AskMarry>(), nullptr);
    ask->OKClick();  // the defection question outlived its proposal
    EXPECT_EQ(Wedding().size(), 1u);
}

TEST_F(WeddingBench, DefectionQuestionAcceptedSendsTheAcceptOnce) {
    Sect(19);
    TDask_AskMarry::Open(Proposer, "q");
    find<TDask_AskMarry>()->AcceptClick();
    ask->OKClick();
    ASSERT_EQ(Wedding().size(), 1u);
    EXPECT_EQ(Wedding()[0], B({7}) + WtI32(Proposer) + B({1}));
    EXPECT_EQ(find<TDask_AskMarry>(), nullptr);
}

// ---- the calendar ----

TEST(WeddingCalendar, LabelsRunIntoTheNextMonthAndYear) {
    // Day 28 of month index 2: March 28..30, then April 1..5.
    const auto a = wedcal::MakeLabels(2 * 2880 + 27 * 96 + 5);
    const std::array<std::string, 8> aMonths{" 3", " 3", " 3", " 4", " 4", " 4", " 4", " 4"};
    const std::array<std::string, 8> aDays{"28", "29", "30", " 1", " 2", " 3", " 4", " 5"};
    EXPECT_EQ(a.months, aMonths);
    EXPECT_EQ(a.days, aDays);
    // Day 27 of December: the fifth column is January 1, its month label without the blank.
    const auto b = wedcal::MakeLabels(3 * 34560 + 11 * 2880 + 26 * 96);
    EXPECT_EQ(b.months[3], "12");
    EXPECT_EQ(b.months[4], "1");
    EXPECT_EQ(b.days[4], " 1");
    EXPECT_EQ(b.days[7], " 4");
}

TEST(WeddingCalendar, CellCodesSlotTablesAndNameLines) {
    using Cell = std::optional<std::pair<int32_t, int32_t>>;
    EXPECT_EQ(wedcal::CellOfCode(0), Cell{});  // would be column -1
    EXPECT_EQ(wedcal::CellOfCode(1), Cell({0, 0}));
    EXPECT_EQ(wedcal::CellOfCode(4), Cell({0, 3}));
    EXPECT_EQ(wedcal::CellOfCode(7), Cell({1, 2}));
    EXPECT_EQ(wedcal::CellOfCode(32), Cell({7, 3}));
    EXPECT_EQ(wedcal::CellOfCode(33), Cell{});
    EXPECT_EQ(wedcal::CellOfCode(255), Cell{});

    // (column, row): the last shichen at which the slot may be booked and given up; -1 never.
    struct Slot {
        int32_t c, r, book, cancel;
    } slots[] = {{0, 0, -1, -1}, {0, 1, -1, 1}, {0, 2, 2, 4}, {0, 3, 5, 7}, {1, 0, 8, 10}, {1, 1, 11, 11}, {2, 0, 11, 11}};
    for (const Slot& s : slots)
        for (int32_t sh = 0; sh < 12; ++sh) {
            EXPECT_EQ(wedcal::Bookable(s.c, s.r, sh), sh <= s.book) << s.c << s.r << " at " << sh;
            EXPECT_EQ(wedcal::Cancellable(s.c, s.r, sh), sh <= s.cancel) << s.c << s.r << " at " << sh;
        }

    const std::string wide = "\xB0\xA1";
    struct Name {
        std::string name, first, second;
    } names[] = {
        {"abcdefgh", "abcdefgh", ""},
        {wide + wide + wide + wide + wide + wide + wide + wide, wide + wide + wide + wide, wide + wide + wide + wide},
        {"a" + wide + wide + wide + wide + wide + wide + wide, "a" + wide + wide + wide, wide + wide + wide + wide},
        {"abcdefghijklmnopq", "abcdefgh", "ijklmnop"},
    };
    for (const Name& n : names) EXPECT_EQ(wedcal::NameLines(n.name), std::make_pair(n.first, n.second)) << n.name.size();
}

TEST_F(WeddingBench, CalendarReadsCellsSkipsBadCodesAndBooksAPendingSlot) {
    Made<Tzor_CommandForm> panel;
    const int32_t start = 5 * 2880 + 3 * 96;
    // Code 0 and code 33 name no cell; a short last record reads as zeros.
    const std::string data = WtI32(start) + B({0}) + WtRecord("Ghost") + B({6}) + WtRecord("Other", 30001, 30002) +
                             B({33}) + WtRecord("Far") + B({9}) + WtI32(0) + char(3) + "Cut";
    TDask_BookWedding::Open(1, data);
    auto* w = find<TDask_BookWedding>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->CellRef(1, 1).booker, "Other");
    EXPECT_EQ(w->CellRef(1, 1).prizeText, "I30001_I30002_");
    EXPECT_EQ(w->CellRef(2, 0).booker, "Cut");
    int booked = 0;
    for (const auto& c : w->cells) booked += !c.booker.empty();
    EXPECT_EQ(booked, 2);
    EXPECT_EQ(panel->ownBookingFlag, 0);

    // Another player's cell does nothing; a free cell of column 3 asks for the deposit.
    auto press = [&](int32_t c, int32_t r) { w->MouseDown(LeftButton, w->left + 104 + 72 * c + 5, w->top + 124 + 42 * r + 5); };
    press(1, 1);
    EXPECT_FALSE(ask->visible);
    press(3, 2);
    ASSERT_TRUE(ask->visible);
    ask->OKClick();
    EXPECT_EQ(w->CellRef(3, 2).booker, "Me");
    EXPECT_EQ(w->pendingColumn, 3);
    // A second free cell: the own name is already in the calendar.
    press(4, 0);
    EXPECT_EQ(notes->notices.back().text, "这八天内不能重复预约"_gbk);
    // The own pending cell can be given up and booked again.
    press(3, 2);
    ASSERT_TRUE(ask->visible);
    ask->OKClick();
    EXPECT_TRUE(w->CellRef(3, 2).booker.empty());
    press(5, 3);
    ask->OKClick();
    w->OkClick();
    ASSERT_EQ(Wedding().size(), 1u);
    EXPECT_EQ(Wedding()[0], B({2}) + WtI32(start + 96 * 5 + 24 * 3));
}

TEST_F(WeddingBench, AnOwnBookingInTheCalendarSendsNothingAndViewingIgnoresClicks) {
    Made<Tzor_CommandForm> panel;
    TDask_BookWedding::Open(1, WtI32(0) + B({10}) + WtRecord("Me"));
    auto* w = find<TDask_BookWedding>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(panel->ownBookingFlag, 1);
    EXPECT_EQ(w->ownColumn, 2);
    EXPECT_EQ(w->ownRow, 1);
    w->MouseDown(LeftButton, w->left + 104 + 72 * 2 + 5, w->top + 124 + 42 * 1 + 5);  // the own booking
    EXPECT_FALSE(ask->visible);
    w->OkClick();
    Settle();
    TDask_BookWedding::Open(2, WtI32(0));
    w = find<TDask_BookWedding>();
    EXPECT_EQ(panel->ownBookingFlag, 0);
    w->MouseDown(LeftButton, w->left + 104 + 72 * 3 + 5, w->top + 124 + 5);
    EXPECT_FALSE(ask->visible);
    w->OkClick();
    EXPECT_TRUE(Wedding().empty());
}

// ---- the prizes ----

TEST_F(WeddingBench, ScrollMaximaFollowTheListedRows) {
    struct Case {
        int items, maximum;
    } cases[] = {{0, 0}, {5, 0}, {6, 1}, {21, 4}};
    for (const Case& c : cases) {
        role->ClearBag();
        Hold(30001, c.items);
        TDask_WedGift::Open(1, {});
        EXPECT_EQ(find<TDask_WedGift>()->scrollMaxima[0], c.maximum) << c.items;
        delete find<TDask_WedGift>();
    }
}

TEST_F(WeddingBench, ForbiddenPrizesAreRefusedAndLockedSlotsNeverListed) {
    Hold(40386, 1);  // page 3: the invitation card
    Hold(47040, 1);  // page 3: never giftable
    role->AddItem(30001, 0, 3, 0);  // a drop pending: locked
    for (uint16_t item : {30005, 14830, 13017}) Hold(item, 1);  // class 4, a tournament prize, a listed number
    TDask_WedGift::Open(1, {});
    auto* w = find<TDask_WedGift>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->pageLists[0][0].availability, WedGiftEntry::Locked);
    EXPECT_FALSE(w->IsGiftable(3, 1));
    for (auto [page, entry] : std::initializer_list<std::pair<int32_t, int32_t>>{{3, 0}, {1, 1}, {1, 2}, {1, 3}}) {
        const size_t before = notes->notices.size();
        w->PlaceGift(0, page, entry);
        EXPECT_EQ(w->prizeCells[0]->item, 0) << page << "/" << entry;
        EXPECT_EQ(notes->notices.size(), before + 1);
        EXPECT_EQ(notes->notices.back().text, "此物品不能当奖品"_gbk);
        EXPECT_TRUE(w->IsEntryFree(page, entry));
    }
}

TEST_F(WeddingBench, ChangeRequestOnlyWhenTheSetOfPrizesDiffers) {
    Hold(30002, 1);
    const std::string given = WtItem(30001, 5, 1) + WtItem(30001, 5, 1) + WtItem(30003, 0, 0) + WtItem(30004, 0, 0) + "xy";
    TDask_WedGift::Open(2, given);
    auto* w = find<TDask_WedGift>();
    ASSERT_NE(w, nullptr);
    // Three records at most: the fourth and the short tail are not prizes.
    EXPECT_EQ(w->prizeCells[0]->item, 30001);
    EXPECT_EQ(w->prizeCells[1]->item, 30001);
    EXPECT_EQ(w->prizeCells[2]->item, 30003);
    EXPECT_EQ(w->entryCounts[0], 3);
    EXPECT_EQ(w->entryCounts[3], 0);
    // One identical prize taken out and put back: no change.
    w->PrizeCellClicked(w->prizeCells[1]);
    EXPECT_EQ(w->pageLists[0][1].availability, WedGiftEntry::Free);
    w->PlaceGift(1, 1, 1);
    w->OkClick();
    EXPECT_TRUE(Wedding().empty());
    Settle();

    TDask_WedGift::Open(2, given);
    w = find<TDask_WedGift>();
    w->PrizeCellClicked(w->prizeCells[2]);
    w->PlaceGift(2, 1, 0);  // the bag's own item 30002
    w->OkClick();
    ASSERT_EQ(Wedding().size(), 1u);
    EXPECT_EQ(Wedding()[0], B({8}) + WtItem(30001, 5, 1) + WtItem(30001, 5, 1) + WtItem(30002, 0, 0));
}

TEST_F(WeddingBench, FirstSettingAsksBeforeSendingNothingAndCancelKeepsTheCards) {
    Hold(30001, 1);
    TDask_WedGift::Open(1, {});
    auto* w = find<TDask_WedGift>();
    w->OkClick();
    ASSERT_TRUE(ask->visible);
    ask->OKClick();
    ASSERT_EQ(Wedding().size(), 1u);
    EXPECT_EQ(Wedding()[0], B({3}) + std::string(15, '\0'));
    EXPECT_EQ(notes->notices.back().text, "收到50封喜帖，可以利用「寄喜帖」指令发给亲朋好友"_gbk);
    Settle();

    TDask_WedGift::Open(1, {});
    w = find<TDask_WedGift>();
    w->PlaceGift(0, 1, 0);
    ASSERT_EQ(w->prizeCells[0]->item, 30001);
    w->CancelClick();  // prizes chosen: closes without a word to the server
    EXPECT_EQ(Wedding().size(), 1u);
    EXPECT_EQ(find<TDask_WedGift>(), nullptr);
    EXPECT_EQ(notes->notices.back().text, "收到50封喜帖，可以利用「寄喜帖」指令发给亲朋好友"_gbk);
}

TEST_F(WeddingBench, PageListsStopAt310Entries) {
    for (int i = 0; i < 340; ++i) role->AddItem(30001, static_cast<uint16_t>(i), 0, 0);
    // A full list leaves no empty entry for a given prize: it is neither listed nor placed.
    TDask_WedGift::Open(2, WtItem(30002, 0, 0));
    auto* w = find<TDask_WedGift>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->entryCounts[0], TDask_WedGift::ListCapacity);
    EXPECT_EQ(w->pageLists[0][309].value, 309);
    EXPECT_EQ(w->prizeCells[0]->item, 0);
    EXPECT_EQ(w->EntryAt(1, 310), nullptr);
    EXPECT_EQ(w->scrollMaxima[0], 61);
    w->scrollPositions[0] = 61;
    Frame(0, 0);  // the last row's cells look past the list and stay hidden
    for (TDask_WedImage* cell : w->bagCells) EXPECT_EQ(cell->Entry() < 0, cell->hidden || cell->Entry() < 0);
}

TEST_F(WeddingBench, ClickAndDragFillPrizeCells) {
    Hold(30001, 2);
    TDask_WedGift::Open(1, {});
    auto* w = find<TDask_WedGift>();
    Frame(0, 0);
    TDask_WedImage* first = w->bagCells[0];  // column 0, row 0: entry 0
    TDask_WedImage* second = w->bagCells[4];  // column 1, row 0: entry 1
    ASSERT_FALSE(first->hidden);
    w->BagCellDrop(first, w);  // a plain click: the first free prize cell
    EXPECT_EQ(w->prizeCells[0]->item, 30001);
    w->BagCellDrop(second, w->prizeCells[2]);  // a drag onto the third cell
    EXPECT_EQ(w->prizeCells[2]->item, 30001);
    EXPECT_EQ(w->prizeCells[1]->item, 0);
    Frame(0, 0);
    EXPECT_TRUE(first->hidden);  // placed entries leave the grid
}

}  // namespace
