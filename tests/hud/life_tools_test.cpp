// The advanced-skill tool windows: the repair crystals and money, the resource radar on the manual clock,
// the alchemy furnace's rows, counts and servant money, and crystal refining's cells, frames and clipping.
#include <gtest/gtest.h>

#include "base/frametick.h"
#include "base/gbk.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "crafts/mirv_stonemaker.h"
#include "features/stalls/vosk_compos.h"
#include "crafts/windows/mirv_goldstove.h"
#include "crafts/windows/mirv_radar.h"
#include "crafts/windows/mirv_repairform.h"
#include "crafts/windows/mirv_stoneform.h"
#include "crafts/handlers/furnace_messages.h"
#include "crafts/handlers/repair_messages.h"
#include "crafts/handlers/resource_zone_messages.h"
#include "handlers/routing.h"
#include "itemwin/dask_grid.h"
#include "list_fixture.h"
#include "support/byte_list.h"
#include "support/recipe_fixture.h"
#include "ui/form_instance.h"
#include "ui/zor_edit.h"
#include "world/zor_mapobject.h"

namespace {

using fixtures::RecipeFile;

std::string Bytes(std::initializer_list<int> v) { return fixtures::ByteList(v); }

class LifeTools : public listtest::ListBench {
protected:
    LifeTools() { role->SetAttribute(30, 100); }  // room to carry
    ~LifeTools() override {
        CloseFormLater(find<Tmirv_HighLevelSkillRepair>());
        CloseFormLater(find<Tmirv_GoldStoveForm>());
        CloseFormLater(find<Tmirv_StoneMaker>());
        CloseFormLater(find<Tmirv_Radar>());
        manager->ProcessQueues();
        destroy<TVosk_ComPos>();
        TheFurnaceState() = FurnaceState{};
        TheRadar() = RadarState{};
    }
    std::vector<std::string> Sent(const std::function<void()>& step) {
        const size_t before = Queued().size();
        step();
        const auto all = Queued();
        return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
    }
    std::string LastNotice() const {
        return notes->notices.empty() ? std::string() : GbkToUtf8(notes->notices.back().text);
    }
    Made<Tmirv_HighLevelSkill> skills;
};

// ---- repair ----

TEST(RepairRules, CrystalsPerKindAndGrade) {
    auto recipe = [](int32_t kind, uint8_t grade) {
        RecipeRecord r;
        r.skills[0].number = kind * 10000 + 1;
        r.level = grade;
        return r;
    };
    struct Case {
        int32_t kind;
        uint8_t grade;
        uint16_t repaired, crystal;
        const char* name;
    } cases[] = {
        {21, 3, 34101, 61003, ""},  {22, 1, 34101, 61011, ""},  {23, 5, 34101, 61025, ""},
        {25, 0, 34105, 16307, "冰系武器修复晶"}, {25, 0, 34345, 16308, "冰系防具修复晶"},
        {25, 0, 34290, 16309, "冰系饰品修复晶"}, {25, 0, 34421, 16310, "日冰武器修复晶"},
        {25, 0, 34462, 16311, "月冰武器修复晶"}, {25, 0, 34383, 16312, "星冰武器修复晶"},
        {25, 0, 34485, 16313, "日冰防具修复晶"}, {25, 0, 34868, 16314, "月冰防具修复晶"},
        {25, 0, 34881, 16315, "星系防具修复晶"}, {25, 0, 34661, 16316, "日系饰品修复晶"},
        {25, 0, 34628, 16317, "月系饰品修复晶"}, {25, 0, 34708, 16318, "星系饰品修复晶"},
        {25, 0, 34364, 0, ""},      {25, 0, 34489, 0, ""},  // outside the table: any item
        {24, 2, 34101, 0, ""},      {0, 0, 34101, 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(repairrules::CrystalFor(recipe(c.kind, c.grade), c.repaired), c.crystal) << c.kind << " " << c.repaired;
        if (c.kind == 25) { EXPECT_EQ(GbkToUtf8(repairrules::IceCrystalOf(c.repaired).name), c.name) << c.repaired; }
    }
    EXPECT_EQ(GbkToUtf8(repairrules::Hint(recipe(22, 4), 34101)), "每一颗修复晶能修复1成 修复此物品需月系4级修复晶");
    EXPECT_EQ(GbkToUtf8(repairrules::Hint(recipe(25, 0), 34364)), "每一颗修复晶能修复2% 修复此物品需");
    EXPECT_EQ(repairrules::Hint(recipe(24, 1), 34101), "");
}

TEST(RepairRules, RecipeItemsSkillsAndMoney) {
    EXPECT_EQ(repairrules::RecipeItemOf(34485), 34481);
    EXPECT_EQ(repairrules::RecipeItemOf(34888), 34881);
    EXPECT_EQ(repairrules::RecipeItemOf(34489), 34489);  // between two blocks: its own recipe
    EXPECT_EQ(repairrules::RecipeItemOf(34101), 34101);
    for (auto [item, skill] : std::initializer_list<std::pair<uint16_t, int32_t>>{
             {34101, 7}, {34463, 7}, {34364, -1}, {34230, 3}, {34548, 3}, {34728, 3}, {34888, 3},
             {34729, -1}, {34270, 1}, {34608, 1}, {34708, 1}, {34595, -1}, {12000, -1}})
        EXPECT_EQ(repairrules::OwnRepairSkillOf(item), skill) << item;
    // Only a whole number up to the money carried is sent (0 takes an offer back); a negative one never
    // wraps to a large u32.
    for (auto [text, sent] : std::initializer_list<std::pair<const char*, int64_t>>{
             {"100", 100}, {"1", 1}, {"101", -1}, {"0", 0}, {"-5", -1}, {"", -1}, {"12a", -1}, {"99999999999", -1}})
        EXPECT_EQ(repairrules::MoneyToSend(text, 100), sent) << text;
}

class Repair : public LifeTools {
protected:
    static constexpr uint16_t Blade = 34105, Plain = 1001;
    Repair() {
        std::string blade = listtest::ItemRecord(Blade, "Blade", 5, 10);
        blade[itemrec::Class] = 11;
        table->SetRecord(20, blade);
        table->BuildIndex();
        make<TVosk_ComPos>(RecipeFile({{.product = 7},
                                       {.product = Blade, .level = 3, .skill1 = 210071, .skill1Level = 40},
                                       {.product = 34481, .level = 2, .skill1 = 220071, .skill1Level = 20}}));
        role->SetAttribute(60, 500);  // money
    }
    ~Repair() override { CloseRepair(); }
    Tmirv_HighLevelSkillRepair& Window() { return FormInstance<Tmirv_HighLevelSkillRepair>(); }
    // The craftsman uses the partner tool on himself; the server opens the repair (189/11) and takes the
    // item he places (189/12), which the window shows on its next frame.
    Tmirv_HighLevelSkillRepair& RepairOwnBlade() {
        Tzor_MapObject self(Tzor_MapObject::Kind::Character);
        self.characterId = role->id;
        manager->SetUnderPointer(&self);
        skills->heldTool = {45233, 2, 3};
        skills->OnPartnerPicked();
        manager->SetUnderPointer(nullptr);
        HandleRepairOffer(Bytes({role->id & 0xFF, role->id >> 8 & 0xFF, 0, 0, 0, 0, 0, 0}));
        Tmirv_HighLevelSkillRepair& w = *find<Tmirv_HighLevelSkillRepair>();
        EXPECT_TRUE(w.PlaceItem(Blade, 3, 4));
        HandleRepairItemPlaced(Bytes({Blade & 0xFF, Blade >> 8, 3, 0, 4, 1}));
        w.Update(*manager);
        return w;
    }
};

TEST_F(Repair, PlacingAnItemChecksItsClassWearAndKindBeforeTheRequest) {
    Tmirv_HighLevelSkillRepair& w = Window();
    EXPECT_FALSE(w.PlaceItem(Plain, 0, 1));
    EXPECT_EQ(LastNotice(), "此物品非进阶武器防具饰品工具 无法修复");
    // Undamaged: refused, and the recipe copied for it is cleared again.
    EXPECT_TRUE(Sent([&] { EXPECT_FALSE(w.PlaceItem(Blade, 3, 10)); }).empty());
    EXPECT_EQ(LastNotice(), "此物品尚未损害 无法修复");
    EXPECT_EQ(w.recipe.product, 0);
    const auto sent = Sent([&] { EXPECT_TRUE(w.PlaceItem(Blade, 3, 4)); });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], Bytes({160, 12, Blade & 0xFF, Blade >> 8, 3, 0, 4, 2, 0}));  // record 2
    // A grade-3 sun recipe takes only the grade-3 sun crystal.
    EXPECT_TRUE(Sent([&] { EXPECT_FALSE(w.AddCrystal(61002, 0, 1)); }).empty());
    EXPECT_EQ(LastNotice(), "修复所需物品不符");
    EXPECT_EQ(Sent([&] { EXPECT_TRUE(w.AddCrystal(61003, 0, 1)); }), std::vector<std::string>{Bytes({160, 13, 0x4B, 0xEE, 0, 0, 1})});
    RepairView full;
    full.crystals.assign(13, RepairCellView{61003, 0, 1});
    w.Sync(full);
    EXPECT_FALSE(w.AddCrystal(61003, 0, 1));
    EXPECT_EQ(LastNotice(), "修复晶已经足够");
}

