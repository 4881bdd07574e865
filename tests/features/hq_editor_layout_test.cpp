// The headquarters layout editor on the headquarters drawer: the per-category limits, the shared count of
// the two wooden pillar kinds, the stock, the fixed buildings it never touches, what the finish sends and
// the balance a saved design is checked against.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "base/gbk.h"
#include "housing/house_draw.h"
#include "housing/hq_editor.h"
#include "housing/hq_interior.h"
#include "support/captured_notices.h"
#include "support/house_kind_files.h"

namespace {

// Kinds 0..162, each a 1 x 1 standing building of one piece whose picture is its kind.
std::string HqEditorKinds() {
    std::vector<fixtures::KindRecipe> kinds(163);
    for (size_t k = 1; k < kinds.size(); ++k) kinds[k] = {1, 1, 1, {{static_cast<uint16_t>(k), 0, 0}}};
    return fixtures::KindFile(kinds, fixtures::TestInteriorKindKeys);
}

struct HqEditorTest : ::testing::Test {
    TVosk_KDraw draw;
    KSceneRef scene;
    HqLayoutEditor editor{draw};
    CapturedNotices notices{CapturedNotices::Keep::Utf8};

    HqEditorTest() {
        EXPECT_TRUE(draw.engine->Pieces.LoadPieceBytes(fixtures::PieceAttrFile({{0, 0, 0, 0}}), HqEditorKinds(),
                                                       fixtures::TestInteriorKindKeys));
        draw.sceneRef = [this] { return scene; };
        editor.random = [](uint32_t) { return 0u; };
    }
    void At(int32_t map) {
        scene = {map, 7};
        draw.SetUpHeadquartersScene(map);
        ASSERT_TRUE(editor.SelectTableOfPlace());
        editor.RebuildWorkingBlockingGrid();
    }
    void Choose(uint16_t kind) {
        draw.engine->Editing = true;
        draw.engine->Pieces.CurrentCategoryFirst = 0;
        draw.engine->SelectFurnitureKind(kind);
    }
    int32_t Placed(uint16_t kind) const {
        int32_t n = 0;
        for (const KLayoutRecord& r : draw.engine->Store.Layout(draw.engine->Store.WorkingIndex())) n += r.Kind == kind;
        return n;
    }
    uint16_t Stock(uint16_t first) { return draw.engine->Pieces.CategoryRow(first)->Stock; }
};

TEST_F(HqEditorTest, TheFiftyFirstStonePillarIsRefused) {
    At(9601);
    editor.SetCategoryStock(1, 60);
    Choose(1);
    for (int32_t i = 0; i < 51; ++i) editor.PlaceAtCell(22 + i % 40, 50 + i / 40);
    EXPECT_EQ(Placed(1), 50);
    EXPECT_EQ(Stock(1), 10);
    ASSERT_EQ(notices.texts.size(), 1u);
    EXPECT_EQ(notices.texts[0], "石柱布置数量已达上限");
    // A wall stands as one piece of a wall picture, recorded in the wall grid for the joins.
    const KWallSlot& wall = draw.engine->WallGrid[(300 * 50 + 22) + 300 * 300 * 1];
    EXPECT_EQ(wall.Picture, 1);
}

TEST_F(HqEditorTest, WoodenPillarsOfBothKindsCountTogether) {
    At(9606);
    draw.engine->Grid.FreeAll();
    const int32_t limit = hq_interior::ColumnLimit(9606);
    ASSERT_GT(limit, 60);
    editor.SetCategoryStock(99, 200);
    Choose(99);
    for (int32_t i = 0; i < 45; ++i) editor.PlaceAtCell(10 + i, 20);
    Choose(156);
    for (int32_t i = 0; i < 36; ++i) editor.PlaceAtCell(10 + i, 22);
    EXPECT_EQ(Placed(99), 45);
    EXPECT_EQ(Placed(156), 35);
    ASSERT_EQ(notices.texts.size(), 1u);
    EXPECT_EQ(notices.texts[0], "木柱布置数量已达上限");
    // Beyond the ground's column limit nothing stands. The arrow tower is its own category, though the
    // wooden pillars' run of two kinds reaches its number.
    Choose(100);
    EXPECT_EQ(draw.engine->Pieces.CurrentCategoryFirst, 100);
    editor.SetCategoryStock(100, 5);
    EXPECT_FALSE(editor.CanPlaceAt(limit, 30));
    EXPECT_TRUE(editor.CanPlaceAt(limit - 1, 30));
}

TEST_F(HqEditorTest, StockOverlapAndTheFloor) {
    At(9601);
    editor.SetCategoryStock(12, 1);
    Choose(12);
    EXPECT_FALSE(editor.CanPlaceAt(20, 50));  // left of the courtyard's floor
    editor.PlaceAtCell(30, 50);
    EXPECT_FALSE(editor.CanPlaceAt(30, 50));  // taken
    editor.PlaceAtCell(31, 50);               // no stock left: the selection is dropped
    EXPECT_EQ(Placed(12), 1);
    EXPECT_EQ(draw.engine->Pieces.CurrentKind, 0);
    // Moving it: picked up (stock back), carried, put down where the button is let go.
    draw.engine->EditMode = HqMove;
    KCellGrid& grid = draw.engine->Grid;
    grid.SpanX = grid.SpanY = 0;
    grid.ViewX = 500;
    grid.ViewY = 1200;
    const InteriorPoint from = draw.engine->Grid.CellToScreenPos(30, 50);
    draw.engine->Grid.SetPointer(from.x, from.y);
    editor.Press();
    editor.Tick();
    EXPECT_EQ(draw.engine->EditMode, HqCarry);
    EXPECT_EQ(Placed(12), 0);
    const InteriorPoint to = draw.engine->Grid.CellToScreenPos(40, 60);
    draw.engine->Grid.SetPointer(to.x, to.y);
    editor.Tick();
    editor.Release();
    editor.Tick();
    const auto& working = draw.engine->Store.Layout(draw.engine->Store.WorkingIndex());
    const auto it = std::find_if(working.begin(), working.end(), [](const KLayoutRecord& r) { return r.Kind == 12; });
    ASSERT_NE(it, working.end());
    EXPECT_EQ(std::pair(int(it->Col), int(it->Row)), std::pair(40, 60));
}

TEST_F(HqEditorTest, FixedBuildingsStayAndTheFinishSendsTheRest) {
    At(9606);
    KLayoutStore& store = draw.engine->Store;
    for (const auto& [kind, col, row] : std::vector<std::tuple<uint16_t, uint16_t, uint16_t>>{
             {95, 40, 40}, {98, 40, 40}, {42, 90, 30}, {120, 50, 30}, {78, 60, 30}, {73, 70, 30}})
        store.AddWorkingRecord(kind, col, row, 1, 1, 1);
    // The beast and the cabinet are never deleted; the wall standing on the beast's cell is.
    editor.DeleteAtCell(40, 40);
    editor.DeleteAtCell(70, 30);
    EXPECT_EQ(Placed(95), 1);
    EXPECT_EQ(Placed(98), 0);
    EXPECT_EQ(Placed(73), 1);
    // On the outer grounds banners and the pieces 105..154 are the ground's own and are not sent.
    EXPECT_EQ(editor.LayoutRecords(), std::string({char(78), char(60), char(30), char(73), char(70), char(30)}));
    EXPECT_TRUE(HqLayoutEditor::IsSentRecord(42, 89, 9701));
    EXPECT_FALSE(HqLayoutEditor::IsSentRecord(42, 90, 9701));
    EXPECT_FALSE(HqLayoutEditor::IsSentRecord(161, 10, 9701));
}

TEST_F(HqEditorTest, ADesignNeedsTheStockAndTheLayoutToHoldItsBuildings) {
    At(9606);
    draw.engine->Grid.FreeAll();
    editor.SetCategoryStock(98, 2);
    draw.engine->Store.AddWorkingRecord(98, 10, 10, 1, 1, 1);
    HqDesignFile::Design design{};
    for (int32_t i = 0; i < 4; ++i) design[static_cast<size_t>(i)] = {98, static_cast<uint16_t>(20 + i), 20};
    EXPECT_FALSE(editor.ComputeBalance(design));
    EXPECT_EQ(editor.Balance[static_cast<size_t>(editor.BalanceOffset())], -1);
    design[3] = {};
    design[7] = {101, 30, 31};
    editor.SetCategoryStock(101, 1);
    ASSERT_TRUE(editor.ComputeBalance(design));
    editor.LoadDesign(design);
    const auto& working = draw.engine->Store.Layout(draw.engine->Store.WorkingIndex());
    EXPECT_EQ(working[7].Kind, 101);
    EXPECT_EQ(working[7].UnitCode, 45026);
    EXPECT_EQ(std::pair(int(working[2].Col), int(working[2].Row)), std::pair(22, 20));
    EXPECT_EQ(Placed(98), 3);
    // What a save stores is what the finish would send, in record order.
    const HqDesignFile::Design saved = editor.DesignOfWorking();
    EXPECT_EQ(saved[3], (HqDesignRecord{101, 30, 31}));
    EXPECT_EQ(saved[4], HqDesignRecord{});
}

}  // namespace
