// Shortcut links on the live page and the fifty saved pages, and the marks a use request leaves.
#include "base/gbk.h"
#include "player/bag_fixture.h"

namespace {

using ShortcutLinks = BagFixture;

// Links bag items to the shortcut bar and checks that three records agree after each step: the
// live entries in role->shortcuts, the saved pages behind them, and the code on the bag slot,
// which is 20 while linked. An item is first given to the bag, then linked by page and slot, and
// later steps clear the link from the bar, from the bag or from a saved page. The second group
// sends use requests and follows the state byte they leave on the slot, together with the request
// text or notice the fixture collects.
TEST_F(ShortcutLinks, AFullPageTurnsTheBarUntilAPageHasRoom) {
    struct Case {
        const char* name;
        int32_t start;
        std::vector<int32_t> full;
        int32_t expectPage;  // 0: nothing linked
    };
    std::vector<int32_t> all;
    for (int32_t p = 1; p <= 50; ++p) all.push_back(p);
    const Case cases[] = {
        {"page 7 full goes on to page 8", 7, {7}, 8},
        {"pages 7 and 8 full go on to page 9", 7, {7, 8}, 9},
        {"page 50 full goes to the first saved page with room", 50, {1, 2, 50}, 3},
        {"every page full changes nothing", 50, all, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saved.assign(saved.size(), 0);
        for (int32_t p : c.full) FillSavedPage(p);
        // The page number and the full pages have to be in place before LoadShortcutPage, or the
        // live entries would still be those of the previous case.
        shortcutPage = c.start;
        role->LoadShortcutPage();
        const int32_t slot = Give(11001);
        const bool linked = role->PutItemOnShortcutBar(1, slot);
        EXPECT_EQ(linked, c.expectPage != 0);
        if (c.expectPage == 0) {
            EXPECT_EQ(role->Page(1).slots[static_cast<size_t>(slot)].Code(), 0);
        } else {
            // The bar stays on the page that took the link. From page 50 with 1, 2 and 50 full,
            // the search wraps to 1, passes 2 and stops at 3.
            EXPECT_EQ(shortcutPage, c.expectPage);
            EXPECT_EQ(role->shortcuts[0].item, 11001);
            EXPECT_EQ(Saved(c.expectPage, 0).item, 11001);
            EXPECT_EQ(Saved(c.expectPage, 0).bagSlot, slot);
            EXPECT_EQ(role->Page(1).slots[static_cast<size_t>(slot)].Code(), 20);
        }
        role->RemoveItemAtSlot(1, slot);
        // Resetting the slot as well keeps a mark or leftover field of this case from reaching the
        // next one.
        role->Page(1).slots[static_cast<size_t>(slot)] = {};
    }
}

TEST_F(ShortcutLinks, ClearingTheLastEntryTurnsThePageAndReleasesTheSlot) {
    shortcutPage = 4;
    const int32_t slot = Give(11001);
    ASSERT_TRUE(role->PutItemOnShortcutBar(1, slot));
    role->ClearShortcutSlot(0);
    EXPECT_EQ(shortcutPage, 5);
    EXPECT_EQ(role->Page(1).slots[static_cast<size_t>(slot)].Code(), 0);
    role->ClearShortcutSlot(8);  // outside the page: nothing
    role->ClearShortcutSlot(-1);
    // Page 5 is itself empty, so an out-of-range clear that still reacted to an empty page would
    // have moved the bar on again.
    EXPECT_EQ(shortcutPage, 5);
}

TEST_F(ShortcutLinks, UnlinkingA54005SlotClearsOnlyItsOwnEntry) {
    const int32_t a = Give(54005), b = Give(54005);
    ASSERT_TRUE(role->PutItemOnShortcutBar(3, a));
    ASSERT_TRUE(role->PutItemOnShortcutBar(3, b));
    // Both entries hold item 54005, so the bag slot is what tells them apart: a went into entry 0
    // and b into entry 1.
    role->UnlinkSlotShortcuts(54005, 0, static_cast<uint16_t>(b), 10);
    EXPECT_EQ(role->shortcuts[0].item, 54005);
    EXPECT_EQ(role->shortcuts[1].item, 0);
    EXPECT_EQ(Saved(1, 1).item, 0);
    EXPECT_EQ(Saved(1, 0).item, 54005);
}

TEST_F(ShortcutLinks, ALinkOnAnotherPageTurnsTheBarThere) {
    shortcutPage = 3;
    const int32_t slot = Give(11001);
    ASSERT_TRUE(role->PutItemOnShortcutBar(1, slot));
    // The second link keeps page 3 from running empty. Without it, clearing the first would turn
    // the bar on and hide the page the lookup went to.
    ASSERT_TRUE(role->PutItemOnShortcutBar(1, Give(11002)));
    role->NextShortcutPage();
    ASSERT_EQ(shortcutPage, 4);
    // The bar shows page 4 when the search starts. The link is found on saved page 3, the bar
    // turns back there, and both the live and the saved entry are cleared, yet the result is -1.
    EXPECT_EQ(role->FindAndClearSavedShortcut(11001, 0, static_cast<uint16_t>(slot), 10), -1);
    EXPECT_EQ(shortcutPage, 3);
    EXPECT_EQ(role->shortcuts[0].item, 0);
    EXPECT_EQ(role->shortcuts[1].item, 11002);
    EXPECT_EQ(Saved(3, 0).item, 0);
}

TEST_F(ShortcutLinks, ServerRemovalClearsEntriesAcrossPages) {
    shortcutPage = 2;
    ASSERT_TRUE(role->PutItemOnShortcutBar(1, Give(11001)));
    role->NextShortcutPage();
    ASSERT_TRUE(role->PutItemOnShortcutBar(1, Give(11001)));
    // Each copy is the sole entry of its page, so removing two links empties pages 2 and 3.
    role->RemoveItemShortcuts(11001, 2);
    EXPECT_EQ(shortcutPage, 4);  // the last page emptied turns the bar on
    EXPECT_EQ(Saved(2, 0).item, 0);
    EXPECT_EQ(Saved(3, 0).item, 0);
    EXPECT_EQ(role->CountItemsWithUses(11001, 10), 2);  // both marks released
}

using UseMarks = BagFixture;

TEST_F(UseMarks, EachUseKindMarksItsPageAndSendsItsTarget) {
    struct Case {
        uint8_t kind;
        uint16_t item;
        uint8_t stateBefore, stateAfter;
        const char* request;  // empty: nothing sent
    };
    // Kinds 1 and 4 add the bits of 17 to the state: 20 becomes 21 and 0x80 becomes 0x91, so link
    // and sale marks survive. Kinds 5 and 8 overwrite it with 255, kinds 3 and 7 leave it alone,
    // and 2, 6 and 9 send nothing. Kind 7 is the one that passes on the target 77.
    const Case cases[] = {
        {1, 11001, 0, 17, "use 11001 0"},   {1, 11001, 20, 21, "use 11001 0"},  {1, 11001, 0x80, 0x91, "use 11001 0"},
        {3, 54005, 0, 0, "use 54005 0"},    {4, 34001, 0, 17, "use 34001 0"},   {5, 11001, 0, 255, "use 11001 0"},
        {7, 54005, 0, 0, "use 54005 77"},   {8, 34001, 0, 255, "use 34001 0"},  {2, 11001, 0, 0, ""},
        {6, 11001, 0, 0, ""},               {9, 11001, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        sent.clear();
        const int32_t page = role->PageOfItem(c.item);
        const int32_t slot = Give(c.item);
        role->Slot(page, slot).state = c.stateBefore;
        role->SendUseItem(c.kind, slot, 77);
        EXPECT_EQ(role->Slot(page, slot).state, c.stateAfter);
        EXPECT_EQ(Joined(), c.request);
    }
    // A use mark on a linked slot (21) is not a plain use mark.
    EXPECT_EQ(role->ClearSlotMark(11001, 0, 17, 10), 1);  // the first case's slot
    // No case empties its slot, so slot 1 holds the second case's copy. Its 21 contains the bits
    // of 17, which shows that the clear compares the whole code.
    EXPECT_EQ(role->Slot(1, 1).Code(), 21);
}

TEST_F(UseMarks, AnUnconsciousCharacterUsesNothing) {
    const int32_t slot = Give(11001);
    // 31 refuses with a notice and no request; 30, set further down, lets the same slot be used.
    role->statuses[9] = 31;
    role->SendUseItem(1, slot, 0);
    EXPECT_TRUE(sent.empty());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "昏迷中......"_gbk);
    role->statuses[9] = 30;
    role->SendUseItem(1, slot, 0);
    EXPECT_EQ(Joined(), "use 11001 0");
}

TEST_F(UseMarks, FinishedDropRemovesANormalCopyWhenTheMarkedOneIsGone) {
    Give(11001);
    // No slot carries a drop mark here, so the finished transfer takes the unmarked copy instead
    // of leaving the item behind.
    role->FinishPendingTransfer(11001, 0, true, 10);
    EXPECT_EQ(role->Page(1).count, 0);
    const int32_t slot = Give(11001);
    role->Slot(1, slot).state = 0x80 | 19;
    role->FinishPendingTransfer(11001, 0, false, 10);
    EXPECT_EQ(role->Slot(1, slot).state, 0x80);  // the sale mark survives
}

TEST_F(UseMarks, SaleAndTradeTests) {
    const int32_t slot = Give(11001);
    // The price is above 2,147,483,647, so it would turn negative if it passed through a signed
    // 32-bit value.
    role->MarkSlotsForSale(11001, 0, 4'000'000'000u, 10);
    EXPECT_TRUE(role->IsSlotSellable(1, slot));
    EXPECT_EQ(role->Slot(1, slot).price, 4'000'000'000u);
    // A pending use blocks the sale although the sale mark is still set. Clearing 17 brings the
    // slot back without marking it for sale again.
    role->Slot(1, slot).state |= 17;
    EXPECT_FALSE(role->IsSlotSellable(1, slot));
    role->ClearSlotMark(11001, 0, 17, 10);
    EXPECT_TRUE(role->IsSlotSellable(1, slot));
    EXPECT_FALSE(role->IsSlotSellable(5, 0));
    EXPECT_TRUE(role->IsSlotTradable(1, slot));
    EXPECT_FALSE(role->IsCarryingEscortCargo());
    Item(47161, 30);
    const int32_t cargo = Give(47161);
    // Holding the cargo in the bag is enough to turn the escort test true, and the cargo itself
    // cannot be traded.
    EXPECT_FALSE(role->IsSlotTradable(3, cargo));
    EXPECT_TRUE(role->IsCarryingEscortCargo());
}

}  // namespace