TEST_F(Repair, CrystalsWaitForAnItemAndOnlyTheOwnerGivesMoneyOrItems) {
    Tmirv_HighLevelSkillRepair& w = Window();
    EXPECT_FALSE(w.AddCrystal(61003, 0, 1));
    EXPECT_EQ(LastNotice(), "尚未放入所要修的物品");

    w.moneyEditor->SetText("600");
    EXPECT_TRUE(Sent([&] { w.SendMoney(); }).empty());
    EXPECT_EQ(LastNotice(), "你身上钱不够");
    EXPECT_EQ(w.moneyEditor->Text(), "0");
    w.moneyEditor->SetText("500");
    EXPECT_EQ(Sent([&] { w.SendMoney(); }), std::vector<std::string>{Bytes({160, 16, 0xF4, 1, 0, 0})});
    // Zero takes the offered money back: it goes out.
    w.moneyEditor->SetText("0");
    EXPECT_EQ(Sent([&] { w.SendMoney(); }), std::vector<std::string>{Bytes({160, 16, 0, 0, 0, 0})});
    EXPECT_EQ(Sent([&] { EXPECT_TRUE(w.GiveItem(Plain, 2, 3)); }), std::vector<std::string>{Bytes({160, 15, 1, 0xE9, 3, 2, 0, 3})});
    EXPECT_EQ(Sent([&] { EXPECT_TRUE(w.TakeBack("GivenItems", Plain, 2, 3)); }),
              std::vector<std::string>{Bytes({160, 15, 2, 0xE9, 3, 2, 0, 3})});

    skills->pickedTarget = 1;  // the craftsman's side
    w.moneyEditor->SetText("5");
    EXPECT_TRUE(Sent([&] {
                    w.SendMoney();
                    EXPECT_FALSE(w.GiveItem(Plain, 2, 3));
                    EXPECT_FALSE(w.PlaceItem(Blade, 3, 4));
                }).empty());
    // Cancelling tells the server, clears both flags and closes the window.
    EXPECT_EQ(Sent([&] { w.Cancel(); }), std::vector<std::string>{Bytes({160, 17, 2})});
    EXPECT_EQ(skills->pickedTarget, 0);
    EXPECT_EQ(find<Tmirv_HighLevelSkillRepair>(), nullptr);
}

