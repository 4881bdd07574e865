// The windows of the house editor and the game board: the board's rows and the mini-games they start
// (also after a second opening), its scrolling and its flag; the toolbar's category list and finish; the
// stock window's lines.
#include <gtest/gtest.h>

#include <array>

#include <string>
#include <vector>

#include "../ui/ui_fixture.h"
#include "base/gbk.h"
#include "base/global.h"
#include "housing/house_draw.h"
#include "housing/house_editor.h"
#include "housing/mirv_homehandle.h"
#include "housing/rald_house_interior.h"
#include "housing/windows/mirv_gameboard.h"
#include "housing/windows/rald_homestock.h"
#include "housing/windows/rald_homework.h"
#include "support/house_kind_files.h"
#include "ui/bound_listbox.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"
#include "world/games_services.h"
#include "world/zor_scene.h"

namespace {

struct BoardGames : NoGamesServices {
    std::vector<int32_t> started;
    void StartMiniGame(int32_t id) override { started.push_back(id); }
};

struct GameBoard : ::testing::Test {
    uitest::RecordingPainter painter;
    Made<Tzor_MenuHandler> manager;
    Made<Tmirv_homeHandle> home;
    Made<Tzor_SceneCtrl> scene;
    BoardGames games;
    GameBoard() { GamesServicesSlot().Install(&games); }
    ~GameBoard() override {
        GamesServicesSlot().Install(nullptr);
        destroy<Tmirv_Game_BoardForm>();
    }
    // A press on shown row i, `dx` pixels into it.
    void ClickRow(int32_t i, int32_t dx = 5) {
        Tmirv_Game_BoardForm& b = the<Tmirv_Game_BoardForm>();
        b.MouseDown(0, b.left + 30 + dx, b.top + 88 + 20 * i + 5);
    }
    // The board freed by its own click goes at the manager's queue pass.
    void Frame() { manager->ProcessQueues(); }
};

TEST_F(GameBoard, RowsStartTheirGamesAlsoAfterASecondOpening) {
    struct Case {
        int32_t scrollDowns, shownRow, game;
    };
    // Rows 10, 16 and 30 start games 11, 18 and 32: 10 and 17 are not offered.
    const Case cases[] = {{0, 9, 11}, {4, 11, 18}, {18, 11, 32}, {0, 0, 1}};
    for (const Case& c : cases) {
        // Each opening lists the games afresh (the second of two openings keeps thirty rows).
        OpenGameBoard();
        Tmirv_Game_BoardForm& board = OpenGameBoard();
        ASSERT_EQ(board.count, 30);
        EXPECT_EQ(board.shownRows, 12);
        for (int32_t i = 0; i < c.scrollDowns; ++i) board.ScrollDown();
        games.started.clear();
        ClickRow(c.shownRow);
        EXPECT_EQ(games.started, std::vector<int32_t>{c.game}) << c.shownRow;
        Frame();
        EXPECT_EQ(find<Tmirv_Game_BoardForm>(), nullptr);
    }
    EXPECT_EQ(Tmirv_Game_BoardForm::GameOfRow(31), 0);
}

TEST_F(GameBoard, ScrollingStopsAtTheLastRowAndTheThumbFollows) {
    Tmirv_Game_BoardForm& board = OpenGameBoard();
    for (int i = 0; i < 12; ++i) board.ScrollDown();
    EXPECT_EQ(GbkToUtf8(board.names[static_cast<size_t>(board.firstRow)]), "14. 接人");
    ClickRow(0);
    EXPECT_EQ(games.started, std::vector<int32_t>{14});
    Frame();
    Tmirv_Game_BoardForm& again = OpenGameBoard();
    for (int i = 0; i < 25; ++i) again.ScrollDown();
    EXPECT_EQ(again.firstRow, 18);
    EXPECT_EQ(again.thumb->top, Tmirv_Game_BoardForm::ThumbMax);
    again.ScrollUp();
    EXPECT_EQ(again.firstRow, 17);
    // Dragging the thumb half way shows row 9 first.
    again.thumb->top = (Tmirv_Game_BoardForm::ThumbMin + Tmirv_Game_BoardForm::ThumbMax) / 2;
    again.ThumbDragged();
    EXPECT_EQ(again.firstRow, 9);
    // A press past the row's text (12 pixels a byte from the window's left) starts nothing.
    games.started.clear();
    const auto length = static_cast<int32_t>(again.names[9].size());
    ClickRow(0, 12 * length - 30 + 1);
    EXPECT_TRUE(games.started.empty());
    ClickRow(0, 12 * length - 30 - 2);
    EXPECT_EQ(games.started, std::vector<int32_t>{11});
    Frame();
}

// The flag an opener set stays while the controller lives, whether the board closes by its button or by
// a chosen game; only the end of a game started from it clears it.
TEST_F(GameBoard, TheHomeGameFlagOutlivesTheBoard) {
    home->gameBoardOpen = 1;
    Tmirv_Game_BoardForm& board = OpenGameBoard();
    EXPECT_EQ(board.framePieces[0], painter.Pic("brd201"));
    // The close button at (220, 350), pressed through the window manager.
    const int32_t x = board.left + 230, y = board.top + 360;
    manager->SetPointer(x, y);
    manager->FireEnterLeave();
    manager->DrawAll();
    manager->MouseDown(0, 0, x, y);
    manager->MouseUp(0, 0, x, y);
    Frame();
    EXPECT_EQ(find<Tmirv_Game_BoardForm>(), nullptr);
    EXPECT_TRUE(games.started.empty());
    EXPECT_EQ(home->gameBoardOpen, 1);
    OpenGameBoard();
    ClickRow(2);
    EXPECT_EQ(home->gameBoardOpen, 1);
    Frame();
}

struct EditorWindows : ::testing::Test {
    uitest::RecordingPainter painter;
    Made<Tzor_MenuHandler> manager;
    Made<TRALD_KDraw> draw;
    Made<KHouseEditor> editor{the<TRALD_KDraw>()};
    std::vector<std::string> sent;

