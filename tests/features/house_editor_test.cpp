// The house layout editor: opening on a furnished floor, the stall limits of the two floors, the stock a
// placing takes and a deletion gives back, furniture that holds items, dragging with the button held,
// undo, the layout the finish sends, and the floor after the server accepts or refuses it.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "base/global.h"
#include "housing/house_draw.h"
#include "housing/house_editor.h"
#include "housing/rald_house_interior.h"
#include "support/captured_notices.h"
#include "support/house_kind_files.h"

namespace {

using fixtures::KindRecipe;

struct HouseEditorTest : ::testing::Test {
    TRALD_KDraw draw;
    KHouseEditor editor{draw};
    CapturedNotices notices{CapturedNotices::Keep::Utf8};
    std::vector<std::string> sent;
    std::vector<uint8_t> sceneKinds;
    int closes = 0;

    HouseEditorTest() {
        // Every kind is one piece on its own cell, 1 x 1; kinds 1..4 (the large cabinets) stand 2 x 2; kind
        // 9 may not be placed in its first orientation (class 2); the rugs 69..74 lie on the floor (class 7).
        std::vector<KindRecipe> kinds(78);
        for (size_t k = 1; k < kinds.size(); ++k) kinds[k] = {0, 1, 1, {{static_cast<uint16_t>(500 + k), 0, 0}}};
        for (size_t k = 1; k <= 4; ++k) kinds[k].width = kinds[k].depth = 2;
        kinds[9].kindClass = 2;
        for (size_t k = 69; k <= 74; ++k) kinds[k].kindClass = 7;
        EXPECT_TRUE(draw.engine->Pieces.LoadPieceBytes(fixtures::PieceAttrFile({}),
                                                       fixtures::KindFile(kinds, fixtures::TestInteriorKindKeys),
                                                       fixtures::TestInteriorKindKeys));
        draw.engine->Grid.SetSpans({1920, 960});
        draw.engine->HouseKind = 1;
        draw.floor = {10, 10, 40, 40, "23001"};
        SetMap(23005);
        editor.Attach();
        editor.sendLayout = [this](const std::string& payload) { sent.push_back(payload); };
        editor.sendClose = [this] { ++closes; };
        editor.setSceneKind = [this](uint8_t kind) { sceneKinds.push_back(kind); };
    }