// The craftsman learns of the owner's item from the server (189/12): an item of a block of eight is
// repaired by its block's first recipe on his side too, so his crystals are checked against that one.
TEST_F(Repair, TheCraftsmanChecksCrystalsAgainstTheBlockRecipeOfThePlacedItem) {
    role->id = 812;
    Tzor_MapObject owner(Tzor_MapObject::Kind::Character);
    owner.characterId = 900;
    manager->SetUnderPointer(&owner);
    skills->heldTool = {45233, 2, 3};
    skills->OnPartnerPicked();
    manager->SetUnderPointer(nullptr);
    ASSERT_EQ(skills->pickedTarget, 1);
    ASSERT_TRUE(DispatchGuarded(189, Bytes({11, 812 & 0xFF, 812 >> 8, 0, 0, 0, 0, 0, 0})));
    ASSERT_TRUE(DispatchGuarded(189, Bytes({12, 34485 & 0xFF, 34485 >> 8, 0, 0, 4, 1})));
    Tmirv_HighLevelSkillRepair& w = *find<Tmirv_HighLevelSkillRepair>();
    w.Update(*manager);
    EXPECT_EQ(w.recipe.product, 34481);
    EXPECT_TRUE(Sent([&] { EXPECT_FALSE(w.AddCrystal(61003, 0, 1)); }).empty());
    EXPECT_EQ(LastNotice(), "修复所需物品不符");
    EXPECT_EQ(Sent([&] { EXPECT_TRUE(w.AddCrystal(61012, 0, 1)); }), std::vector<std::string>{Bytes({160, 13, 0x54, 0xEE, 0, 0, 1})});
}

