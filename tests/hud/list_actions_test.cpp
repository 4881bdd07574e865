// The list handlers: what each click, right click, prompt answer or button sends, or the notice it shows
// instead; how the lines change in place.
#include <gtest/gtest.h>

#include "base/gbk.h"
#include "sea/windows/vosk_mapform.h"
#include "hud/shortcut_pages.h"
#include "world/zor_directory.h"
#include "list_fixture.h"
#include "world/trade_services.h"

namespace {

using accounttest::B;
using listtest::ListBench;

// The fixture seeds two stored entries and one strong box entry. In the sent requests an entry's
// second field goes low byte first, so 0x0102 appears as 2, 1. The fourth field is the count that
// amounts are held against: 4 for the herb, 1 for the sword, 2 for the pill. The base destructor
// resets the shared storage lists, so nothing seeded here reaches the next test.
class ListActions : public ListBench {
protected:
    ListActions() {
        role->StoreAttr(30, 20);  // carrying capacity 100
        TheStorageLists().storage = {{HerbItem, 0x0102, 3, 4, "Herb"}, {SwordItem, 7, 9, 1, "Sword"}};
        TheStorageLists().strongBox = {{PillItem, 5, 0, 2, "Pill"}};
    }
    // Sets page counts without filling slots. The second argument is the share of the total that
    // sits on the fifth page, so Hold(299, 299) leaves page 1 at 0.
    void Hold(int32_t allItems, int32_t fifthPage = 0) {
        role->Page(1).count = allItems - fifthPage;
        role->Page(5).count = fifthPage;
    }
    // The number prompt answered with OK and a number, or Cancel.
    void Answer(int32_t n) {
        input->editor->SetText(std::to_string(n));
        input->OK();
    }
    void CancelPrompt() { input->Cancel(); }
};

TEST_F(ListActions, TakingOneStoredItemChecksRoomAndLoadFirst) {
    // A single take ends in a one-byte amount, here 1. The answer to the number prompt is sent
    // with two amount bytes instead, as the next test shows with 4, 0.
    const std::string takeHerb = B({49, 120, 1}) + B({HerbItem & 0xFF, HerbItem >> 8, 2, 1, 3, 1});
    struct Case {
        const char* name;
        int32_t held, heldBesidesFifth;
        int32_t line;
        std::string sent;
        std::string notice;
    };
    // The two space notices mark different limits. With 300 items held, all on the fifth page, the
    // shorter notice appears; 301 items outside that page give the one that also names the load.
    const Case cases[] = {
        {"299 held", 299, 0, 1, takeHerb, ""},
        {"300 held", 300, 0, 1, "", "空间不足"_gbk},
        {"301 outside the fifth page", 301, 301, 1, "", "空间或负重不足"_gbk},
        {"too heavy", 10, 0, 2, "", "空间或负重不足"_gbk},  // the sword weighs 40 of 100, twice over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowStorageBoxList(*list, 1);
        Hold(c.held, c.held - c.heldBesidesFifth);
        // Two worn swords weigh 80, so the stored one would bring the load to 120 against a
        // capacity of 100. They are taken off at the end of the pass, or a later case would start
        // overloaded.
        if (c.line == 2) role->Equipment(1) = {SwordItem, 0, 0, 0}, role->Equipment(2) = {SwordItem, 0, 0, 0};
        const size_t before = Queued().size();
        // Notices pile up in the note form, so they are cleared for the whole-list comparison
        // below to see this case alone.
        notes->notices.clear();
        ClickLine(c.line - 1);
        EXPECT_EQ(Queued().size(), before + (c.sent.empty() ? 0 : 1));
        if (!c.sent.empty()) { EXPECT_EQ(Last(), c.sent); }
        EXPECT_EQ(Notices(), c.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.notice});
        EXPECT_TRUE(list->IsOpen()) << "the storage list stays open";
        list->Close();
        role->Equipment(1) = {};
        role->Equipment(2) = {};
    }
}

