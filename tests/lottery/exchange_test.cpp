// The item exchange: the recipe file, the conditions, the one-exchange test and the quantity check
// (full-use ingredients, money, load and the 300-item limit), and the window's requests.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/gbk.h"
#include "events/exchange_recipes.h"
#include "events/windows/item_exchange.h"
#include "media/zor_file.h"
#include "net/zor_comm.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/card_files_writer.h"
#include "support/table_writer.h"
#include "support/tempdir.h"
#include "support/wire_fake_socket.h"
#include "ui/ui_fixture.h"

namespace {

// A player described by a table.
struct FakeSubject : ExchangeSubject {
    int64_t online = 0, combat = 0, fame = 0, jianghu = 0, money = 0, carriedWeight = 0, maxLoad = 1000, carried = 0;
    std::map<uint16_t, int64_t> held, heldFull;
    std::map<uint16_t, int32_t> weights;
    std::map<uint16_t, uint8_t> taskUses;
    int64_t OnlineUnits() const override { return online; }
    int64_t CombatExperience() const override { return combat; }
    int64_t Reputation() const override { return fame; }
    int64_t JianghuExperience() const override { return jianghu; }
    uint8_t TaskItemUses(uint16_t item) const override { return taskUses.count(item) ? taskUses.at(item) : 0; }
    int64_t Money() const override { return money; }
    // `full` picks heldFull, otherwise held answers. Nothing ties the two maps together, so a test
    // has to fill both where the code under test asks both questions. A missing item counts as 0,
    // which still satisfies a count of 0.
    bool Holds(uint16_t item, int64_t count, bool full) const override {
        const auto& m = full ? heldFull : held;
        return (m.count(item) ? m.at(item) : 0) >= count;
    }
    // The weights double as the item table: an item without an entry is unknown as well as
    // weightless. Erasing an entry is how a test takes an item out of the table.
    bool ItemKnown(uint16_t item) const override { return weights.count(item) != 0; }
    int32_t ItemWeight(uint16_t item) const override { return weights.count(item) ? weights.at(item) : 0; }
    int64_t CarriedWeight() const override { return carriedWeight; }
    int64_t MaxLoad() const override { return maxLoad; }
    int64_t CarriedItems() const override { return carried; }
};

// The basic exchange: 2 of item 100 and 50 money give 1 of item 500, with no condition set.
fixtures::ExchangeRecipeSpec Recipe(uint16_t id, uint8_t tab) {
    fixtures::ExchangeRecipeSpec r;
    r.id = id;
    r.tab = tab;
    r.product = 500;
    r.productCount = 1;
    r.ingredients[0] = {100, 2};
    r.money = 50;
    return r;
}

// Goes through the file writer and the reader, so the rule tests work on a recipe that was really
// parsed. The index relies on one record giving one recipe.
ExchangeRecipe Read(const fixtures::ExchangeRecipeSpec& spec) { return ReadExchangeRecipes(fixtures::ExchangeFileBytes({spec}))[0]; }

TEST(ExchangeFile, ReadsRecordsAndRefusesBadOnes) {
    // The values show up narrow or signed reads: 0xBEEF is above 32767, the money fills all 32
    // bits, and 0x1234 would come back as 0x3412 with its bytes swapped.
    fixtures::ExchangeRecipeSpec s = Recipe(0x1234, 7);
    s.conditions[0] = {1, 10};
    s.conditions[4] = {5, 30000};
    s.ingredients[3] = {0xBEEF, 9};
    s.money = 0xFFFFFFFF;
    const ExchangeRecipe r = Read(s);
    EXPECT_EQ(r.id, 0x1234);
    EXPECT_EQ(r.tab, 7);
    EXPECT_EQ(r.conditions[4].value, 30000u);
    EXPECT_EQ(r.ingredients[3].item, 0xBEEF);
    EXPECT_EQ(r.ingredients[3].count, 9);
    EXPECT_EQ(r.money, 0xFFFFFFFFu);
    // The set conditions are joined with an underscore: slot 0 shows its value 10, slots 1 to 3
    // are unset and leave no gap, and slot 4 mentions a task without its number 30000.
    EXPECT_EQ(GbkToUtf8(ExchangeConditionText(r)), "上线时数10_完成某特定任务");

    const std::string good = fixtures::ExchangeFileBytes({Recipe(1, 1)});
    EXPECT_THROW(ReadExchangeRecipes(good.substr(0, good.size() - 1)), ExchangeDataError);
    EXPECT_THROW(ReadExchangeRecipes(bytes::Of({0, 0, 1})), ExchangeDataError);
    fixtures::ExchangeRecipeSpec hours = Recipe(1, 1);
    hours.conditions[2] = {1, 89478486};  // 48 x this passes 32 bits
    EXPECT_THROW(ReadExchangeRecipes(fixtures::ExchangeFileBytes({hours})), ExchangeDataError);
    // 48 x 89478485 = 4294967280 still fits 32 bits, so this value is the last one accepted.
    hours.conditions[2] = {1, 89478485};
    EXPECT_NO_THROW(ReadExchangeRecipes(fixtures::ExchangeFileBytes({hours})));
    fixtures::ExchangeRecipeSpec task = Recipe(1, 1);
    // A type 5 value is an item number, which is 16 bits wide, so 65536 is the first value out of
    // range.
    task.conditions[0] = {5, 65536};
    EXPECT_THROW(ReadExchangeRecipes(fixtures::ExchangeFileBytes({task})), ExchangeDataError);
    EXPECT_TRUE(ReadExchangeRecipes(std::string(4, '\0')).empty());

    TempDir dir;
    SetRoots(dir.path(), dir.path());
    // The list starts with one recipe, so finding it empty afterwards proves that the loader
    // cleared it.
    std::vector<ExchangeRecipe> loaded{r};
    EXPECT_TRUE(LoadExchangeRecipes(loaded));  // no file: no recipes
    EXPECT_TRUE(loaded.empty());
    // A cut file makes the loader return false, where the reader on its own throws
    // ExchangeDataError.
    dir.Write("dat/Exchange.dat", good.substr(0, 10));
    EXPECT_FALSE(LoadExchangeRecipes(loaded));
    SetRoots(".", ".");
}

TEST(ExchangeRules, ConditionsCompareUnsignedValues) {
    FakeSubject who;
    struct Case {
        ExchangeCondition c;
        std::function<void(FakeSubject&)> meet;
    };
    // Type 1 counts 48 online units per unit of its value, so a value of 2 needs 96. 3000000000
    // and 40001 lie above the signed 32-bit and 16-bit ranges: read as signed, 3000000000 would be
    // -1294967296 and a subject with no experience would already meet it.
    const std::vector<Case> cases = {
        {{1, 2}, [](FakeSubject& w) { w.online = 96; }},
        {{2, 3000000000u}, [](FakeSubject& w) { w.combat = 3000000000ll; }},
        {{3, 5}, [](FakeSubject& w) { w.fame = 5; }},
        {{4, 7}, [](FakeSubject& w) { w.jianghu = 7; }},
        {{5, 40001}, [](FakeSubject& w) { w.taskUses[40001] = 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.c.type));
        // A new subject for each case, so that a figure set for one condition cannot meet the
        // next.
        FakeSubject w;
        EXPECT_FALSE(ExchangeConditionMet(c.c, w));
        c.meet(w);
        EXPECT_TRUE(ExchangeConditionMet(c.c, w));
    }
    // A task condition with item 0 is met even by a subject who has no task uses at all.
    EXPECT_TRUE(ExchangeConditionMet({5, 0}, who));
    EXPECT_TRUE(ExchangeConditionMet({9, 1}, who));  // unknown types count as met
}

TEST(ExchangeRules, QuantityCheckLimits) {
    fixtures::ExchangeRecipeSpec spec = Recipe(1, 1);
    spec.productCount = 3;
    const ExchangeRecipe r = Read(spec);  // 2 of item 100 and 50 money give 3 of item 500
    FakeSubject w;
    w.weights = {{100, 1}, {500, 2}};
    w.held[100] = w.heldFull[100] = 10;
    w.money = 250;
    w.carried = 290;
    // Five exchanges: 10 consumed, 15 produced, 295 items after.
    EXPECT_EQ(CheckQuantity(r, 5, w), ExchangeCheck::Ok);
    // 295 - 10 consumed + 15 produced = 300: the limit itself is allowed, and what the exchange
    // uses up is taken off first.
    w.carried = 295;  // exactly 300 after
    EXPECT_EQ(CheckQuantity(r, 5, w), ExchangeCheck::Ok);
    w.carried = 296;  // 301
    EXPECT_EQ(CheckQuantity(r, 5, w), ExchangeCheck::NoRoom);
    // With no items carried, only the load can decide the next checks.
    w.carried = 0;
    w.carriedWeight = 980;  // 980 - 10 + 30 = 1000: at the load still fits
    EXPECT_EQ(CheckQuantity(r, 5, w), ExchangeCheck::Ok);
    // 981 - 10 + 30 = 1001, one above the load of 1000.
    w.carriedWeight = 981;
    EXPECT_EQ(CheckQuantity(r, 5, w), ExchangeCheck::NoRoom);
    w.carriedWeight = 0;
    EXPECT_EQ(CheckQuantity(r, 6, w), ExchangeCheck::NotMet);  // 12 needed, and money for 6 missing
    // Five exchanges cost 250. The ten ingredients suffice here, so the missing 1 money alone
    // gives NotMet.
    w.money = 249;
    EXPECT_EQ(CheckQuantity(r, 5, w), ExchangeCheck::NotMet);
    w.money = 250;
    // Ingredients whose uses are below their maximum make the button show but fail the check.
    w.heldFull[100] = 1;
    // CanExchange asks for held items (10, needs 2), while CheckQuantity asks for full ones (1,
    // needs 2).
    EXPECT_TRUE(CanExchange(r, w));
    EXPECT_EQ(CheckQuantity(r, 1, w), ExchangeCheck::NotMet);
    w.heldFull[100] = 10;
    w.weights.erase(500);  // a product missing from the item table
    EXPECT_EQ(CheckQuantity(r, 1, w), ExchangeCheck::NotMet);
    // The recipe number follows the two command bytes with its low byte first: 0x0102 goes out as
    // 02 01.
    EXPECT_EQ(ExchangeRequest(0x0102), bytes::Of({0x96, 0x0F, 0x02, 0x01}));
}

TEST(ExchangeRules, FilterKeepsTheTabAndTheExchangeableOnes) {
    std::vector<ExchangeRecipe> all =
        ReadExchangeRecipes(fixtures::ExchangeFileBytes({Recipe(1, 1), Recipe(2, 2), Recipe(3, 1)}));
    // Only recipe 3 becomes too dear for the 100 money below; recipe 1 still costs 50.
    all[2].money = 1000;
    FakeSubject w;
    // heldFull and weights stay empty: the filter goes by plain possession, not by full uses or
    // the item table.
    w.held[100] = 2;
    w.money = 100;
    // The filtered list points into `all`, which therefore has to outlive it.
    const auto ids = [](const std::vector<const ExchangeRecipe*>& list) {
        std::vector<int> v;
        for (const auto* r : list) v.push_back(r->id);
        return v;
    };
    EXPECT_EQ(ids(FilterExchangeRecipes(all, 1, false, w)), (std::vector<int>{1, 3}));
    EXPECT_EQ(ids(FilterExchangeRecipes(all, 1, true, w)), (std::vector<int>{1}));
    EXPECT_EQ(ids(FilterExchangeRecipes(all, 3, false, w)), (std::vector<int>{}));
}

class ExchangeWindow : public uitest::UiBench {
protected:
    TempDir dir;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView view{*commute};
    Made<Tzor_ItemTable> items;
    Made<Tzor_Role> role;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    ExchangeWindow() {
        SetRoots(dir.path(), dir.path());
        items->SetRecord(1, fixtures::ItemRecordBytes(fixtures::MakeItem(100, "ore", 1, 0, 1)));
        items->SetRecord(2, fixtures::ItemRecordBytes(fixtures::MakeItem(500, "bar", 1, 0, 1)));
        role->StoreAttr(30, 100);
    }
    // The window is closed and the queues are run here, while the link, the tables and the role it
    // works with still exist; members are destroyed only after this body.
    ~ExchangeWindow() override {
        if (auto* w = find<TItem_Exchange>()) w->Close();
        manager->ProcessQueues();
        SetRoots(".", ".");
    }
};

TEST_F(ExchangeWindow, FiveUnitsSendFiveRequestsAndAMissingFileShowsNoRecipes) {
    // Without ingredients or a price, the role can make this exchange five times with nothing in
    // hand.
    fixtures::ExchangeRecipeSpec free = Recipe(0x0203, 1);
    free.ingredients[0] = {};
    free.money = 0;
    dir.Write("dat/Exchange.dat", fixtures::ExchangeFileBytes({free, Recipe(9, 2)}));
    OpenItemExchange();
    TItem_Exchange& w = the<TItem_Exchange>();
    EXPECT_EQ(manager->modalWindow, &w);
    Frame(0, 0);
    ASSERT_NE(w.RowRecipe(0), nullptr);
    EXPECT_EQ(w.RowRecipe(1), nullptr);  // the tab-2 recipe never shows on tab 1
    EXPECT_TRUE(w.exchangeButtons[0]->visible);
    w.QuantityEntered(true, 5, 0);
    // Each unit is a request of its own, with no count in it: quantity 5 gives five equal messages
    // but a single notice.
    EXPECT_EQ(view.normalList, std::deque<std::string>(5, bytes::Of({0x96, 0x0F, 0x03, 0x02})));
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"兑换成功"}));

    // The tab box of tab 2 shows the other recipe; auto-filter on hides it (its ingredient is missing).
    w.MouseDown(1, w.left + 65 * 2 + 5, w.top + 50);
    EXPECT_EQ(w.tab, 2);
    ASSERT_EQ(w.list.size(), 1u);
    w.MouseDown(1, w.left + 25, w.top + 15);
    EXPECT_TRUE(w.autoFilter);
    // The click itself refills the list; no frame has to run in between.
    EXPECT_TRUE(w.list.empty());
    // Drops the texts painted by earlier frames, so that the count below covers the next frame
    // alone.
    painter.Clear();
    Frame(0, 0);
    EXPECT_EQ(painter.TextsOf("无兑换品项"_gbk).size(), 1u);
}

}  // namespace