// Picking himself with the tool makes the repair his own: the sword-casting level must reach the
// recipe's 40 before the repair goes out.
TEST_F(Repair, ACraftsmanRepairsHisOwnItemOnlyWithTheSkillItNeeds) {
    role->id = 812;
    Tmirv_HighLevelSkillRepair& w = RepairOwnBlade();
    EXPECT_TRUE(skills->repairFlag);
    role->lifeSkillTier3[7] = 39;
    EXPECT_TRUE(Sent([&] { w.Repair(); }).empty());
    EXPECT_EQ(LastNotice(), "技能等级不足..");
    ASSERT_NE(find<Tmirv_HighLevelSkillRepair>(), nullptr);
    role->lifeSkillTier3[7] = 40;
    EXPECT_EQ(Sent([&] { w.Repair(); }), std::vector<std::string>{Bytes({160, 17, 1})});
    manager->ProcessQueues();
    EXPECT_EQ(find<Tmirv_HighLevelSkillRepair>(), nullptr);
}

// The repair flag lasts as long as the repair the tool started: the cancel button and the server's end
// of the repair (189/17, the other side gone) both clear it with the pick flags.
TEST_F(Repair, CancellingOrEndingTheRepairClearsTheRepairFlag) {
    role->id = 812;
    Tmirv_HighLevelSkillRepair& first = RepairOwnBlade();
    EXPECT_EQ(Sent([&] { first.Cancel(); }), std::vector<std::string>{Bytes({160, 17, 2})});
    EXPECT_FALSE(skills->repairFlag);
    EXPECT_EQ(skills->pickedTarget + skills->pickedSelf, 0);
    manager->ProcessQueues();

    RepairOwnBlade();
    ASSERT_TRUE(skills->repairFlag);
    HandleRepairEnd(Bytes({0x2D, 3, 0, 0, 3}));
    EXPECT_FALSE(skills->repairFlag);
    EXPECT_EQ(skills->pickedTarget + skills->pickedSelf, 0);
    EXPECT_EQ(TheRepairSession(), nullptr);
}

// ---- radar ----

