// What may leave the bag (the movement guards) and the bag grid every storage and trade window shows:
// its rows, its page tabs, which slots its cells show, the tooltip delay and the slot a right press
// acts on.
#include "base/frametick.h"
#include "base/gbk.h"
#include "itemwin/storage_grid.h"
#include "itemwin/zor_iteminfoform.h"
#include "player/item_guards.h"
#include "support/table_writer.h"
#include "trade_bench.h"

namespace {

using namespace itemstest;

struct Guards : TradeBench {
    void SetUp() override {
        TradeBench::SetUp();
        int32_t row = 100;
        for (auto [number, kind, itemClass] : std::initializer_list<std::tuple<uint16_t, uint8_t, uint8_t>>{
                 {11178, 1, 0}, {26098, 16, 0}, {11090, 1, 9}, {11091, 1, 4}, {11092, 1, 10}, {11093, 1, 12}}) {
            fixtures::ItemSpec s = fixtures::MakeItem(number, "g" + std::to_string(number), kind, 255, 1);
            s.handling = itemClass;
            (*items)->SetRecord(row++, fixtures::ItemRecordBytes(s));
        }
    }
};

TEST_F(Guards, ActivatedItemsAreRefusedWithTheirNoticeAndOthersNever) {
    struct Case {
        uint16_t item, value;
        uint8_t uses;
        bool refused;
    } const cases[] = {
        {11178, 3, 232, false},  // (3 & 3) x 256 + 232 = 1000: idle
        {11178, 7, 232, false},  // only the low two bits count
        {11178, 4, 232, true},   // 0 x 256 + 232
        {26098, 1000, 77, false},  // the whole value; the uses play no part
        {26098, 999, 232, true},
        {26099, 65535, 0, true},
        {11001, 4, 0, false},  // not a switchable item, whatever its value
        {0, 0, 0, false},
    };
    for (const Case& c : cases) {
        const size_t before = Notices().size();
        EXPECT_EQ(RefuseActivatedItem(c.item, c.value, c.uses), c.refused) << c.item << " value " << c.value;
        EXPECT_EQ(Notices().size(), before + (c.refused ? 1 : 0)) << c.item;
        if (c.refused) {
            EXPECT_EQ(Notices().back(), "该物品已启用，无法执行此动作"_gbk);
        }
    }
}

TEST_F(Guards, MovabilityFollowsTheClassByteAndTheMode) {
    struct Case {
        uint16_t item;
        bool strict, storage, other;
    } const cases[] = {
        {11090, false, true, true},  // class 9: trades refuse it, storage takes it
        {11091, false, false, true},  // class 4
        {11093, false, false, true},  // class 12
        {11092, true, true, true},   // class 10 is not the guard's business
        {40001, true, true, true},   // unknown to the table: class 0
        {11178, true, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsItemMovable(c.item, itemguard::Strict), c.strict) << c.item;
        EXPECT_EQ(IsItemMovable(c.item, itemguard::Storage), c.storage) << c.item;
        EXPECT_EQ(IsItemMovable(c.item, 2), c.other) << c.item;
    }
    EXPECT_TRUE(Notices().empty());
}

TEST_F(Guards, TheBankRefusesClassesTenAndElevenRestrictedItemsAndImmovableOnes) {
    InventorySlot s;
    s.item = 11092;
    EXPECT_EQ(BankStoreRefusal(role(), 1, s, false), "此物品不可储存"_gbk);
    s.item = 11091;
    EXPECT_EQ(BankStoreRefusal(role(), 1, s, false), "此物品不可储存"_gbk);
    s.item = 11090;
    EXPECT_EQ(BankStoreRefusal(role(), 1, s, false), "");
    EXPECT_EQ(BankStoreRefusal(role(), 1, s, true), "此物品不可储存"_gbk);
}

TEST(StorageGridRows, LastRowsComeFromPageLengths) {
    for (auto [length, last] : std::initializer_list<std::pair<int32_t, int32_t>>{
             {0, 0}, {1, 0}, {5, 0}, {6, 1}, {23, 4}, {25, 4}, {515, 102}, {-3, 0}})
        EXPECT_EQ(StorageGridRows::LastRowOf(length), last) << length;
}

TEST_F(Guards, EachPageKeepsItsOwnTopRowAndScrollsNoFurtherThanItsLastRow) {
    for (int i = 0; i < 23; ++i) role().AddItem(11001, uint16_t(i), 0, 1);  // page 1: last row 4
    StorageGridRows rows;
    rows.RefreshRows(&role());
    EXPECT_EQ(rows.lastRow, (std::array<int32_t, 4>{4, 0, 0, 0}));
    rows.ScrollTo(3);
    EXPECT_EQ(rows.SlotOf(2, 1), 22);
    rows.SelectPage(2);
    EXPECT_EQ(rows.TopRow(), 0);
    rows.ScrollTo(9);
    EXPECT_EQ(rows.TopRow(), 0);
    rows.SelectPage(5);  // no such page
    EXPECT_EQ(rows.page, 2);
    rows.SelectPage(1);
    EXPECT_EQ(rows.TopRow(), 3);
    rows.ScrollTo(40);
    EXPECT_EQ(rows.TopRow(), 4);
}

TEST_F(Guards, CellsShowOnlyFreeSlotsAndTheirTooltipAfterFourHundredMilliseconds) {
    Made<Tzor_ItemInfoForm> info;
    role().AddItem(11001, 5, 0, 9);
    role().AddItem(11001, 6, 16, 9);  // busy: drawn empty although the page counts it
    role().AddItem(11001, 7, 20, 9);  // linked to the shortcut bar
    Tzor_Form window;
    StorageGrid grid;
    std::vector<std::pair<int32_t, int32_t>> pressed;
    grid.Build(window, StorageGrid::Common(), [&](int32_t page, int32_t slot, bool) { pressed.push_back({page, slot}); });
    ASSERT_EQ(grid.cells.size(), 20u);
    for (StorageGridCell* c : grid.cells) c->Draw();
    EXPECT_FALSE(grid.cells[0]->hidden);
    EXPECT_EQ(grid.cells[0]->drawnItem, 11001);
    for (size_t i = 1; i < grid.cells.size(); ++i) EXPECT_TRUE(grid.cells[i]->hidden) << i;
    grid.cells[1]->MouseDown(0, 0, 0);
    grid.cells[0]->MouseDown(0, 0, 0);
    EXPECT_EQ(pressed, (std::vector<std::pair<int32_t, int32_t>>{{1, 0}}));

    FrameTick = 10'000;
    grid.cells[0]->FireEnter();
    FrameTick = 10'400;
    grid.cells[0]->Draw();
    EXPECT_EQ(info->shownItem, 0);
    grid.cells[0]->FireLeave();  // leaving cancels the wait
    FrameTick = 10'900;
    grid.cells[0]->Draw();
    EXPECT_EQ(info->shownItem, 0);
    grid.cells[0]->FireEnter();
    FrameTick = 11'301;
    grid.cells[0]->Draw();
    EXPECT_EQ(info->shownItem, 11001);
    EXPECT_EQ(info->shownValue, 5);
    EXPECT_EQ(info->shownPrice, -1);

    // An empty page: every cell hidden, no press reaches the window.
    grid.SelectPage(4);
    EXPECT_TRUE(grid.tabs[3]->selected);
    EXPECT_FALSE(grid.tabs[0]->selected);
    for (StorageGridCell* c : grid.cells) {
        c->Draw();
        EXPECT_TRUE(c->hidden);
        c->MouseDown(0, 0, 0);
    }
    EXPECT_EQ(pressed.size(), 1u);
}

}  // namespace