TEST_F(ListActions, AnAmountIsCheckedAgainstTheBagBeforeTheAnswerAndAgainstTheCountAfter) {
    ShowStorageBoxList(*list, 2);
    Hold(10);
    RightClickLine(0);
    ASSERT_EQ(manager->modalWindow, &*input);
    // Hover highlighting is off while the prompt is modal and comes back with the list, after an
    // answer as well as after a cancel.
    EXPECT_FALSE(list->hoverHighlight);
    Answer(4);
    EXPECT_EQ(Last(), B({49, 120, 2, HerbItem & 0xFF, HerbItem >> 8, 2, 1, 3, 4, 0})) << "the whole count";
    EXPECT_EQ(manager->modalWindow, &*list);
    EXPECT_TRUE(list->hoverHighlight);

    RightClickLine(0);
    // The herb's count is 4, so 5 is one too many and brings the notice with the item's name in
    // it.
    Answer(5);
    EXPECT_EQ(Notices().back(), "您没有那么多 "_gbk + "Herb" + " 请重新输入"_gbk);

    // A bag already over the limit answers so even when the prompt is cancelled.
    Hold(301, 0);
    const size_t sent = Queued().size();
    RightClickLine(0);
    CancelPrompt();
    EXPECT_EQ(Notices().back(), "空间或负重不足"_gbk);
    EXPECT_EQ(Queued().size(), sent);
    EXPECT_EQ(manager->modalWindow, &*list);
}

