// The card collection window: the bag's cards in the grid and its scrolling and sorting, the search and
// the set page's restored selection, the hand-in question and requests, and the gold bonus lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "features/events/stage_events.h"
#include "events/windows/card_collection.h"
#include "media/zor_file.h"
#include "media/zor_tpu_chin.h"
#include "net/zor_comm.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/card_files_writer.h"
#include "support/table_writer.h"
#include "support/tempdir.h"
#include "support/wire_fake_socket.h"
#include "ui/scroll_listbox.h"
#include "ui/ui_fixture.h"
#include "ui/zor_edit.h"
#include "ui/zor_scroll.h"

namespace {

// Opens the card collection window on a bag, two card files and event flags made for the test, and
// works it through its cells, search field and buttons. The files must be written before Open,
// which refuses to open on a bad one. Changes to the bag, the scroll position or the flags reach
// the grid and the set list with the next Frame. Requests gather in view.normalList and notices in
// notes.texts, and both keep growing during a test.
class CardWindow : public uitest::UiBench {
protected:
    TempDir dir;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView view{*commute};
    Made<Tzor_ItemTable> items;
    Made<Tzor_Role> role;
    Made<StageEvents> events;
    Made<Tzor_OKCancelForm> ask;
    Made<Tzor_Chinese> text;  // the set list draws its lines with markup
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    // Gives the items 16101 to 16130 names made from their numbers, so searches and messages can
    // be foretold. Table rows count from 1.
    CardWindow() {
        SetRoots(dir.path(), dir.path());
        int32_t row = 1;
        for (uint16_t card = 16101; card <= 16130; ++card)
            items->SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(card, "card" + std::to_string(card), 44)));
        dir.Write("dat/Xancard1.dat", fixtures::CardSetFileBytes({fixtures::MakeCardSet(1, "One", {16101, 16102}),
                                                                   fixtures::MakeCardSet(2, "Two", {16103}),
                                                                   fixtures::MakeCardSet(3, "Three", {16104, 16105})}));
        // The first bonus needs one complete set and the second needs all three.
        dir.Write("dat/Xancard2.dat", fixtures::CardBonusFileBytes({{1, 6, 5, 0, 0}, {3, 7, 5, 0, 0}}));
    }
    // The window has to be closed and the queues run before the members it draws on, such as the
    // bag's role and the item table, are destroyed.
    ~CardWindow() override {
        if (auto* w = find<TCard_System>()) w->Close();
        manager->ProcessQueues();
        SetRoots(".", ".");
    }
    // Cards into bag page 3, slots 0.. in order.
    void Hold(const std::vector<uint16_t>& cards) {
        BagPage& p = role->Page(3);
        for (size_t i = 0; i < cards.size(); ++i) p.slots[i].item = cards[i];
        // The slots are filled from 0 without gaps, so the length equals the number of cards.
        p.length = static_cast<int32_t>(cards.size());
    }
    // Reads what a player would see: cells that are not visible are left out, and the rest come in
    // grid order.
    std::vector<uint16_t> Shown(TCard_System& w) const {
        std::vector<uint16_t> v;
        for (TCard_ItemImage* c : w.cellList)
            if (c->visible) v.push_back(c->item);
        return v;
    }
};

TEST_F(CardWindow, TheGridScrollsAndSortsTheBagsCards) {
    std::vector<uint16_t> cards;
    for (uint16_t i = 0; i < 23; ++i) cards.push_back(static_cast<uint16_t>(16101 + i));
    Hold(cards);
    ASSERT_TRUE(TCard_System::Open());
    TCard_System& w = the<TCard_System>();
    EXPECT_EQ(manager->modalWindow, &w);
    Frame(0, 0);
    EXPECT_EQ(w.cardCount, 23);
    EXPECT_EQ(w.gridBar->rowCount, 7);
    // Twenty places show at once, in rows of five. Scrolling down one row drops the first five
    // cards, and 23 - 5 = 18 remain.
    EXPECT_EQ(Shown(w).size(), 20u);
    w.gridBar->firstRow = 1;
    Frame(0, 0);
    const std::vector<uint16_t> scrolled = Shown(w);
    ASSERT_EQ(scrolled.size(), 18u);  // cards 5 to 22, two places empty
    EXPECT_EQ(scrolled.front(), 16106);
    EXPECT_EQ(scrolled.back(), 16123);

    w.gridBar->firstRow = 0;
    w.SortBagCards();
    Frame(0, 0);
    // Sorting puts the highest number first. The cell list is longer than the visible part, so
    // index 22 can be checked although only 20 places show.
    EXPECT_EQ(w.cellList.front()->item, 16123);
    EXPECT_EQ(w.cellList[22]->item, 16101);
    EXPECT_EQ(w.cellList[23]->item, 0);  // empty cells last
}