// The radar opens on a radar result (189/1: result 1, distance, direction, zone) and blinks by the
// distance the server reports next (189/5).
class Radar : public LifeTools {
protected:
    static Tmirv_Radar& Opened(uint8_t level, uint8_t direction, uint16_t zone) {
        HandleResourceRadar(Bytes({1, level, direction, zone & 0xFF, zone >> 8}));
        return *find<Tmirv_Radar>();
    }
    static void Distance(uint8_t level) { HandleRadarState(Bytes({level})); }
};

TEST_F(Radar, ButtonsByDistanceAndTheFiveMinuteCancel) {
    Tmirv_Radar& r = Opened(3, 2, 7);
    const uint32_t start = FrameTick;
    Tmirv_Radar::Frame f = r.Step(start);
    EXPECT_FALSE(f.applyShown);
    EXPECT_FALSE(f.cancelShown);
    EXPECT_FALSE(r.Step(start + Tmirv_Radar::CancelAfterMs - 1).cancelShown);
    EXPECT_TRUE(r.Step(start + Tmirv_Radar::CancelAfterMs).cancelShown);
    Distance(0);
    f = r.Step(start + 1);
    EXPECT_TRUE(f.applyShown);
    EXPECT_TRUE(f.cancelShown);
    EXPECT_EQ(Sent([&] { r.Apply(); }), std::vector<std::string>{Bytes({160, 2, 7, 0, 1})});
    EXPECT_EQ(Sent([&] { r.CancelSearch(); }), std::vector<std::string>{Bytes({160, 2, 7, 0, 2})});
}

TEST_F(Radar, TwelveSweepStepsThenTheBlipBlinksAndSoundsByLevel) {
    FrameTick = 1000;
    Tmirv_Radar& r = Opened(4, 9, 7);  // a direction outside 1..8 shows no direction frame
    uint32_t now = 1000;
    int directionFrames = 0;
    for (int i = 0; i < 12; ++i) {
        EXPECT_FALSE(r.Step(now += 400).directionFrame) << "400 ms is not more than the step";
        const Tmirv_Radar::Frame f = r.Step(now += 1);
        EXPECT_TRUE(f.sweep);
        directionFrames += f.directionFrame;
    }
    EXPECT_EQ(directionFrames, 0);
    EXPECT_EQ(r.sweepCount, 12);
    Tmirv_Radar::Frame f = r.Step(now += 1);
    EXPECT_TRUE(f.blip);
    EXPECT_STREQ(r.pendingSound, "radars4");  // first sound at once, level 4's
    EXPECT_EQ(r.blipFrame, 0);
    r.Step(now += 281);
    EXPECT_EQ(r.blipFrame, 1);
    EXPECT_EQ(r.pendingSound, nullptr);
    Distance(9);  // beyond the table: the farthest row
    EXPECT_STREQ(RadarLevelOf(9).sound, "radars5");
    r.Step(now += 2001);
    EXPECT_STREQ(r.pendingSound, "radars5");
    EXPECT_TRUE(r.pendingSoundArgument);
}

// ---- furnace ----

class Furnace : public LifeTools {
protected:
    static constexpr uint16_t Ore = HerbItem, Coal = PillItem;
    Furnace() {
        Tell(1, 10);
        // Rows 1 and 4 of tool refining and row 4 of pill refining.
        make<TVosk_ComPos>(RecipeFile({{.product = 61538, .materials = {{Ore, 2}, {Coal, 1}}},
                                       {.product = 61541, .materials = {{Ore, 1}}},
                                       {.product = 61535, .materials = {{Ore, 1}}}}));
        table->SetRecord(30, listtest::ItemRecord(61538, "Treasure", 0, 0));
        table->BuildIndex();
    }
    void Give(uint16_t item, int n) {
        for (int i = 0; i < n; ++i) role->AddItem(item, 0, 0, 0);
    }
    Tmirv_GoldStoveForm& Stove() { return FormInstance<Tmirv_GoldStoveForm>(); }
    // The server's furnace state (189/34): kind 1 tools or 2 pills, the level, no experience.
    static void Tell(uint8_t kind, uint16_t level) {
        HandleServantState(Bytes({34, kind, level & 0xFF, level >> 8, 0, 0, 0, 0}));
    }
};