TEST_F(ListActions, TheStrongBoxAmountGoesToItsWindowOnlyWhenHeld) {
    struct StrongBoxModes final : TradeServices {
        std::vector<int32_t> modes;
        void ShowStrongBoxWindow(int32_t mode) override { modes.push_back(mode); }
    } trade;
    TradeServicesSlot().Install(&trade);
    // Locals are destroyed in reverse order, so this guard empties the slot while the fake it
    // points to still exists. Declared before the fake, it would leave the slot pointing at a
    // destroyed object for a moment.
    struct Uninstall {
        ~Uninstall() { TradeServicesSlot().Install(nullptr); }
    } uninstall;
    const std::vector<int32_t>& modes = trade.modes;
    ShowStrongBoxList(*list);
    EXPECT_EQ(list->title, "请选择欲提领物品"_gbk);
    ClickLine(0);
    // A left click opens the strong box window in mode 1 without asking for an amount; an accepted
    // amount opens it in mode 2.
    EXPECT_EQ(modes, std::vector<int32_t>{1});
    RightClickLine(0);
    Answer(3);
    EXPECT_EQ(Notices().back(), "您没有那么多 "_gbk + "Pill" + " 请重新输入"_gbk);
    RightClickLine(0);
    Answer(2);
    // The refused answer of 3 added no mode: the recorder holds the click's 1 and the accepted
    // amount's 2. The amount itself travels through the shared storage lists, not through the
    // window call.
    EXPECT_EQ(modes, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(TheStorageLists().amount, 2);
}

TEST_F(ListActions, TheStrongBoxListStopsAtItsCapacity) {
    // Seven entries beyond the capacity are placed straight into the shared list, so the limit on
    // lines is tested apart from Keep, which cuts a batch as it is stored.
    TheStorageLists().strongBox.assign(StorageLists::StrongBoxCapacity + 7, {PillItem, 0, 0, 1, "Pill"});
    ShowStrongBoxList(*list);
    EXPECT_EQ(list->LineCount(), static_cast<int32_t>(StorageLists::StrongBoxCapacity));
    std::vector<StoredListEntry> kept;
    StorageLists::Keep(kept, std::vector<StoredListEntry>(150), StorageLists::StorageCapacity);
    EXPECT_EQ(kept.size(), StorageLists::StorageCapacity);
}

TEST_F(ListActions, SmallListsSendTheirRequests) {
    struct Case {
        uint8_t sub;
        int32_t line;
        std::string sent;
    };
    const Case cases[] = {
        {138, 1, B({49, 133})}, {138, 2, B({49, 181})}, {114, 1, B({127, 2})}, {114, 2, B({127, 2, 3})},
    };
    for (const Case& c : cases) {
        FillListWindow(255, c.sub, {});
        ClickLine(c.line - 1);
        EXPECT_EQ(Last(), c.sent);
        EXPECT_FALSE(list->IsOpen());
    }
    // Here the handler is called directly with an answer number. Answer 3 sends the same bytes as
    // the second line of list 114, while answer 4 sends a different request.
    ChooseDeletionAnswer(*list, 3);
    EXPECT_EQ(Last(), B({127, 2, 3}));
    ChooseDeletionAnswer(*list, 4);
    EXPECT_EQ(Last(), B({49, 195}));
}

TEST_F(ListActions, TheCardTopUpKeepsNoSecretsAndSaysItIsNotAvailable) {
    // The body is split at the @#@ mark, and LineString counts from one: the part before the mark
    // is string 1, the part after it string 2.
    FillListWindow(255, 134, "CARD0001@#@pw-secret");
    EXPECT_EQ(list->LineString(1), "CARD0001");
    EXPECT_EQ(list->LineString(2), "pw-secret");
    const size_t sent = Queued().size();
    ClickLine(0);
    EXPECT_FALSE(list->IsOpen());
    // The strings are wiped when the line is clicked, before the confirmation is answered, so they
    // are already gone whichever button is pressed there.
    EXPECT_TRUE(list->lineStrings.empty()) << "the list keeps nothing of the card";
    ASSERT_EQ(manager->modalWindow, &*ask);
    EXPECT_EQ(ask->requestId, 76);
    ask->OKClick();
    EXPECT_EQ(Queued().size(), sent) << "the top-up request is not carried";
    EXPECT_EQ(Notices().back(), "此储值方式暂不开放"_gbk);

    // Closed without a choice, the list wipes them as well.
    FillListWindow(255, 135, "CARD0002@#@pw-other");
    list->closeButton->OnClick();
    EXPECT_TRUE(list->lineStrings.empty());
}

TEST_F(ListActions, MedicineLinesCountDownAndGoAtZero) {
    // The chest as the server's deposit answers fill it; the lines are sorted by item number.
    role->AddMedicine(PillItem, 1);
    // The herb is added second but has the lower number, 1001 against 1002, so it takes the first
    // line and the clicks below count from that order.
    role->AddMedicine(HerbItem, 3);
    FillListWindow(255, 103, {});
    ASSERT_EQ(list->lines, (std::vector<std::string>{"Herb        x 3", "Pill        x 1"}));
    ClickLine(0);
    EXPECT_EQ(list->LineText(1), "Herb        x 2");
    EXPECT_EQ(Last(), B({152, 153, HerbItem & 0xFF, HerbItem >> 8, 1, 0}));
    // The pill's count of 1 falls to 0, so its line is erased, yet the list stays open for the
    // remaining herb.
    ClickLine(1);
    EXPECT_EQ(list->LineCount(), 1);
    EXPECT_TRUE(list->IsOpen());

    // The server has not answered the withdrawals yet: the chest holds 4; amounts are cut to it.
    role->AddMedicine(HerbItem, 1);
    RightClickLine(0);
    CancelPrompt();
    EXPECT_TRUE(list->hoverHighlight);
    EXPECT_EQ(manager->modalWindow, &*list);
    EXPECT_EQ(list->LineText(1), "Herb        x 2");
    RightClickLine(0);
    // What remains is worked out from the chest, not from the line: 4 held less 2 taken leaves 2.
    // Taken from the line's own 2, nothing would remain and the line would vanish. The prompt path
    // also writes the count as X2, unlike the x 2 of a click.
    Answer(2);
    EXPECT_EQ(list->LineText(1), "Herb        X2");
    RightClickLine(0);
    // The chest count is still 4, so 10 is cut to 4, nothing remains and the line goes. The
    // emptied list still gets the modal place back.
    Answer(10);
    EXPECT_EQ(list->LineCount(), 0);
    EXPECT_EQ(manager->modalWindow, &*list);
}

TEST_F(ListActions, SectListsChangeTheirLinesInPlace) {
    // A vote once per line: the second click only says so.
    list->SetBounds(175, 85, 500, 379);
    list->closeOnClick = false;
    // The columns are 20, 7 and 13 bytes wide, which puts the votes at offset 40. The vote must
    // rewrite just that field, turning 3/12 into 4/12, and the substr(40) check relies on these
    // widths.
    list->AddLine(PadRight("wang", 20) + std::string(7, ' ') + PadRight("2", 13) + PadLeft("3", 6) + "/12");
    list->values1 = {7};
    list->lineStrings = {"1"};
    // The handler takes a line number counted from one, while ClickLine takes an index from zero,
    // so ClickLine(0) leads to a change in LineText(1).
    list->onClick = [this](int32_t n) { AskExpelVote(*list, n); };
    list->ShowList(TDask_Form::ScrollMode);
    ClickLine(0);
    ask->OKClick();
    EXPECT_EQ(list->LineText(1).substr(40), "     4/12");
    EXPECT_EQ(manager->modalWindow, &*list);
    ClickLine(0);
    EXPECT_EQ(Notices().back(), "此人已投过或无权投票"_gbk);

    // A pardon of the last line of a scrolled list scrolls back by one.
    list->Close();
    list->SetBounds(175, 85, 500, 379);
    list->closeOnClick = false;
    for (int i = 0; i < 30; ++i) {
        list->AddLine("p" + std::to_string(i));
        list->values1.push_back(i);
    }
    list->onClick = [this](int32_t n) { AskPardon(*list, n); };
    list->ShowList(TDask_Form::ScrollMode);
    while (list->ScrollOffset() < 30 - list->scrollBar->rowsShown) list->scrollBar->LineDown();
    const int32_t offset = list->ScrollOffset();
    // The last line can be clicked because the loop above scrolled to the end. With 29 lines left
    // the furthest offset is one less, so keeping the old one would show an empty row at the
    // bottom.
    ClickLine(29);
    ask->OKClick();
    EXPECT_EQ(list->LineCount(), 29);
    EXPECT_EQ(list->ScrollOffset(), offset - 1);
}

}  // namespace