TEST_F(CardWindow, HandingInAsksThenSendsAndTheClaimChecksTheFlags) {
    Hold({16102, 16104});
    ASSERT_TRUE(TCard_System::Open());
    TCard_System& w = the<TCard_System>();
    Frame(0, 0);
    // Builds a list line with the name padded to 24 columns. The name may not be longer, since the
    // unsigned subtraction would wrap.
    const auto padded = [](std::string name, const char* count) { return name + std::string(24 - name.size(), ' ') + count; };
    EXPECT_EQ(w.setList->lines, (std::vector<std::string>{padded("One", "0/2"), padded("Two", "0/1"), padded("Three", "0/2")}));
    TCard_ItemImage* card = w.cellList[0];
    ASSERT_EQ(card->item, 16102);
    // The double click only opens the question; the request goes out once OK is clicked. No set
    // was picked, so the first one is meant.
    card->DoubleClick();
    EXPECT_EQ(manager->modalWindow, find<Tzor_OKCancelForm>());
    EXPECT_EQ(GbkToUtf8(ask->prompt), "你确定要把[card16102]加入[One]");
    ask->OKClick();
    manager->ProcessQueues();
    // Set 1 goes low byte first, and the slot is 2 because 16102 is the second card of set One.
    EXPECT_EQ(view.normalList, (std::deque<std::string>{bytes::Of({0x0C, 0x05, 1, 0, 2})}));

    w.cellList[1]->DoubleClick();  // 16104 is no card of set One
    EXPECT_EQ(notes.texts.back(), "card16104不属于One");
    // Flags 1 and 2 are still down: sending the hand-in does not mark the card as collected.
    w.ClaimSetReward();
    EXPECT_EQ(notes.texts.back(), "套卡尚未搜集完成");
    events->SetCardFlag(1, true);
    events->SetCardFlag(2, true);
    Frame(0, 0);
    EXPECT_EQ(w.setList->lines[0], "One");  // the line follows the flags in the next frame
    w.ClaimSetReward();
    EXPECT_EQ(view.normalList.back(), bytes::Of({0x0C, 0x04, 1, 0}));
    // A slot cell never hands in.
    w.slotCells[0]->DoubleClick();
    // The two requests are the hand-in and the claim from before.
    EXPECT_EQ(view.normalList.size(), 2u);
}

TEST_F(CardWindow, SearchThenTheSetPageRestoresTheListAndTheBonusesTurnGold) {
    ASSERT_TRUE(TCard_System::Open());
    TCard_System& w = the<TCard_System>();
    w.search->SetText("CARD16105");
    w.SearchClick();
    // The list now has one line, and lineToSet leads from it to position 2 among the sets. Without
    // this table the selected line would name the wrong set.
    EXPECT_EQ(w.lineToSet, (std::vector<int32_t>{2}));
    EXPECT_EQ(w.GetSelectedSet()->name, "Three");
    w.search->SetText("wolf");
    w.SearchClick();
    EXPECT_EQ(notes.texts.back(), "找不到需要wolf的套组");
    // A search without a hit brings back the full list instead of an empty one.
    EXPECT_EQ(w.lineToSet, (std::vector<int32_t>{0, 1, 2}));
    w.setList->selected = 2;
    w.ShowSetPage();
    // The page clears the search and rebuilds the list, yet keeps the selection.
    EXPECT_EQ(w.setList->selected, 2);
    EXPECT_TRUE(w.search->Text().empty());

    w.ShowCompletedPage();
    EXPECT_FALSE(w.claimButton->visible);
    EXPECT_EQ(w.ShownBonusLines()[0].find("[[[fontcolor=Gold]]]"), std::string::npos);
    // Flag 17 is (2 - 1) * 16 + 1, the only card of set Two.
    events->SetCardFlag(17, true);  // set Two complete
    // One complete set meets the first bonus but not the second, which needs three. Position 0
    // means the markup opens the line. No frame is needed in between, as the lines follow the
    // flags on each call.
    EXPECT_EQ(w.ShownBonusLines()[0].find("[[[fontcolor=Gold]]]"), 0u);
    EXPECT_EQ(w.ShownBonusLines()[1].find("[[[fontcolor=Gold]]]"), std::string::npos);
}

TEST_F(CardWindow, ABadCardFileKeepsTheWindowClosed) {
    // Cutting at 100 bytes keeps the header with its count but leaves the record incomplete.
    dir.Write("dat/Xancard1.dat", fixtures::CardSetFileBytes({fixtures::MakeCardSet(1, "One", {16101})}).substr(0, 100));
    EXPECT_FALSE(TCard_System::Open());
    // The refusal must leave no window behind, not even a hidden one.
    EXPECT_EQ(find<TCard_System>(), nullptr);
}

}  // namespace
