// The jigsaw: grids per variant, drags from the tray and exchanges on the board, the solve rule, the tray
// order kept across the three pictures of variant 0, the clock and the end, and the grid lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <numeric>
#include <vector>

#include "base/frametick.h"
#include "base/random.h"
#include "games/minigames/dask_jigsaw.h"
#include "minigames/end_counter.h"
#include "media/zor_file.h"
#include "platform/surface.h"
#include "support/dask_jigsaw_art.h"
#include "support/golden.h"
#include "support/scripted_role_host.h"
#include "support/mrg_writer.h"
#include "world/games_services.h"

namespace {

using J = TDask_Jigsaw;

class Jigsaw : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = FrameTick;
        FrameTick = 70'000;
        SeedClientRandom(11);
        GamesServicesSlot().Install(&counter);
        MiniGameResult = -1;
    }
    void TearDown() override {
        game.reset();
        GamesServicesSlot().Install(nullptr);
        FrameTick = saved_;
    }
    void Make(int32_t id, int32_t variant) { game = std::make_unique<J>(MiniGameArgs{id, variant, 0}); }
    void Frame() {
        FrameTick += 20;
        if (counter.ends == 0) game->Update({});
        if (counter.ends == 0) game->Draw();
    }
    // Centre of a tray or board cell on the screen.
    std::pair<int32_t, int32_t> Centre(int32_t left, int32_t n) const {
        return {left + n % game->Cols * game->CellW + game->CellW / 2, J::Top + n / game->Cols * game->CellH + game->CellH / 2};
    }
    void Drag(std::pair<int32_t, int32_t> from, std::pair<int32_t, int32_t> to) {
        game->MouseDown({0, 0, from.first, from.second});
        game->MouseUp({0, 0, to.first, to.second});
    }
    // Drags the tray cell showing piece p onto board cell `cell`.
    void Place(int32_t p, int32_t cell) {
        const auto it = std::find(game->Order.begin(), game->Order.end(), p);
        ASSERT_NE(it, game->Order.end());
        Drag(Centre(J::TrayX, int32_t(it - game->Order.begin())), Centre(J::BoardX, cell));
    }
    void SolveCurrent() {
        const int32_t count = game->PieceCount;
        for (int32_t p = 0; p < count; ++p) Place(p, p);
    }

    EndCounter counter;
    std::unique_ptr<J> game;
    uint32_t saved_ = 0;
};