TEST_F(ListActions, TheSectStoreTakesWhatItHoldsAndOnlyForItsMasters) {
    Made<Tzor_FactionManager> sects;
    role->id = 7;
    role->SetSect(5);
    sects->SetFaction(8, 5, "");
    // A two-byte count, then seven bytes per record: item number, a two-byte value, one more byte
    // and a two-byte count. The herb has 3 and the pill 2.
    std::string body = B({2, 0, HerbItem & 0xFF, HerbItem >> 8, 2, 0, 3, 3, 0, PillItem & 0xFF, PillItem >> 8, 0, 0, 0, 2, 0});
    FillListWindow(191, 17, body);
    const size_t sent = Queued().size();
    ClickLine(0);
    EXPECT_EQ(Queued().size(), sent) << "neither master nor officer: clicks do nothing";
    list->Close();

    sects->GetFaction(sects->IndexOfId(5))->officers[7] = 7;  // an officer of rank 4
    FillListWindow(191, 17, body);
    // Taking the whole herb count removes its line, so the pill moves up to index 0 for the click
    // that follows.
    RightClickLine(0);
    Answer(5);
    EXPECT_EQ(Last(), B({161, 18, HerbItem & 0xFF, HerbItem >> 8, 2, 0, 3, 3, 0})) << "5 of a count of 3 takes 3";
    EXPECT_EQ(list->LineCount(), 1);
    ClickLine(0);
    EXPECT_EQ(Last(), B({161, 18, PillItem & 0xFF, PillItem >> 8, 0, 0, 0, 1, 0}));
    EXPECT_EQ(list->LineText(1), PadRight("Pill", 20) + "x 1");
    RightClickLine(0);
    CancelPrompt();
    EXPECT_EQ(list->LineText(1), PadRight("Pill", 20) + "x 1");
    EXPECT_EQ(manager->modalWindow, &*list);
}