    void SetMap(int32_t map) { draw.floorMap = map; }
    KLayoutStore& Store() { return draw.engine->Store; }
    const std::vector<KLayoutRecord>& Working() { return Store().Layout(Store().WorkingIndex()); }
    uint16_t Stock(int32_t categoryRow) { return draw.engine->Pieces.Categories()[static_cast<size_t>(categoryRow)].Stock; }
    // Stock by category row (0-based); everything else 0.
    void OpenWith(std::vector<std::pair<int32_t, int32_t>> stock, std::vector<KHouseContents> contents = {}) {
        std::array<int32_t, KHouseEditor::Categories> s{};
        for (auto [row, amount] : stock) s[static_cast<size_t>(row)] = amount;
        editor.Open(s, contents);
    }
    void Select(uint16_t kind) { draw.engine->SelectFurnitureKind(kind); }
    // A record of the floor the player stands on, as the server's layout put it there.
    void OnFloor(uint16_t kind, uint16_t col, uint16_t row) {
        Select(kind);
        const KKindBlock& b = draw.engine->Pieces.Current;
        Store().StoreFloorRecord(kind, col, row, kind >= 69 && kind <= 74 ? 0 : 1, b.Width, b.Depth);
        Select(0);
    }
    std::vector<uint16_t> WorkingKinds() {
        std::vector<uint16_t> kinds;
        for (const KLayoutRecord& r : Working())
            if (r.Kind != 0) kinds.push_back(r.Kind);
        return kinds;
    }
    // A frame with the button held over cell (c, r).
    void TickAt(int32_t c, int32_t r) {
        const InteriorPoint p = draw.engine->Grid.CellToScreenPos(c, r);
        editor.Tick(p.x, p.y);
    }
};

TEST_F(HouseEditorTest, OpeningReplacesTheFloorTakingItsStock) {
    OnFloor(5, 20, 20);
    OnFloor(17, 25, 25);
    OnFloor(9, 30, 30);  // an orientation that may not stand: not re-placed
    // Category 2 holds the placed small cabinet and one more; the purchase stalls only the placed one.
    OpenWith({{1, 2}, {4, 1}, {2, 1}});
    EXPECT_EQ(WorkingKinds(), (std::vector<uint16_t>{5, 17}));
    EXPECT_EQ(Stock(1), 1);
    EXPECT_EQ(Stock(4), 0);
    EXPECT_EQ(editor.PurchaseStalls, 1);
    EXPECT_EQ(draw.engine->Pieces.CurrentKind, 0);
    EXPECT_FALSE(draw.engine->Editing);
    // The spare layout is the working one: an undo right away changes nothing.
    editor.Undo();
    EXPECT_EQ(WorkingKinds(), (std::vector<uint16_t>{5, 17}));
    EXPECT_EQ(Stock(1), 1);
}

TEST_F(HouseEditorTest, StallLimitsOfTheGroundAndUpperFloors) {
    struct Case {
        int32_t map;
        uint16_t kind;
        int32_t row;
        int placed;
        const char* notice;
    };
    const Case cases[] = {
        {23005, 17, 4, 1, "一楼收购摊只能布置一个"},
        {23006, 18, 4, 0, "二楼不能布置收购摊"},
        {23005, 21, 5, 1, "一楼贩卖摊只能布置一个"},
        {24006, 24, 5, 0, "二楼不能布置贩卖摊"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map * 100 + c.kind);
        SetMap(c.map);
        notices.texts.clear();
        OpenWith({{c.row, 5}});
        Select(c.kind);
        int placed = 0;
        placed += editor.PlaceAtCell(20, 20);
        placed += editor.PlaceAtCell(22, 22);
        EXPECT_EQ(placed, c.placed);
        EXPECT_EQ(notices.texts.back(), c.notice);
        // A refused stall takes no stock and leaves the counter as it was.
        EXPECT_EQ(Stock(c.row), 5 - c.placed);
        EXPECT_EQ(c.kind <= 20 ? editor.PurchaseStalls : editor.SalesStalls, c.placed);
    }
    // Deleting the ground floor's stall lets another one stand.
    SetMap(23005);
    OpenWith({{5, 5}});
    Select(21);
    ASSERT_TRUE(editor.PlaceAtCell(20, 20));
    Select(22);
    EXPECT_FALSE(editor.PlaceAtCell(24, 24));
    editor.DeleteAtCell(20, 20);
    EXPECT_EQ(editor.SalesStalls, 0);
    EXPECT_TRUE(editor.PlaceAtCell(24, 24));
}

TEST_F(HouseEditorTest, WherePiecesMayStand) {
    OpenWith({{0, 9}, {1, 9}, {17, 9}});
    struct Case {
        uint16_t kind;
        int32_t col, row;
        bool can;
    };
    const Case cases[] = {
        {1, 11, 11, true},    // a 2 x 2 footprint ending inside the floor
        {1, 10, 10, false},   // reaching column and row 9
        {5, 41, 20, false},   // past the floor's right edge
        {5, 17, 24, false},   // the ground floor's stair cells of house kind 1
        {1, 19, 26, false},   // a footprint that reaches the stairs at (18, 25)
        {5, 300, 20, false},  // off the grid
    };
    for (const Case& c : cases) {
        Select(c.kind);
        EXPECT_EQ(editor.CanPlaceAt(c.col, c.row), c.can) << c.kind << " " << c.col << "," << c.row;
    }
    // Standing furniture blocks standing furniture, rugs only rugs.
    Select(5);
    ASSERT_TRUE(editor.PlaceAtCell(20, 20));
    EXPECT_FALSE(editor.CanPlaceAt(20, 20));
    Select(69);
    ASSERT_TRUE(editor.PlaceAtCell(20, 20));
    EXPECT_FALSE(editor.CanPlaceAt(20, 20));
    Select(6);
    EXPECT_FALSE(editor.CanPlaceAt(20, 20));
    // Upper floors have no stair area of their own.
    SetMap(23006);
    Select(5);
    EXPECT_TRUE(editor.CanPlaceAt(17, 24));
}

TEST_F(HouseEditorTest, DraggingPlacesOnEveryFreeCellUntilTheStockRunsOut) {
    OpenWith({{1, 3}});
    editor.ChooseHouseCategory(1);
    ASSERT_TRUE(draw.engine->Editing);
    editor.Press();
    for (int32_t c = 20; c <= 24; ++c) TickAt(c, 20);
    editor.Release();
    EXPECT_EQ(WorkingKinds(), (std::vector<uint16_t>{5, 5, 5}));
    EXPECT_EQ(Working()[2].Col, 22);
    EXPECT_EQ(Stock(1), 0);
    EXPECT_EQ(draw.engine->Pieces.CurrentKind, 0);  // the empty category lets go of its kind
    EXPECT_EQ(draw.engine->Draw.Counts[1], 3);
    // The category list shows the name padded to twelve bytes and what is left.
    const std::vector<std::string> lines = editor.CategoryLines();
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(GbkToUtf8(lines[1]), "小型木柜    0");
    // Undo brings back the layout before the press, and the stock with it.
    editor.Undo();
    EXPECT_TRUE(WorkingKinds().empty());
    EXPECT_EQ(Stock(1), 3);
    EXPECT_EQ(draw.engine->Draw.Counts[1], 0);
    // Off the house maps the list is empty and no category can be chosen.
    SetMap(1001);
    EXPECT_TRUE(editor.CategoryLines().empty());
}

TEST_F(HouseEditorTest, WithTheOverlayOnTheGridFollowsEveryChange) {
    draw.houseStyleClass = 1;
    OnFloor(5, 30, 30);
    OpenWith({{0, 2}, {1, 2}, {17, 1}});
    editor.ToggleOverlay();
    ASSERT_TRUE(draw.engine->OverlayOn);
    KCellGrid& grid = draw.engine->Grid;
    EXPECT_TRUE(grid.IsCellBlocked(30, 30));
    EXPECT_FALSE(grid.IsCellBlocked(20, 20));
    EXPECT_TRUE(grid.IsCellBlocked(17, 24));  // the editor keeps the stairs of a style-1 ground floor
    auto sameAsRebuilt = [&] {
        const auto incremental = grid.BlockBits;
        editor.RebuildWorkingBlockingGrid();
        return incremental == grid.BlockBits;
    };
    Select(1);
    ASSERT_TRUE(editor.PlaceAtCell(21, 21));
    EXPECT_TRUE(grid.IsCellBlocked(20, 20));
    EXPECT_TRUE(sameAsRebuilt());
    Select(69);
    ASSERT_TRUE(editor.PlaceAtCell(25, 25));
    EXPECT_FALSE(grid.IsCellBlocked(25, 25));  // a rug blocks nothing
    EXPECT_TRUE(sameAsRebuilt());
    editor.DeleteAtCell(30, 30);
    EXPECT_FALSE(grid.IsCellBlocked(30, 30));
    EXPECT_TRUE(sameAsRebuilt());
    editor.Undo();
    EXPECT_TRUE(grid.IsCellBlocked(30, 30));
    EXPECT_TRUE(sameAsRebuilt());
}

TEST_F(HouseEditorTest, FurnitureHoldingItemsStays) {
    OnFloor(69, 20, 20);  // a rug under the cabinet
    OnFloor(1, 21, 21);   // a large cabinet over (20..21, 20..21) that holds items
    OnFloor(5, 30, 30);
    OpenWith({{0, 1}, {1, 1}, {17, 1}}, {{1, 21, 21}});
    ASSERT_EQ(WorkingKinds(), (std::vector<uint16_t>{69, 1, 5}));
    // Deleting where the rug and the cabinet overlap: the rug goes, the cabinet stays.
    editor.StartDelete();
    editor.Press();
    TickAt(20, 20);
    EXPECT_EQ(WorkingKinds(), (std::vector<uint16_t>{1, 5}));
    EXPECT_EQ(Stock(17), 1);  // the rug is back in stock
    TickAt(20, 20);
    EXPECT_EQ(notices.texts.back(), "此家俱内尚有物品,不能删除");
    EXPECT_EQ(WorkingKinds(), (std::vector<uint16_t>{1, 5}));
    editor.Release();
    // Moving it is refused too; the empty cabinet moves by a press to pick it up and one to put it down.
    editor.StartMove();
    editor.Press();
    TickAt(20, 20);
    EXPECT_EQ(notices.texts.back(), "此家俱内尚有物品,不能编辑");
    TickAt(30, 30);
    EXPECT_EQ(draw.engine->EditMode, KHouseEditor::Carry);
    EXPECT_EQ(draw.engine->Pieces.CurrentKind, 5);
    TickAt(33, 33);  // still the same press: nothing is put down
    editor.Release();
    editor.Press();
    TickAt(33, 33);
    editor.Release();
    // It took the first free record, the rug's.
    ASSERT_EQ(WorkingKinds(), (std::vector<uint16_t>{5, 1}));
    EXPECT_EQ(Working()[0].Col, 33);
    EXPECT_EQ(Stock(1), 0);
    EXPECT_EQ(draw.engine->Pieces.CurrentKind, 0);
}

TEST_F(HouseEditorTest, FinishSendsTheWorkingLayoutAndTheAnswerDecidesTheFloor) {
    OnFloor(5, 20, 20);
    OnFloor(21, 25, 25);
    OpenWith({{1, 2}, {5, 1}});
    editor.ChooseHouseCategory(1);
    editor.Press();
    TickAt(30, 31);
    editor.Release();
    ASSERT_TRUE(editor.Finish());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], std::string({5, 20, 20, 21, 25, 25, 5, 30, 31}));
    EXPECT_EQ(sceneKinds, (std::vector<uint8_t>{8}));
    EXPECT_EQ(editor.SalesStalls, 0);
    EXPECT_FALSE(editor.IsOpen());
    EXPECT_EQ(draw.engine->Draw.Counts[1], 3);  // the sent layout shows while the answer is awaited
    // Refused: the floor as the server keeps it.
    editor.Refused();
    EXPECT_EQ(draw.engine->Draw.Counts[1], 2);
    EXPECT_EQ(Store().Count(Store().CurrentIndex()), 2);
    // An answer to no layout sent changes nothing.
    TRALD_KBuildingNPC building;
    editor.Accepted(&building);
    EXPECT_EQ(Store().Count(Store().CurrentIndex()), 2);
    EXPECT_EQ(building.working[2].kind, 0);
    // Accepted: the floor and the building's copy become what was sent, footprints and all.
    ASSERT_TRUE(editor.Finish());  // the same layout sent again
    editor.Accepted(&building);
    const KLayoutRecord& added = Store().Layout(Store().CurrentIndex())[2];
    EXPECT_EQ(added.Kind, 5);
    EXPECT_EQ(added.Layer, 1);
    EXPECT_EQ(added.Width, 1);
    EXPECT_EQ(building.working[2].kind, 5);
    EXPECT_EQ(building.working[2].column, 30);
    EXPECT_EQ(draw.engine->Draw.Counts[1], 3);
    EXPECT_TRUE(draw.engine->Grid.IsCellBlocked(30, 31));
}

TEST_F(HouseEditorTest, CloseSendsTheEndAndShowsTheFloorAsItWas) {
    OnFloor(5, 20, 20);
    OpenWith({{1, 1}, {4, 1}});
    Select(17);
    ASSERT_TRUE(editor.PlaceAtCell(30, 30));
    editor.Close();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(editor.PurchaseStalls, 0);
    EXPECT_EQ(sceneKinds, (std::vector<uint8_t>{8}));
    EXPECT_EQ(draw.engine->Draw.Counts[1], 1);
    // Presses after the end do nothing.
    editor.Press();
    EXPECT_FALSE(editor.PressActive);
}

}  // namespace