TEST(FurnaceRules, LevelsProductsAndMaterials) {
    for (auto [level, rows] : std::initializer_list<std::pair<int32_t, int32_t>>{{0, 0}, {5, 1}, {6, 2}, {26, 3}, {51, 4}, {76, 5}, {99, 5}, {100, 6}}) {
        int32_t allowed = 0;
        for (int32_t row = 1; row <= 6; ++row) allowed += goldstove::LevelAllows(row, level);
        EXPECT_EQ(allowed, rows) << level;
    }
    EXPECT_EQ(goldstove::ProductOf(1, 1), 61538);
    EXPECT_EQ(goldstove::ProductOf(6, 2), 61537);
    EXPECT_EQ(goldstove::ProductOf(7, 1), 0);
    EXPECT_EQ(goldstove::ProductOf(1, 0), 0);
    RecipeRecord r;
    r.materials[0] = {1, 2};
    r.materials[1] = {2, 5};
    r.materials[2] = {3, -4};  // a count that is not positive ends the list
    r.materials[3] = {4, 1};
    EXPECT_EQ(goldstove::PiecesAllowed(r, [](uint16_t item) { return item == 1 ? 14 : item == 2 ? 15 : 0; }), 3);
}

TEST_F(Furnace, TheSmallestMaterialCountBoundsTheCountTyped) {
    Give(Ore, 14);
    Give(Coal, 3);
    Tmirv_GoldStoveForm& w = Stove();
    EXPECT_TRUE(Sent([&] { w.ChooseRecipe(1); }).empty());
    EXPECT_EQ(w.largest, 3);
    EXPECT_NE(GbkToUtf8(input->prompt).find("目前身上有3份原料"), std::string::npos);
    EXPECT_TRUE(Sent([&] { w.OnCountEntered(true, "4"); }).empty());
    EXPECT_EQ(LastNotice(), "超过可合成数量数量");
    w.OnCountEntered(true, "3x");
    EXPECT_EQ(LastNotice(), "请输入正确数字");
    EXPECT_EQ(Sent([&] { w.OnCountEntered(true, "3"); }), std::vector<std::string>{Bytes({160, 29, 1, 0})});
    EXPECT_EQ(skills->remainingRuns, 3);
    EXPECT_EQ(skills->furnaceProduct, 61538);

    // The server's start, then the time-up once per piece (the ready flag holds the second one back).
    const uint32_t start = 5000;
    w.startTime = start;
    EXPECT_TRUE(Sent([&] { w.Tick(start + goldstove::PieceMs - 1); }).empty());
    EXPECT_EQ(Sent([&] { w.Tick(start + goldstove::PieceMs); }), std::vector<std::string>{Bytes({160, 30})});
    EXPECT_TRUE(Sent([&] { w.Tick(start + 2 * goldstove::PieceMs); }).empty());
}

TEST_F(Furnace, LevelServantAndAutoRefiningRefusalsAndShortcuts) {
    Tmirv_GoldStoveForm& w = Stove();
    Tell(1, 5);
    EXPECT_TRUE(Sent([&] { w.ChooseRecipe(2); }).empty());
    EXPECT_EQ(LastNotice(), "等级不足");
    w.ChooseRecipe(1);
    EXPECT_EQ(LastNotice(), "原料不够");

    // Wearing the refining charm skips the question and asks for 144 pieces.
    Tell(1, 60);
    role->equipment[4].item = goldstove::AutoRefineItem;
    Give(Ore, 1);
    EXPECT_EQ(Sent([&] { w.ChooseRecipe(4); }), std::vector<std::string>{Bytes({160, 29, 2, 0})});
    EXPECT_EQ(skills->remainingRuns, 144);
    role->equipment[4].item = 0;

    // A hired servant: pill row 4 needs 470 money, rows 5 and 6 are closed.
    skills->servantHired = true;
    Tell(2, 100);
    role->SetAttribute(60, 469);
    w.ChooseRecipe(4);
    EXPECT_EQ(LastNotice(), "雇用仆人状态下 金钱不足");
    w.ChooseRecipe(5);
    EXPECT_EQ(LastNotice(), "请先取消雇用仆人才能练制5级以上虚拟宝物");
    role->SetAttribute(60, 470);
    w.ChooseRecipe(4);
    EXPECT_EQ(GbkToUtf8(input->prompt), "你要系统自动帮你合成吗？");
    EXPECT_EQ(Sent([&] { w.OnCountEntered(true, "1"); }), std::vector<std::string>{Bytes({160, 29, 3, 0})});
    EXPECT_EQ(skills->remainingRuns, 144) << "a servant always refines 144";
    EXPECT_EQ(skills->servantGrade, 4);
}

