// Composition: the recipe file and its index, the list rules by selector and tool, the base-item keys,
// the refusal orders of the compose button and of the automatic step, and what they send.
#include <gtest/gtest.h>

#include <map>

#include "base/frametick.h"
#include "base/gbk.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "crafts/recipe_rules.h"
#include "features/stalls/vosk_compos.h"
#include "itemwin/zor_iteminfoform.h"
#include "crafts/windows/vosk_comchooseform1.h"
#include "crafts/windows/vosk_comchooseform2.h"
#include "crafts/crafts_slice.h"
#include "list_fixture.h"
#include "support/recipe_fixture.h"
#include "ui/bound_listbox.h"
#include "ui/form_instance.h"
#include "world/crafts_services.h"

namespace {

using fixtures::RecipeFile;
using fixtures::RecipeRecordBytes;
using fixtures::RecipeSpec;

TEST(RecipeTable, NumbersRecordsInFileOrderAndIndexesTheLastOfAProduct) {
    // Four records in file order get the numbers 1 to 4. Product 500 is used twice, so it tests
    // the product index, while the second record, of product 0, tests that numbering skips
    // nothing.
    const std::string image = RecipeFile({
                                  {.product = 500, .materials = {{7, 2}, {8, 0}, {9, 5}}, .skill1 = 1905, .skill1Level = 0},
                                  {.product = 0, .materials = {{7, 1}}},
                                  {.product = 600},
                                  {.product = 500, .level = 9},
                              }) +
                              std::string(54, '\x7F');  // a cut tail is no record
    const TVosk_ComPos table(image);
    EXPECT_EQ(table.RecordCount(), 4);
    EXPECT_EQ(table.RecordOf(500), 4);  // the later record wins
    EXPECT_EQ(table.RecordOf(600), 3);  // product 0 still counts in the numbering
    EXPECT_EQ(table.RecordOf(0), 0);    // entry 0 names no record, even with an empty record in the file
    EXPECT_EQ(table.Record(5), nullptr);
    EXPECT_EQ(table.Record(0), nullptr);
    const RecipeRecord& first = *table.Record(1);
    // The materials are {7, 2}, {8, 0}, {9, 5}. The zero in the second place ends the list, so the
    // 5 of item 9 behind it does not count.
    EXPECT_EQ(first.MaterialCount(), 1u);  // the list ends at the first quantity 0
    EXPECT_EQ(first.SkillCount(), 0u);     // level 0: no skill requirement although a number is set
    // The lookup by product goes through the same index as RecordOf, so it yields record 4 with
    // level 9 and not record 1, whose level is left at its default.
    EXPECT_EQ(table.RecipeOf(500)->level, 9);
}

TEST(RecipeTable, KeepsTheFirst17000RecordsOfALongerFile) {
    std::string image;
    // Record n makes product n, so a record's number and its product can be compared directly. The
    // loop writes 17003 records, which still fits the 16-bit product.
    for (int n = 1; n <= TVosk_ComPos::Capacity + 3; ++n) image += RecipeRecordBytes({.product = static_cast<uint16_t>(n)});
    const TVosk_ComPos table(image);
    EXPECT_EQ(table.RecordCount(), TVosk_ComPos::Capacity);
    EXPECT_EQ(table.RecordOf(17000), 17000);
    // Product 17001 occurs only in record 17001, the first one past the capacity. The lookup gives
    // 0, the same answer as for a product that no recipe makes.
    EXPECT_EQ(table.RecordOf(17001), 0);
}

TEST(RecipeTable, SkillNamesAndGrades) {
    struct Case {
        // s is the skill number as a recipe stores it. Grades 21, 22 and 23 go with a sign in
        // brackets between name and level; the other grades here get a plain space. 150000 has no
        // name and falls back to grade 0 and a space.
        int32_t s, grade;
        const char* name;
        const char* separator;
    } cases[] = {
        {1905, 0, "恒山医术", " "},        {190011, 1, "工匠", " "},      {200051, 2, "进阶采矿", " "},
        {210061, 21, "进阶炼铁", "(日)"}, {220001, 22, "进阶伐木", "(月)"}, {230101, 23, "进阶厨师", "(星)"},
        {240071, 2, "进阶铸剑", " "},      {250091, 3, "三阶捕鱼", " "},   {150000, 0, "", " "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(recipeskill::RecipeGrade(c.s), c.grade) << c.s;
        EXPECT_EQ(GbkToUtf8(recipeskill::DisplayName(c.s)), c.name) << c.s;
        EXPECT_EQ(GbkToUtf8(recipeskill::LevelSeparator(c.s)), c.separator) << c.s;
    }
    EXPECT_EQ(recipeskill::AttributeCode(190001), 190);  // the basic life skill k is attribute 190 + 2k
    // 190011 lies one step of ten above 190001, so k = 1 and the code is 190 + 2 * 1 = 192. The
    // compose test below raises this attribute to satisfy skill 190011.
    EXPECT_EQ(recipeskill::AttributeCode(190011), 192);
}

// The key is the number of the item that the product is built on, at a fixed distance within a
// range. In group E 11205 + 320 = 11525 but 11215 - 10 = 11205; in group D 20533 - 1 = 20532; in
// group G 12551 - 260 = 12291 but 12600 - 10 = 12590. Pairs such as 18410 and 18411 stand on both
// sides of a border between two distances.
TEST(RecipeRules, BaseItemKeys) {
    struct Case {
        uint32_t product;
        char group;
        int32_t page;
        uint16_t key;
    } cases[] = {
        {11205, 'E', 1, 11525}, {11215, 'E', 1, 11205}, {18410, 'E', 1, 18730}, {18411, 'E', 1, 18401},
        {20533, 'D', 2, 20532}, {27633, 'D', 2, 27632}, {12551, 'G', 1, 12291}, {12600, 'G', 1, 12590},
        {15760, 'G', 1, 15500}, {15761, 'G', 1, 15751},
    };
    for (const Case& c : cases) {
        const auto rule = BaseItemRuleOf(c.product);
        ASSERT_TRUE(rule) << c.product;
        EXPECT_EQ(rule->group, c.group) << c.product;
        EXPECT_EQ(rule->page, c.page) << c.product;
        EXPECT_EQ(rule->key, c.key) << c.product;
    }
    // These products need no base item and get an empty result. 20532 is among them although it is
    // the base of 20533: being a base does not give an item a rule of its own.
    for (uint32_t none : {20532u, 22536u, 27532u - 1, 11200u, 11501u, 11650u, 16205u})
        EXPECT_FALSE(BaseItemRuleOf(none)) << none;
}

// The facts a list build reads, set by each case.
struct Facts final : RecipeListFacts {
    int32_t tool = 0, phase = 0, scene = 0, lifeValue = 0;
    uint8_t branch = 0, beastLevel = 0;
    // HasSkillLevel ignores its arguments and returns this flag, which stays true in the cases
    // below. What they leave out is therefore left out for another reason than a missing skill
    // level.
    bool skilled = true;
    int32_t HeldTool() const override { return tool; }
    // One value answers for whichever life skill is asked about, so a case sets the level without
    // naming the skill.
    int32_t LifeSkillValue(int32_t, int32_t) const override { return lifeValue; }
    bool HasSkillLevel(int32_t, int32_t, int32_t) const override { return skilled; }
    int32_t EventPhase() const override { return phase; }
    int32_t SceneNumber() const override { return scene; }
    uint8_t BeastBranch(int32_t) const override { return branch; }
    uint8_t BeastLevel(int32_t) const override { return beastLevel; }
    bool IsExcludedCraftItem(uint16_t item) const override { return item == 11777; }
};

// Builds one recipe file and a matching item table that the list cases share. A case changes only
// the facts and the selector, then compares the products in order, so adding a recipe here can
// change the expected lists of several cases.
class RecipeLists : public ::testing::Test {
protected:
    RecipeLists() {
        std::string image;
        int32_t row = 0;
        auto add = [&](const RecipeSpec& r) {
            // The record is written even for product 0, which takes a place in the file but gets
            // no item row. Item rows are numbered from 1, independently of the record numbers.
            image += RecipeRecordBytes(r);
            if (r.product != 0 && !items.GetItemRecordIndex(r.product))
                items.SetRecord(++row, listtest::ItemRecord(r.product, "p" + std::to_string(r.product), 0, 0));
        };
        // Family 11 weapons: offsets for the tool tiers.
        for (uint16_t p : {11150, 11250, 11300, 11301, 11350, 11550, 11600, 11601, 11650, 11850})
            add({.product = p, .materials = {{1, 1}}, .skill1 = 200011, .skill1Level = 1});
        // This product comes last in the expected weapon lists, behind 11850. The lists are not
        // sorted by product number, so moving this line may change the expected order.
        add({.product = 11280, .materials = {{1, 1}}, .station = 24000});
        add({.product = 11777, .materials = {{1, 1}}, .skill1 = 190011, .skill1Level = 1});  // the excluded number
        // Skill 190021 is of the basic kind, so this recipe appears when no special tool is held.
        // The weapons above need 200011, a skill of the second grade, and stay out of that list.
        add({.product = 11120, .materials = {{1, 1}}, .skill1 = 190021, .skill1Level = 1});  // a basic recipe
        // Rings and necklaces.
        add({.product = 23560, .materials = {{1, 1}}});
        add({.product = 23048, .materials = {{1, 1}}});
        // 23660 is in neither ring list below, while its neighbours 23560 and 23048 are in both,
        // which shows that the range for selector 23 is bounded.
        add({.product = 23660, .materials = {{1, 1}}});
        // Headquarters: station 25005 for selector 96 (remapped to 97) and a beast code.
        add({.product = 30001, .materials = {{1, 1}}, .station = 25005});
        // The station is 25235. Its 2 and 3 are the beast level and branch that the list test sets
        // in the facts; with other values there, 30002 would not be expected in the list for
        // selector 96.
        add({.product = 30002, .materials = {{1, 1}}, .station = 25000 + 200 + 10 * 3 + 5});
        // Differs from 25005 only in the last digit and must stay out of the list for selector 96.
        add({.product = 30003, .materials = {{1, 1}}, .station = 25004});
        // Free products and the workbenches.
        add({.product = 49055, .materials = {{1, 1}}});
        // This product and the next belong to the same selector, 41263. The event phase chooses
        // between them: phase 1 lists 63757 and phase 2 lists 63858.
        add({.product = 63757, .materials = {{1, 1}}});
        add({.product = 63858, .materials = {{1, 1}}});
        // A practice block: levels 0, 10, 20, ...
        for (uint16_t o = 0; o < 30; ++o)
            add({.product = static_cast<uint16_t>(61262 + o), .materials = {{1, 1}}, .skill1 = 190081, .skill1Level = static_cast<uint16_t>(o * 10)});
        add({.product = 0});
        // The index is built once the rows are complete, because the list cases look the products
        // up through it.
        items.BuildIndex();
        table = std::make_unique<TVosk_ComPos>(image);
    }
    // Returns only the products, which is enough for most comparisons. Pass out to read the
    // pointer file, the free flag or the abandoned flag of the same build as well.
    std::vector<uint16_t> List(uint16_t selector, RecipeList* out = nullptr) {
        RecipeList l = BuildRecipeList(selector, *table, items, facts);
        if (out) *out = l;
        return l.products;
    }
    Tzor_ItemTable items;
    std::unique_ptr<TVosk_ComPos> table;
    Facts facts;
};

// The weapon cases show how the tool cuts one family into tiers: 45236 takes 11250 and 11300,
// 45237 takes 11301 and 11350, and 11850 is in both. 11150 has a recipe too but is in no tier
// listed here.
TEST_F(RecipeLists, SelectorAndToolChooseTheListAndThePointer) {
    using P = std::vector<uint16_t>;
    struct Case {
        uint16_t selector;
        int32_t tool, phase;
        P products;
        const char* pointer;  // "" none chosen
    } cases[] = {
        {11, 45236, 0, P{11250, 11300, 11550, 11600, 11850, 11280}, "cursor\\cur11_02.ani"},  // weapons t=0
        {11, 45291, 0, P{11250, 11300, 11550, 11600, 11850, 11280}, "cursor\\cur11_02.ani"},  // alias of 45236
        {11, 45237, 0, P{11301, 11350, 11601, 11650, 11850}, "cursor\\cur11_02.ani"},         // t=1
        {11, 45230, 0, P{11550, 11850}, "cursor\\cur04_02.ani"},                               // armour excludes d=600
        {11, 45285, 0, P{11550, 11850}, "cursor\\cur04_02.ani"},
        // Any other tool: offered recipes of grade 1 at most, never 190011.
        {11, 0, 0, P{11120}, "cursor\\cur11_02.ani"},
        {23, 45245, 0, P{23560, 23048}, "cursor\\cur11_02.ani"},
        {23, 45299, 0, P{23560, 23048}, "cursor\\cur11_02.ani"},
        {23, 45236, 0, P{}, ""},  // a tool that is not a ring tool lists nothing
        {96, 0, 0, P{30001, 30002}, ""},
        {99, 0, 0, P{49055}, ""},
        {41263, 0, 1, P{63757}, ""},
        {41263, 0, 2, P{63858}, ""},
        {41003, 0, 0, P{44314, 44315, 44316, 44334, 49510, 49511}, "cursor\\cur04_02.ani"},
        {41010, 45004, 0, P{}, "cursor\\cur16_02.ani"},
        {45205, 0, 0, P{}, "cursor\\cur09_02.ani"},
        {12345, 0, 0, P{}, ""},
    };
    // These three facts matter to selector 96 and stay the same for the whole table; only tool and
    // phase change from row to row.
    facts.scene = 9604;  // headquarters 4
    facts.branch = 3;
    facts.beastLevel = 2;
    for (const Case& c : cases) {
        facts.tool = c.tool;
        facts.phase = c.phase;
        RecipeList l;
        EXPECT_EQ(List(c.selector, &l), c.products) << c.selector << " tool " << c.tool;
        EXPECT_EQ(l.pointerFile.value_or(""), c.pointer) << c.selector << " tool " << c.tool;
        EXPECT_EQ(l.freeFlag, c.selector == 99) << c.selector;
        // An empty list is a normal result here and differs from an abandoned build, which the
        // practice block test below expects.
        EXPECT_FALSE(l.abandoned) << c.selector;
    }
}

TEST_F(RecipeLists, PracticeBlocksListByLevelAndAbandonWithoutARecipe) {
    // The block's recipes need levels 0, 10, 20, 30 and so on. A value of 25 reaches the first
    // three, 61262 to 61264, and at 0 the recipe of level 0 is still listed.
    facts.lifeValue = 25;
    EXPECT_EQ(List(61262), (std::vector<uint16_t>{61262, 61263, 61264}));
    facts.lifeValue = 0;
    EXPECT_EQ(List(61262).size(), 1u);
    RecipeList l;
    // The fixture's block has 30 products, 61262 to 61291, so 61292 is the first number past it.
    EXPECT_TRUE(List(61292, &l).empty());
    EXPECT_TRUE(l.abandoned);  // the block's products have no recipe
}

// ---- the recipe window ----

class Compose : public listtest::ListBench {
protected:
    static constexpr uint16_t Ore = 1001;  // HerbItem of the bench, page 1
    Compose() {
        table->SetRecord(10, listtest::ItemRecord(Product, "Blade", 0, 0));
        table->SetRecord(11, listtest::ItemRecord(58099, "Chest", 0, 0));
        table->SetRecord(12, listtest::ItemRecord(58419, "Talisman", 0, 0));
        table->SetRecord(13, listtest::ItemRecord(11525, "Base", 0, 0));
        table->SetRecord(14, listtest::ItemRecord(11205, "Upgrade", 0, 0));
        table->BuildIndex();
        // Enough spirit by default, so that a case meets the spirit refusal only when it sets this
        // attribute to 0 itself.
        role->SetAttribute(26, 200);  // spirit
        // The time of the last composition is static and outlives the window. Without the reset, a
        // composition sent by an earlier test could make the first click of this one do nothing.
        TVosk_ComChooseForm2::lastComposeTime.reset();
    }
    ~Compose() override {
        // A composition that was sent has already closed the window, so it is looked up and not
        // assumed. If it is still there, it leaves the modal state and the manager before it is
        // deleted, and the recipe table goes last because the window reads its recipes from it.
        if (auto* w = find<TVosk_ComChooseForm2>()) {
            manager->SetModal(false, w);
            manager->RemoveForm(w);
            delete w;
        }
        manager->ProcessQueues();
        destroy<TVosk_ComPos>();
    }
    static constexpr uint16_t Product = 50123;
    // A window over the recipes with the first one's product chosen.
    TVosk_ComChooseForm2& Open(std::initializer_list<RecipeSpec> recipes, uint16_t selector = 0) {
        // The table must exist before the window shows a product, since the requirements come from
        // it. The list needs at least one recipe, as its first one is selected below.
        make<TVosk_ComPos>(RecipeFile(recipes));
        auto& w = FormInstance<TVosk_ComChooseForm2>();
        w.selector = selector;
        w.ShowRequirements(recipes.begin()->product);
        return w;
    }
    void Give(uint16_t item, int n) {
        // Adds the items one by one, so n is the number of AddItem calls and not a stack size.
        for (int i = 0; i < n; ++i) role->AddItem(item, 0, 0, 0);
    }
    std::vector<std::string> Sent(const std::function<void()>& step) {
        // Messages stay queued, so those sent by the step are the ones behind the old length. The
        // step must not empty the queue, or the range below would start past its end.
        const size_t before = Queued().size();
        step();
        const auto all = Queued();
        return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
    }
    // Notices are stored in GBK and converted here, so that they compare with the UTF-8 literals
    // of this file.
    std::string LastNotice() const { return notes->notices.empty() ? std::string() : GbkToUtf8(notes->notices.back().text); }
};

TEST_F(Compose, RequirementLines) {
    auto& w = Open({{.product = Product, .materials = {{Ore, 3}, {58099, 1}}, .level = 7, .skill1 = 210061, .skill1Level = 4,
                     .skill2 = 190011, .skill2Level = 2, .station = 0, .rank = 3},
                    {.product = 49100, .materials = {{44156, 2}}, .station = 27001, .rank = 2}});
    std::vector<std::string> lines;
    for (const auto& l : w.requirementList->lines) lines.push_back(GbkToUtf8(l));
    EXPECT_EQ(lines, (std::vector<std::string>{"7 级", "需要原料: Herbx3", "          Chestx1", "需要技能: 进阶炼铁(日)4",
                                                "          工匠 2"}));  // station 0: no rank line
    // This recipe sets no level and the material line is still the second one. With station 27001
    // the rank now gets its line at the end.
    w.ShowRequirements(49100);
    EXPECT_EQ(GbkToUtf8(w.requirementList->lines[1]), "需要原料: 木材x2");
    EXPECT_EQ(GbkToUtf8(w.requirementList->lines.back()), "组织位阶: 2");
}

TEST_F(Compose, ComposeSendsTheRecordAndClosesOrRefusesInOrder) {
    auto& w = Open({{.product = 7}, {.product = Product, .materials = {{Ore, 2}}, .skill1 = 190011, .skill1Level = 5}});
    // Open has chosen product 7, the first recipe. Choosing the second one makes record 2 the
    // number expected in the message.
    w.ShowRequirements(Product);
    // Refusals in their order: spirit, materials, skill; each leaves nothing sent.
    role->SetAttribute(26, 0);
    EXPECT_TRUE(Sent([&] { w.ComposeClick(); }).empty());
    EXPECT_EQ(LastNotice(), "(神不足)脑中一片混乱...");
    role->SetAttribute(26, 200);
    // One ore of the two needed. With spirit restored, the material check is the next to refuse.
    Give(Ore, 1);
    w.automatic = true;
    EXPECT_TRUE(Sent([&] { w.ComposeClick(); }).empty());
    EXPECT_EQ(LastNotice(), "原料不够");
    Give(Ore, 1);
    // Set again so that the check after the skill refusal does not depend on what the material
    // refusal did to the flag.
    w.automatic = true;
    EXPECT_TRUE(Sent([&] { w.ComposeClick(); }).empty());
    EXPECT_EQ(LastNotice(), "技能不足");
    EXPECT_TRUE(w.automatic);  // a skill from 10000 leaves the automatic flag
    // 192 is the attribute of skill 190011, and 5 is exactly the required level, so reaching the
    // level is enough.
    role->StoreAttr(192, 5);
    const auto sent = Sent([&] { w.ComposeClick(); });
    ASSERT_EQ(sent.size(), 1u);
    // The message starts with 27 and then the record number in two bytes, low byte first.
    EXPECT_EQ(sent[0].substr(0, 3), accounttest::B({27, 2, 0}));  // record 2
    // The last five bytes describe the base item. This product needs none, so they are zero; the
    // base item test below shows them filled.
    EXPECT_EQ(sent[0].substr(sent[0].size() - 5), std::string(5, '\0'));
    EXPECT_EQ(find<TVosk_ComChooseForm2>(), nullptr);
    EXPECT_EQ(find<TVosk_ComPos>(), nullptr);
    // The next click within 1.5 s does nothing.
    auto& again = Open({{.product = Product}});
    // 1200 ms after the composition the click is ignored, and after 400 more, at 1600, it sends.
    // The ignored click must not restart the wait, or those 400 ms would not be enough. The
    // earlier refusals do not start it either, since the clock stood still between them and the
    // composition.
    FrameTick += 1200;
    EXPECT_TRUE(Sent([&] { again.ComposeClick(); }).empty());
    FrameTick += 400;
    EXPECT_EQ(Sent([&] { again.ComposeClick(); }).size(), 1u);
}

TEST_F(Compose, MedicineChestCountsOnlyForItsRecordsAndTheChestSelector) {
    // Records 1100 and 1180 of a file, each needing two ores that lie only in the chest.
    auto chest = [&](int32_t record, uint16_t selector) {
        TVosk_ComChooseForm2::lastComposeTime.reset();
        std::string image;
        // Fills the file up to the wanted place, because the chest rule goes by the record's
        // number. Product lies outside the filler numbers, so the index finds only the last
        // record.
        for (int n = 1; n < record; ++n) image += RecipeRecordBytes({.product = static_cast<uint16_t>(n)});
        image += RecipeRecordBytes({.product = Product, .materials = {{Ore, 2}}});
        make<TVosk_ComPos>(image);
        auto& w = FormInstance<TVosk_ComChooseForm2>();
        w.selector = selector;
        w.ShowRequirements(Product);
        return Sent([&] { w.ComposeClick(); });
    };
    Give(58099, 1);
    // Five ores in the chest and none in the bag: a composition that needs two can succeed only if
    // the chest counts.
    role->medicineBox[0] = {Ore, 5};
    EXPECT_EQ(chest(1100, 58098).size(), 1u);
    // Same selector and same chest as in the call before; only the record number differs, and 1180
    // is outside the records that may use the chest.
    EXPECT_TRUE(chest(1180, 58098).empty());
    EXPECT_EQ(LastNotice(), "原料不够");
    TVosk_ComChooseForm2::lastComposeTime.reset();
    EXPECT_TRUE(chest(1100, 40145).empty());  // any other selector counts the bag slots first
}

TEST_F(Compose, BaseItemGroupsAskForTheBaseFromTheBag) {
    auto& w = Open({{.product = 11205, .materials = {{Ore, 1}}}});
    Give(Ore, 1);
    // Product 11205 has the key 11525, so these two are its possible bases. Each copy gets an
    // entry of its own, since the player chooses a particular one.
    Give(11525, 2);
    // The click passes its checks but only opens the list of bases; the message waits for the
    // choice.
    EXPECT_TRUE(Sent([&] { w.ComposeClick(); }).empty());
    ASSERT_EQ(w.baseItems.size(), 2u);
    EXPECT_EQ(w.baseItems[0].item, 11525);
    EXPECT_EQ(list->LineCount(), 2);
    // A choice past the two entries sends nothing and keeps the list usable, as the valid choice
    // that follows still sends.
    EXPECT_EQ(Sent([&] { w.BaseItemChosen(3); }).size(), 0u);
    const auto sent = Sent([&] { w.BaseItemChosen(1); });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].substr(0, 3), accounttest::B({27, 1, 0}));
    // 11525 is 0x2D05, written low byte first as 05 2D. The three zeros are the value and the uses
    // of the chosen copy.
    EXPECT_EQ(sent[0].substr(8), accounttest::B({0x05, 0x2D, 0, 0, 0}));  // item 11525, value 0, uses 0
    // The pointer resting on a base item's line shows that item in the tooltip, once while it stays.
    CraftsServicesSlot().Install(&TheCraftsSlice());
    std::vector<uint16_t> tips;
    TheListWindowHooks().showItemTip = [&](uint16_t item, uint16_t, int32_t, int32_t, int32_t, uint8_t) {
        tips.push_back(item);
    };
    // Reports a visible tooltip once one was requested. The second Update then finds it showing
    // and does not ask again, which leaves a single entry in tips.
    TheListWindowHooks().itemTipVisible = [&] { return !tips.empty(); };
    const UiRect second = list->LineRect(1);
    manager->pointerX = second.left + 1;
    manager->pointerY = second.top + 1;
    list->Update(*manager);
    list->Update(*manager);
    EXPECT_EQ(tips, std::vector<uint16_t>{11525});
    // The hooks are global and hold references to the local tips, so they must be emptied before
    // this test returns.
    TheListWindowHooks().showItemTip = nullptr;
    TheListWindowHooks().itemTipVisible = nullptr;
    CraftsServicesSlot().Install(nullptr);
    // Auto-compose refuses such products before anything else.
    role->SetAttribute(26, 0);
    // Spirit is 0 here, yet the notice is about the product, which proves that this check comes
    // first.
    w.AutoComposeClick();
    EXPECT_EQ(LastNotice(), "此装备无法自动合成");
}

