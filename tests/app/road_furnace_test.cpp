// The alchemy furnace against the practice server, through the real wiring: the furnace item's help
// window opens the furnace once the server has told the furnace's mode, a row and a count send the piece
// request with the recipe's record, the server's start begins the piece's time, and the time-up brings the
// server's result, which takes the material and gives the treasure on both sides and ends the run.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include <algorithm>

#include "base/gbk.h"
#include "devserver/practice_shop.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "handlers/helpers.h"
#include "crafts/windows/mirv_goldstove.h"
#include "crafts/handlers/furnace_messages.h"
#include "player/item_use_frame.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/font_writer.h"
#include "support/recipe_fixture.h"
#include "support/table_writer.h"
#include "ui/zor_cursor.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

constexpr uint16_t RfMedicine = 20001, RfTreasure = 61538;

struct RoadFurnace : GameRoad {
    fixtures::TempDataRoot root;
    Made<Tzor_ItemTable> items;
    std::vector<std::string> serverLog;

    void SetUp() override {
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        int32_t row = 1;
        for (auto [number, kind] : std::initializer_list<std::pair<uint16_t, uint8_t>>{
                 {11001, 1}, {12001, 1}, {RfMedicine, 10}, {45001, 35}, {58119, 38}, {31001, 10}, {RfTreasure, 30}})
            items->SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(number, "i", kind, 1, 0)));
        root.Write("dat\\cmpnent.dat", fixtures::RecipeFile({{.product = 0}, {.product = RfTreasure, .materials = {{RfMedicine, 1}}}}));
    }
    void TearDown() override {
        HelperState() = {};
        Tmirv_GoldStoveForm::fastTestPeriod = false;
        GameRoad::TearDown();
    }
    size_t Logged(const std::string& part) const {
        return static_cast<size_t>(std::count_if(serverLog.begin(), serverLog.end(),
                                                 [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    const PracticeLedger& Ledger() { return server.Shop().LedgerOf(the<Tzor_ManManager>().ownId); }
};

TEST_F(RoadFurnace, OnePieceIsRefinedAndTheServersResultFillsTheBag) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && Routed(119) >= 1; }));
    Tzor_Role& role = the<Tzor_Role>();
    ASSERT_EQ(role.CountItemSlots(RfMedicine), 3);

    // Without a furnace skill the help window's button only tells so.
    Tzor_ItemUse::Hooks().openFeature("alchemy help", 58256, 0);
    ASSERT_NE(find<Tmirv_ExplainForm>(), nullptr);
    find<Tmirv_ExplainForm>()->Proceed();
    EXPECT_EQ(find<Tmirv_GoldStoveForm>(), nullptr);

    the<Tzor_MsgSender>().SendChatLine(1, {}, "/furnace");
    ASSERT_TRUE(RunUntil([] { return TheFurnaceState().kind == 1; }));
    EXPECT_EQ(TheFurnaceState().level, 10);
    Tzor_ItemUse::Hooks().openFeature("alchemy help", 58256, 0);
    find<Tmirv_ExplainForm>()->Proceed();
    Tmirv_GoldStoveForm* w = find<Tmirv_GoldStoveForm>();
    ASSERT_NE(w, nullptr);

    // Row 1 of tool refining: three pieces' worth of material; one is asked for.
    Tmirv_GoldStoveForm::fastTestPeriod = true;
    w->ChooseRecipe(1);
    EXPECT_EQ(w->largest, 3);
    w->OnCountEntered(true, "1");
    ASSERT_TRUE(RunUntil([&] { return w->startTime != 0; }));
    EXPECT_EQ(Logged("life tools request a0 1d 02 00: piece started"), 1u) << "record 2 of the file";
    EXPECT_EQ(role.CountItemSlots(RfMedicine), 3) << "the bag waits for the result";

    ASSERT_TRUE(RunUntil([&] { return role.CountItemSlots(RfTreasure) == 1; }, 200));
    RunUntil([] { return false; }, 5);
    EXPECT_EQ(Logged("life tools request a0 1e: refined 61538"), 1u);
    EXPECT_EQ(role.CountItemSlots(RfMedicine), 2);
    EXPECT_EQ(Ledger().Count(RfMedicine), 2);
    EXPECT_EQ(Ledger().Count(RfTreasure), 1);
    EXPECT_EQ(TheFurnaceState().experience, 1);
    EXPECT_EQ(the<Tmirv_HighLevelSkill>().remainingRuns, 0);
    EXPECT_EQ(w->startTime, 0u) << "the last piece ends the run";
    EXPECT_EQ(Logged("life tools request a0 1d"), 1u) << "no second piece";
}

// A run under way when the scene changes: the stage keeps it (kind 7: the row and the pieces left), and
// the new scene's ready message (49) brings the furnace back and asks for the row's piece again under
// the furnace pointer.
TEST_F(RoadFurnace, ASavedRunGoesOnWhenTheNextSceneIsReady) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && Routed(119) >= 1; }));
    the<Tzor_MsgSender>().SendChatLine(1, {}, "/furnace");
    ASSERT_TRUE(RunUntil([] { return TheFurnaceState().kind == 1; }));
    Tzor_ItemUse::Hooks().openFeature("alchemy help", 58256, 0);
    find<Tmirv_ExplainForm>()->Proceed();
    Tmirv_GoldStoveForm* w = find<Tmirv_GoldStoveForm>();
    ASSERT_NE(w, nullptr);
    w->ChooseRecipe(1);
    w->OnCountEntered(true, "3");
    ASSERT_TRUE(RunUntil([&] { return w->startTime != 0; }));
    ASSERT_EQ(Logged("life tools request a0 1d 02 00"), 1u);

    ASSERT_TRUE(SaveActivity());
    EXPECT_EQ(HelperState().resumeKind, 7);
    Tzor_SceneCtrl& scene = the<Tzor_SceneCtrl>();
    scene.RequestSceneChange(101, 320, 240, 4);
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 2; }));
    RunUntil([] { return false; }, 5);
    EXPECT_EQ(scene.sceneNumber, 101);
    EXPECT_EQ(Logged("life tools request a0 1d 02 00"), 2u) << "the row's piece asked for again";
    Tmirv_GoldStoveForm* again = find<Tmirv_GoldStoveForm>();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->visible);
    EXPECT_EQ(again->product, RfTreasure);
    EXPECT_EQ(the<Tmirv_HighLevelSkill>().remainingRuns, 3);
    // The road has no screen pointer; where one is made it shows the furnace's picture.
    if (const auto* cursor = find<Tzor_Cursor>()) {
        EXPECT_EQ(cursor->mode, 89);
        EXPECT_TRUE(cursor->actionMode);
    }
}

}  // namespace