    EditorWindows() {
        std::vector<fixtures::KindRecipe> kinds(78);
        for (size_t k = 1; k < kinds.size(); ++k) kinds[k] = {0, 1, 1, {{static_cast<uint16_t>(500 + k), 0, 0}}};
        EXPECT_TRUE(draw->engine->Pieces.LoadPieceBytes(fixtures::PieceAttrFile({}),
                                                        fixtures::KindFile(kinds, fixtures::TestInteriorKindKeys),
                                                        fixtures::TestInteriorKindKeys));
        draw->floorMap = 23005;
        draw->floor = {10, 10, 40, 40, "23001"};
        editor->Attach();
        editor->sendLayout = [this](const std::string& p) { sent.push_back(p); };
    }
    ~EditorWindows() override {
        destroy<TRALD_HomeWorkForm>();
        destroy<TRALD_HomeStoreForm>();
    }
};

TEST_F(EditorWindows, TheToolbarPagesItsCategoriesChoosesOneAndFinishes) {
    std::array<int32_t, KHouseEditor::Categories> stock{};
    stock[20] = 2;  // the willow painting, kind 76, on the third page
    editor->Open(stock, {});
    TRALD_HomeWorkForm& bar = ShowHouseWorkForm();
    ASSERT_EQ(bar.categoryList->Count(), 22);
    for (int i = 0; i < 5; ++i) bar.PageDown();
    EXPECT_EQ(bar.page, 2);  // no page past the last line
    // A press on the page's first line hands row 20 over once.
    bar.categoryList->selected = 0;
    bar.categoryList->stateValue() = 0;
    bar.Update(*manager);
    EXPECT_EQ(draw->engine->Pieces.CurrentKind, 76);
    EXPECT_TRUE(draw->engine->Editing);
    EXPECT_GE(bar.categoryList->stateValue(), 2);
    ASSERT_TRUE(editor->PlaceAtCell(20, 20));
    bar.Refresh();
    EXPECT_EQ(GbkToUtf8(bar.categoryList->lines[20]), "柳树春秋    1");
    // Without the question dialog the finish runs at once: the layout goes and the toolbar with it.
    bar.FinishClick();
    EXPECT_EQ(sent, std::vector<std::string>{std::string({76, 20, 20})});
    EXPECT_EQ(find<TRALD_HomeWorkForm>(), nullptr);
    EXPECT_FALSE(editor->IsOpen());
    manager->ProcessQueues();
}

TEST_F(EditorWindows, TheStockWindowListsTheCategoriesItHolds) {
    TRALD_HomeStoreForm form;
    for (int32_t i = 0; i < 80; ++i) form.AddStockEntry(i < 77 ? 200 : 5, 1);
    EXPECT_EQ(form.entries[76].kind, 200);  // the entries past 77 are dropped
    form.ClearEntries();
    form.AddStockEntry(5, 3);
    form.AddStockEntry(6, 9);   // no category starts at 6
    form.AddStockEntry(77, 1);
    form.entries[0].used = 1;
    form.FillStockList(draw->engine->Pieces.Categories());
    ASSERT_EQ(form.stockList->Count(), 2);
    EXPECT_EQ(GbkToUtf8(form.stockList->lines[0]),
              "小型木柜" + std::string(12, ' ') + "3" + std::string(13, ' ') + "2" + std::string(13, ' '));
    EXPECT_EQ(GbkToUtf8(form.stockList->lines[1]).substr(0, 9), "围棋盘");
}

}  // namespace