TEST_F(Furnace, ResultsNeverTakeThePiecesBelowZero) {
    Stove();
    skills->remainingRuns = 0;
    HandleFurnaceResult(Bytes({36, 0x62, 0xF0, 0, 0, 1, 1}));
    EXPECT_EQ(skills->remainingRuns, 0);
    // With pieces left the next one is asked for at once.
    skills->remainingRuns = 2;
    find<Tmirv_GoldStoveForm>()->product = 61538;
    const auto sent = Sent([&] { HandleFurnaceResult(Bytes({36, 0x62, 0xF0, 0, 0, 1, 1})); });
    EXPECT_EQ(skills->remainingRuns, 1);
    EXPECT_EQ(role->CountItemSlots(61538), 2);
    EXPECT_EQ(sent, std::vector<std::string>{Bytes({160, 29, 1, 0})});
}

// The server's start and results move the open furnace: the start stamps its run, a servant short of
// money stops it (the run's time cleared, the pointer plain), and each result frees the next time-up.
TEST_F(Furnace, TheServersStartAndResultsDriveTheWindow) {
    Tmirv_GoldStoveForm& w = Stove();
    FrameTick = 7000;
    HandleFurnaceStarted(Bytes({35}));
    EXPECT_EQ(w.startTime, 7000u);
    skills->servantHired = true;
    skills->servantGrade = 2;
    Tell(2, 100);
    role->SetAttribute(60, 369);
    HandleFurnaceResult(Bytes({36, 0x62, 0xF0, 0, 0, 0, 1}));
    EXPECT_EQ(w.startTime, 0u);
    EXPECT_EQ(LastNotice(), "雇用仆人状态下 金钱不足");
    skills->servantHired = false;
    w.startTime = 7000;
    w.ready = false;
    skills->remainingRuns = 1;
    HandleFurnaceResult(Bytes({36, 0x62, 0xF0, 0, 0, 0, 1}));
    EXPECT_EQ(w.startTime, 0u) << "the last run ends the refining";
    EXPECT_TRUE(w.ready);
}

// ---- crystal refining ----