TEST_F(Jigsaw, EachVariantCutsItsGridAndSetsItsClock) {
    struct Case {
        int32_t variant;
        uint8_t pieces, cellW, cellH, cols, rows, pictureNo;
        int16_t seconds;
    };
    const Case cases[] = {{0, 50, 64, 48, 5, 10, 1, 300},
                          {1, 32, 80, 60, 4, 8, 3, 180},
                          {2, 48, 40, 80, 8, 6, 3, 240},
                          {3, 64, 40, 60, 8, 8, 3, 600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        Make(24, c.variant);
        EXPECT_EQ(game->PieceCount, c.pieces);
        EXPECT_EQ(game->CellW, c.cellW);
        EXPECT_EQ(game->CellH, c.cellH);
        EXPECT_EQ(game->Cols * game->CellW, 320);
        EXPECT_EQ(game->Rows * game->CellH, 480);
        EXPECT_EQ(game->Cols, c.cols);
        EXPECT_EQ(game->Rows, c.rows);
        EXPECT_EQ(game->PictureNo, c.pictureNo);
        EXPECT_EQ(game->SecondsLeft, c.seconds);
        std::vector<int32_t> sorted = game->Order;
        std::sort(sorted.begin(), sorted.end());
        std::vector<int32_t> all(c.pieces);
        std::iota(all.begin(), all.end(), 0);
        EXPECT_EQ(sorted, all);
        for (size_t i = 0; i < 3; ++i) {
            const std::string& name = game->PictureNames[i];
            const std::string thumb{name[0], 'S', name[2]};
            EXPECT_EQ(game->ThumbNames[i], thumb);
            if (i > 0) {
                EXPECT_NE(name, game->PictureNames[i - 1]);
            }
            if (c.variant != 0) {
                EXPECT_NE(name[0], '1');
                EXPECT_NE(name, "3Y4");
            }
        }
        // The last piece's home rectangle ends at the picture's corner.
        EXPECT_EQ(game->HomeRect(c.pieces - 1).Right, 320);
        EXPECT_EQ(game->HomeRect(c.pieces - 1).Bottom, 480);
    }
}

TEST_F(Jigsaw, DropsMoveIntoEmptyCellsExchangeOnTheBoardAndSolveOnlyWhenEveryCellHoldsItsPiece) {
    Make(33, 1);
    // Outside the board, or on an occupied cell: the piece stays in the tray.
    Place(0, 5);
    EXPECT_TRUE(game->Board[5].Present);
    EXPECT_EQ(game->Board[5].Id, 0);
    EXPECT_FALSE(game->Tray[0].Present);
    Place(1, 5);
    EXPECT_TRUE(game->Tray[1].Present);
    EXPECT_EQ(game->Board[5].Id, 0);
    Place(1, 0);
    Drag(Centre(J::TrayX, 0), {10, 300});  // left of the board
    EXPECT_EQ(game->DragTray, -1);
    // A board piece dropped outside stays; onto an empty cell it moves; onto a piece they exchange.
    Drag(Centre(J::BoardX, 5), {700, 590});
    EXPECT_EQ(game->Board[5].Id, 0);
    Drag(Centre(J::BoardX, 5), Centre(J::BoardX, 1));
    EXPECT_FALSE(game->Board[5].Present);
    EXPECT_EQ(game->Board[1].Id, 0);
    Drag(Centre(J::BoardX, 1), Centre(J::BoardX, 0));
    EXPECT_EQ(game->Board[0].Id, 0);
    EXPECT_EQ(game->Board[1].Id, 1);
    // A press on an emptied tray cell or an empty board cell drags nothing.
    const auto emptied = Centre(J::TrayX, int32_t(std::find(game->Order.begin(), game->Order.end(), 0) - game->Order.begin()));
    game->MouseDown({0, 0, emptied.first, emptied.second});
    EXPECT_EQ(game->DragTray, -1);
    EXPECT_EQ(game->DragBoard, -1);
    game->MouseDown({0, 0, Centre(J::BoardX, 9).first, Centre(J::BoardX, 9).second});
    EXPECT_EQ(game->DragBoard, -1);

    // Everything placed with the last two exchanged: complete but wrong, not solved.
    for (int32_t p = 2; p < 30; ++p) Place(p, p);
    Place(30, 31);
    Place(31, 30);
    EXPECT_FALSE(game->IsSolved());
    EXPECT_FALSE(game->Won);
    Drag(Centre(J::BoardX, 30), Centre(J::BoardX, 31));
    EXPECT_TRUE(game->IsSolved());
    EXPECT_TRUE(game->Won);
    // After the win the board can still be rearranged until the game closes.
    Drag(Centre(J::BoardX, 0), Centre(J::BoardX, 1));
    EXPECT_EQ(game->Board[0].Id, 1);
}

TEST_F(Jigsaw, VariantZeroKeepsTheTrayOrderAndTheClockThroughItsThreePictures) {
    Make(24, 0);
    const std::vector<int32_t> first = game->Order;
    FrameTick += 5000;
    for (int i = 0; i < 6; ++i) game->Update({});  // one second per update while the clock is late
    const int16_t seconds = game->SecondsLeft;
    EXPECT_LT(seconds, 300);
    SolveCurrent();
    EXPECT_EQ(game->PictureNo, 2);
    EXPECT_EQ(game->PieceCount, 75);
    EXPECT_EQ(game->CellH, 32);
    ASSERT_EQ(game->Order.size(), 75u);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), game->Order.begin()));
    for (size_t n = 50; n < 75; ++n) EXPECT_GE(game->Order[n], 50);
    EXPECT_TRUE(std::none_of(game->Board.begin(), game->Board.end(), [](const J::JigsawPiece& p) { return p.Present; }));
    EXPECT_EQ(game->SecondsLeft, seconds);
    const std::vector<int32_t> second = game->Order;
    SolveCurrent();
    EXPECT_EQ(game->PictureNo, 3);
    EXPECT_EQ(game->PieceCount, 100);
    EXPECT_TRUE(std::equal(second.begin(), second.end(), game->Order.begin()));
    EXPECT_FALSE(game->Won);
    SolveCurrent();
    EXPECT_TRUE(game->Won);

    // The clock stops at the win; the game closes 4 s after its last step with result 1.
    const uint32_t last = game->LastSecondAt;
    while (counter.ends == 0 && FrameTick - last < 6000) Frame();
    EXPECT_EQ(counter.ends, 1);
    EXPECT_GT(FrameTick - last, 4000u);
    EXPECT_LE(FrameTick - last, 4040u);
    EXPECT_EQ(MiniGameResult, 1);
}