TEST_F(Compose, AutomaticStepsRefuseInOrderAndStopTheLoop) {
    // A skill number below 10000 is a martial-art skill, read from the role's skills and not from
    // an attribute. Its refusal clears the automatic flag, unlike that of 190011 in the compose
    // test.
    auto& w = Open({{.product = Product, .materials = {{Ore, 2}}, .skill1 = 1234, .skill1Level = 3}});
    Give(Ore, 5);
    w.AutoComposeClick();
    // The martial-art skill fails: notice, and the automatic flag is cleared.
    EXPECT_EQ(LastNotice(), "技能不足");
    role->SetSkill(1234, 3, 0);
    w.AutoComposeClick();
    // Five ores at two per composition make 5 / 2 = 2 portions; the odd ore is not counted.
    EXPECT_EQ(GbkToUtf8(ask->prompt), "目前身上有2份原料可以合成「」，你是否要系统自动帮你逐一合成？");
    auto sent = Sent([&] { w.AutoComposeAnswered(true); });
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_TRUE(w.automatic);
    // The server takes two ores per composition; each step checks again.
    role->RemoveItems(Ore, 0, 2, 0, 0);
    // Three ores are left, enough for one more. FrameTick has not moved since the first message,
    // so the wait between clicks of the button does not hold back an automatic step.
    EXPECT_EQ(Sent([&] { w.ComposeNext(); }).size(), 1u);
    role->RemoveItems(Ore, 0, 2, 0, 0);
    notes->notices.clear();
    // One ore is left of the two needed. The step refuses and clears the flag, which ends the loop
    // without the player's doing.
    EXPECT_TRUE(Sent([&] { w.ComposeNext(); }).empty());
    EXPECT_EQ(LastNotice(), "原料不够");
    EXPECT_FALSE(w.automatic);
    EXPECT_NE(find<TVosk_ComChooseForm2>(), nullptr);  // a step never closes the window
}