TEST(StoneRules, CellsAcceptTheirCrystals) {
    struct Case {
        uint16_t item;
        bool one, two, three;
    } cases[] = {{36035, true, false, true}, {36055, false, true, true}, {36041, false, false, false},
                 {44068, false, false, true}, {44069, false, false, false}, {59231, false, false, false},
                 {59496, false, false, true}, {0, false, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(stonemaker::CellAccepts(1, c.item), c.one) << c.item;
        EXPECT_EQ(stonemaker::CellAccepts(2, c.item), c.two) << c.item;
        EXPECT_EQ(stonemaker::CellAccepts(3, c.item), c.three) << c.item;
        EXPECT_FALSE(stonemaker::CellAccepts(4, c.item));
    }
}

TEST(StoneRules, StripFramesAreClippedToTheTargetAndTheStrip) {
    // A 4 x 6 strip of two 4 x 3 frames: frame 1 holds 1..12, with one key pixel.
    std::vector<uint16_t> strip(24, 0);
    for (int i = 0; i < 12; ++i) strip[static_cast<size_t>(12 + i)] = static_cast<uint16_t>(i + 1);
    strip[12 + 5] = 0;
    std::vector<uint16_t> target(5 * 4, 0xAAAA);
    const platform::PixelView t{target.data(), 10, 5, 4}, s{strip.data(), 8, 4, 6};
    stonemaker::DrawStripFrame(t, -1, -2, s, 4, 3, 1);  // hangs over the top left
    std::vector<uint16_t> expect(20, 0xAAAA);
    expect[0] = 10, expect[1] = 11, expect[2] = 12;  // only the frame's last row, columns 1..3
    EXPECT_EQ(target, expect);
    stonemaker::DrawStripFrame(t, 2, 2, s, 4, 3, 1);  // hangs over the bottom right; the key is left out
    expect[2 * 5 + 2] = 1, expect[2 * 5 + 3] = 2, expect[2 * 5 + 4] = 3;
    expect[3 * 5 + 2] = 5, expect[3 * 5 + 4] = 7;
    EXPECT_EQ(target, expect);
    const std::vector<uint16_t> before = target;
    stonemaker::DrawStripFrame(t, 0, 0, s, 4, 3, 2);   // past the strip's end
    stonemaker::DrawStripFrame(t, 0, 0, s, 4, 3, -1);
    stonemaker::DrawStripFrame(t, 900, 0, s, 4, 3, 0);  // wholly outside
    EXPECT_EQ(target, before);
}

TEST(StoneRules, TheRequestFallsDueAtTheFirstFrameFiveSecondsOn) {
    StoneRefining r;
    EXPECT_EQ(r.Advance(100), StoneRefining::Step::Idle);
    r.Start(1000);
    EXPECT_EQ(r.Advance(1060), StoneRefining::Step::Animating);
    EXPECT_EQ(r.fireFrame, 0) << "60 ms is not more than the step";
    for (int i = 1; i <= 14; ++i) r.Advance(1000 + 61 * static_cast<uint32_t>(i));
    EXPECT_EQ(r.fireFrame, 4);  // 14 steps: 10 frames wrap
    EXPECT_EQ(r.smokeFrame, 0);
    EXPECT_EQ(r.Advance(1000 + 5000), StoneRefining::Step::Animating);
    EXPECT_EQ(r.Advance(1000 + 5001), StoneRefining::Step::Finished);
    EXPECT_FALSE(r.Running());
    EXPECT_EQ(r.Advance(1000 + 5002), StoneRefining::Step::Idle);
}

TEST_F(LifeTools, RefiningSendsTheThreeCellsWhenTheFireEnds) {
    Tmirv_StoneMaker& w = FormInstance<Tmirv_StoneMaker>();
    w.ShowModal();
    EXPECT_FALSE(w.DropIntoCell(2, 36035, 0));
    EXPECT_EQ(LastNotice(), "该栏位无法放置此物品");
    EXPECT_TRUE(w.DropIntoCell(1, 36035, 0));
    EXPECT_TRUE(Sent([&] { w.StartRefining(); }).empty());
    EXPECT_EQ(LastNotice(), "晶炼资料不足喔");
    EXPECT_TRUE(w.DropIntoCell(2, 36052, 0));
    EXPECT_EQ(Sent([&] { w.StartRefining(); }), std::vector<std::string>{Bytes({158, 77})});
    EXPECT_FALSE(w.refineButton->visible);
    Advance(5000);
    EXPECT_TRUE(Sent([&] { w.Draw(); }).empty());
    Advance(1);
    EXPECT_EQ(Sent([&] { w.Draw(); }), std::vector<std::string>{Bytes({158, 78, 0xC3, 0x8C, 0xD4, 0x8C, 0, 0})});
    EXPECT_TRUE(w.refineButton->visible);
    EXPECT_EQ(w.cells[0].item, 0);
    EXPECT_EQ(w.cells[1].item, 0);
}

}  // namespace