TEST_F(Jigsaw, RunningOutOfTimeLosesStopsTheMouseAndEndsThreeSecondsLater) {
    Make(34, 2);
    Place(0, 0);
    while (!game->Lost && FrameTick < 70'000 + 250'000) Frame();
    ASSERT_TRUE(game->Lost);
    EXPECT_LE(game->SecondsLeft, 0);
    Drag(Centre(J::BoardX, 0), Centre(J::BoardX, 1));
    EXPECT_EQ(game->Board[0].Id, 0);
    EXPECT_TRUE(game->Board[0].Present);
    const uint32_t lost = FrameTick;
    while (counter.ends == 0 && FrameTick - lost < 5000) Frame();
    EXPECT_EQ(counter.ends, 1);
    EXPECT_NEAR(double(FrameTick - lost), 3040.0, 40.0);
    EXPECT_EQ(MiniGameResult, 0);
}

TEST_F(Jigsaw, TheGridLinesFollowTheCellsGreenOnTheBoardRedOnTheTray) {
    Make(35, 3);  // 8 x 8 cells of 40 x 60
    platform::Surface back(800, 600);
    back.Fill(0x1234);
    game->DrawGrid(back.View());
    EXPECT_EQ(back.PixelAt(34, 4), J::BoardLineColour);
    EXPECT_EQ(back.PixelAt(100, 64), J::BoardLineColour);
    EXPECT_EQ(back.PixelAt(74, 300), J::BoardLineColour);
    EXPECT_EQ(back.PixelAt(354, 484), J::TrayLineColour);  // the last row line lies at 4 + 480
    EXPECT_EQ(back.PixelAt(394, 200), J::TrayLineColour);
    EXPECT_EQ(back.PixelAt(674, 100), J::TrayLineColour);
    EXPECT_EQ(back.PixelAt(674, 484), 0x1234);  // the lines end before their end points
    EXPECT_EQ(back.PixelAt(75, 30), 0x1234);
    EXPECT_EQ(back.PixelAt(20, 4), 0x1234);
}

TEST_F(Jigsaw, OnlyTheItemGameUsesUpThePuzzleItemWhenItWins) {
    Made<Tzor_Role> role;
    ScriptedRoleHost host;
    std::vector<uint16_t> used;
    host.sendUseRequest = [&](uint16_t item, uint16_t, uint8_t, uint8_t, int32_t) { used.push_back(item); };
    Tzor_Role::InstallHost(&host);
    BagPage& third = role->Page(3);
    third.slots[4].item = J::UsedUpItem;
    third.length = 6;
    for (int32_t id : {33, 50}) {
        SCOPED_TRACE(id);
        counter.ends = 0;
        used.clear();
        Make(id, 1);
        SolveCurrent();
        ASSERT_TRUE(game->Won);
        while (counter.ends == 0 && game->SecondsLeft > 0) Frame();
        EXPECT_EQ(counter.ends, 1);
        EXPECT_EQ(MiniGameResult, 1);
        EXPECT_EQ(used, id == 50 ? std::vector<uint16_t>{J::UsedUpItem} : std::vector<uint16_t>{});
    }
    // Without the item the win stands and nothing is used.
    third.slots[4].item = 0;
    counter.ends = 0;
    used.clear();
    Make(50, 1);
    SolveCurrent();
    while (counter.ends == 0 && game->SecondsLeft > 0) Frame();
    EXPECT_EQ(MiniGameResult, 1);
    EXPECT_TRUE(used.empty());
    Tzor_Role::InstallHost(nullptr);
}

TEST_F(Jigsaw, GoldenBoardHalfLaidWithItsGridLines) {
    const auto root = std::filesystem::temp_directory_path() / "ql_test_jigsaw";
    std::filesystem::remove_all(root);
    fixtures::WriteMrg(root / "pic/DaskGB3.mrg", fixtures::JigsawPictureEntries());
    fixtures::WriteMrg(root / "pic/DaskGame4.mrg", fixtures::JigsawThumbEntries());
    SetRoots(root, root);
    SeedClientRandom(24);
    Make(33, 1);
    ASSERT_TRUE(game->Thumbnail.Loaded);
    for (int32_t p = 0; p < 14; ++p) Place(p, p);
    Place(20, 14);  // a wrong placement shows as such
    Place(14, 20);
    SceneFramePic.SetSize(800, 600);
    std::fill_n(static_cast<uint16_t*>(SceneFramePic.Pixels), 800 * 600, uint16_t(64));
    game->Draw();
    game->DrawGrid(SceneFramePic.View());
    const auto r = fixtures::CompareToGolden("jigsaw_grid", SceneFramePic);
    EXPECT_TRUE(r.ok) << r.message;
}

}  // namespace