TEST_F(Compose, CategoryWindowOpensTheRecipeWindowOnTheChosenCategory) {
    struct Case {
        int32_t tool, line;
        uint16_t category;
    } cases[] = {{45245, -1, 23}, {45006, 3, 22}, {12345, -1, 25}, {41002, 5, 18}};
    for (const Case& c : cases) {
        auto& w = OpenCategoryWindow(c.tool);
        if (c.line >= 0) w.ChooseLine(c.line);
        EXPECT_FALSE(w.dropDownOpen);
        w.OkClick();
        manager->ProcessQueues();
        ASSERT_NE(find<TVosk_ComChooseForm2>(), nullptr);
        EXPECT_EQ(find<TVosk_ComChooseForm2>()->selector, c.category) << c.tool;
        EXPECT_EQ(find<TVosk_ComChooseForm1>(), nullptr);
        // Closes the recipe window and lets the manager process the removal, so that the next tool
        // does not find the window of this one.
        find<TVosk_ComChooseForm2>()->CancelClick();
        manager->ProcessQueues();
    }
}

// The recipe lines under the pointer open the product's description at the screen's top-left corner, once
// per line entered; leaving the lines closes it, but not a tooltip some other cell opened meanwhile.
TEST_F(Compose, RecipeLinesShowTheProductsDescriptionUntilThePointerLeavesThem) {
    Made<Tzor_ItemInfoForm> info;
    manager->AddForm(&*info);
    table->SetRecord(15, listtest::ItemRecord(49055, "Lamp", 0, 0));
    table->BuildIndex();
    auto& w = Open({{.product = 49055, .materials = {{Ore, 1}}}});
    // Category 99 lists the free products, and 49055 is the only recipe in the table, hence the
    // single line expected below.
    w.SelectCategory(99);
    w.SetVisible(true);
    ASSERT_EQ(w.recipeList->Count(), 1);
    const UiPoint line{w.left + 40 + 10 + 4, w.top + 44 + 10 + 4};
    Frame(line.x, line.y);
    ASSERT_TRUE(info->visible);
    EXPECT_EQ(std::make_tuple(info->shownItem, info->shownValue, info->shownPrice), std::make_tuple(uint16_t{49055}, uint16_t{0}, -1));
    EXPECT_EQ(std::make_pair(info->left, info->top), std::make_pair(20, 20));  // centred on (25, 25), kept inside
    // Hidden by hand while the pointer stays on the line. A window that showed the item in each
    // frame would bring it back at once.
    info->SetVisible(false);
    Frame(line.x, line.y);
    EXPECT_FALSE(info->visible) << "shown once per line entered";
    info->SetVisible(true);
    Frame(line.x, line.y + 200);
    EXPECT_FALSE(info->visible) << "leaving the lines closes the description";
    // Stands for a tooltip opened by another cell while the pointer is already off the lines. Only
    // the step from a line to outside closes the form, so a further frame outside must leave it
    // alone.
    info->ShowItem(Ore, 0, 0, 300, 300, -1);
    Frame(line.x, line.y + 200);
    EXPECT_TRUE(info->visible) << "another cell's tooltip stays";
    // The manager holds a plain pointer to the form, so it is taken out before the local object is
    // destroyed at the end of the test.
    manager->RemoveForm(&*info);
}

}  // namespace