TEST_F(ListActions, PrizeAndPetConfirmationsAskByTheirTablesNotTheLineText) {
    std::string longName(80, 'n');
    table->SetRecord(4, listtest::ItemRecord(25082, longName.substr(0, 64), 1, 0));
    table->BuildIndex();
    // The list has no lines in this test, so the prompts can't come from line text; the handlers
    // have just the number they are given.
    ConfirmPrize(*list, 8);
    EXPECT_EQ(ask->requestId, 38);
    EXPECT_EQ(ask->prompt.size(), 76u) << "the name is cut to keep the prompt within 76 bytes";
    ask->OKClick();
    EXPECT_EQ(Last(), B({49, 50, 8})) << "outside a trio the eighth prize is asked for at once";
    ConfirmPetService(*list, 2);
    EXPECT_EQ(ask->prompt, "确定选择「"_gbk + "２.医疗Ｑ宝"_gbk + "」"_gbk);
    EXPECT_EQ(ask->requestId, 32);
    ConfirmPetService(*list, 7);
    // The id is still the one left by service 2, because a number outside the range returns
    // without opening a new question.
    EXPECT_EQ(ask->requestId, 32) << "no seventh service";
}

// ---- helpers of the small lists' neighbours ----
namespace {

TEST(ShortcutPages, TheFirstAndLastFilledPage) {
    std::vector<uint8_t> pages(50 * 8 * ShortcutSlot::Bytes, 0);
    EXPECT_EQ(FindShortcutPage(1, pages, 50), 1);
    EXPECT_EQ(FindShortcutPage(2, pages, 50), 1);
    // Page 7, entry 4 is slot 6 * 8 + 3 = 51 counted from zero. One nonzero byte inside the slot
    // is enough to make the page count as filled, and as it is the sole one, the first and the
    // last search agree.
    pages[(6 * 8 + 3) * ShortcutSlot::Bytes + 1] = 0x9C;  // page 7, entry 4
    EXPECT_EQ(FindShortcutPage(1, pages, 50), 7);
    EXPECT_EQ(FindShortcutPage(2, pages, 50), 7);
    // A mode other than 1 or 2 falls back to page 1, the same answer as when no filled page is
    // found.
    EXPECT_EQ(FindShortcutPage(3, pages, 50), 1);
    EXPECT_EQ(FindShortcutPage(1, pages, 6), 1) << "pages past the count are not read";
    EXPECT_EQ(FindShortcutPage(2, std::vector<uint8_t>(5), 50), 1) << "nor past the bytes held";
}

TEST(WorldMapOffset, ThreeFamiliesOfMaps) {
    UiPoint p{9, 9};
    EXPECT_TRUE(TVosk_MapForm::GetMapOffset(15950, 10, 6, p));
    EXPECT_EQ(p, (UiPoint{205, 80}));
    EXPECT_TRUE(TVosk_MapForm::GetMapOffset(16081, 10, 6, p));
    EXPECT_EQ(p, (UiPoint{-260, 104}));
    EXPECT_FALSE(TVosk_MapForm::GetMapOffset(15951, 10, 6, p));
    // A failed lookup writes zeros over the point left by the call before, so the caller never
    // keeps an old offset.
    EXPECT_EQ(p, (UiPoint{0, 0}));
}

}  // namespace

namespace {

class EquipmentChoice : public ListBench {
protected:
    void Carry(int32_t page, int32_t slot, uint16_t item, uint16_t value, uint8_t uses) {
        role->Slot(page, slot) = InventorySlot{item, value, uses, 1, 0, 0};
        // The count reaches up to the highest slot filled, so Carry(4, 3, ...) gives page 4 a
        // count of 4 with three empty slots before the sword. A search has to pass over those.
        role->Page(page).count = std::max(role->Page(page).count, slot + 1);
    }
};

TEST_F(EquipmentChoice, AMaterialChoiceListsOnlyUndamagedPiecesFromTheFirstFourPages) {
    Carry(1, 0, SwordItem, 1, 9);
    Carry(1, 1, SwordItem, 2, 8);  // damaged
    Carry(2, 0, HerbItem, 0, 5);   // another item
    Carry(4, 3, SwordItem, 3, 9);
    Carry(5, 0, SwordItem, 4, 9);  // the fifth page is never searched
    // The item to look for and the number that goes into the request are handed over in the list's
    // user values, so they are set before the choice is shown.
    list->userValue3 = SwordItem;
    list->userValue4 = 4321;
    ShowEquipmentChoice(*list, 2);
    EXPECT_EQ(list->lines, (std::vector<std::string>{"Sword", "Sword"}));
    // The values 1 and 3 tell the two equal names apart: the first sword of page 1 and the one on
    // page 4. A sword with 8 of its 9 uses left counts as damaged and is skipped.
    EXPECT_EQ(list->values2, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(list->title, "请选择武器装备"_gbk);
    ClickLine(1);
    EXPECT_EQ(Last().substr(0, 3), B({27, 4321 & 0xFF, 4321 >> 8}));
    EXPECT_FALSE(list->IsOpen());

    ShowEquipmentChoice(*list, 99);
    EXPECT_FALSE(list->IsOpen()) << "not a mode: the window is left alone";
}

TEST_F(EquipmentChoice, EachToolChecksItsItemBeforeSending) {
    // The raising item 37513 takes the special weapons of class 2, item 26103 alone.
    constexpr uint16_t ClassTwo = 26103;
    table->SetRecord(4, listtest::ItemRecord(ClassTwo, "Blade", 40, 9, 9));
    table->BuildIndex();
    Carry(1, 0, ClassTwo, 17, 9);
    Carry(1, 1, SwordItem, 17, 9);  // not a special weapon
    Carry(1, 2, ClassTwo, 18, 9);
    ShowEquipmentChoice(*list, 37513);
    ASSERT_EQ(list->lines, (std::vector<std::string>{"Blade", "Blade"}));
    ClickLine(0);
    EXPECT_EQ(Last(), B({49, 191, 37513 & 0xFF, 37513 >> 8, ClassTwo & 0xFF, ClassTwo >> 8, 17, 0, 9}));
    ShowEquipmentChoice(*list, 37513);
    const size_t sent = Queued().size();
    // The limit is tested at the click, not when the list is filled. Both blades are listed, but
    // value 17 is sent and value 18 brings the notice.
    ClickLine(1);
    EXPECT_EQ(Notices().back(), "已达上限"_gbk);
    EXPECT_EQ(Queued().size(), sent);

    // The knock-out tool 37416 looks at byte 14 of the socket record only.
    std::string record(47, '\0');
    // The first byte, 17, matches the value of the item placed on the list below. Byte 14 stays
    // zero, so 37416 refuses, while 37415 sends its request for the same record.
    record[0] = 17;
    record[18] = 1;
    table->PutInlayRecord(record);
    list->userValue2 = 37416;
    list->itemTableA[0] = {SwordItem, 17, 9};
    list->lines = {"Sword"};
    KnockOutStone(*list, 1);
    EXPECT_EQ(Notices().back(), "无法敲除，没有相对应的镶嵌石"_gbk);
    list->userValue2 = 37415;
    KnockOutStone(*list, 1);
    EXPECT_EQ(Last(), B({49, 187, 2, SwordItem & 0xFF, SwordItem >> 8, 17, 0, 9, 37415 & 0xFF, 37415 >> 8}));

    // Repair: a whole item needs none; a worn one goes with the byte of its mode.
    list->userValue2 = 1;
    RepairChosenItem(*list, 1);
    EXPECT_EQ(Notices().back(), "此物品良率完整,无须修复"_gbk);
    list->itemTableA[0].uses = 4;
    RepairChosenItem(*list, 1);
    EXPECT_EQ(Last(), B({159, 57, SwordItem & 0xFF, SwordItem >> 8, 17, 0, 4, 1}));
    RepairChosenItem(*list, 2);  // no such line
    EXPECT_EQ(Last(), B({159, 57, SwordItem & 0xFF, SwordItem >> 8, 17, 0, 4, 1}));
}

}  // namespace
