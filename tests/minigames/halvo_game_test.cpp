// The spot-the-difference game with its pictures written here: the point table, five pictures of 3..11
// differences found by clicks, misses and the loss by wrong clicks, the hint tokens, the clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

#include "base/frametick.h"
#include "base/random.h"
#include "games/minigames/halvo_game.h"
#include "media/zor_file.h"
#include "minigames/end_counter.h"
#include "support/dask_number_art.h"
#include "support/halvo_game_art.h"
#include "support/mrg_writer.h"
#include "world/games_services.h"

namespace {

using H = THalvo_FindError;

// Plays the spot-the-difference game through mouse clicks and 20 ms frames against pictures that
// are written to disk once for the suite. Each test gets a new game that has had one Update and
// waits in phase 0 for its starting click. Counters such as MaxIndex, LeftIndex, ChancesLeft,
// TokensLeft and MissCount are last indices, so -1 means none and MaxIndex 2 means three
// differences. The result arrives in the global MiniGameResult, and the counter shows when the
// game closes itself.
class FindError : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const auto root = std::filesystem::temp_directory_path() / "ql_test_find_error";
        // Clears what an earlier run left behind, so the tests read only the archives written
        // below.
        std::filesystem::remove_all(root);
        fixtures::WriteMrg(root / "pic/DaskGame4.mrg", fixtures::FindErrorSpriteEntries());
        fixtures::WriteMrg(root / "pic/DaskGB3.mrg", fixtures::FindErrorBackgroundEntries());
        fixtures::WriteMrg(root / "pic/DaskGame.mrg", fixtures::DaskNumberEntries());
        SetRoots(root, root);
    }
    void SetUp() override {
        saved_ = FrameTick;
        FrameTick = 90'000;
        SeedClientRandom(3);
        GamesServicesSlot().Install(&counter);
        SceneFramePic.SetSize(800, 600);
        // The result is a global that outlives a game; -1 makes sure that a 0 or 1 read later was
        // set by this test's game.
        MiniGameResult = -1;
        game = std::make_unique<H>();
        game->Update({});
    }
    void TearDown() override {
        game.reset();
        GamesServicesSlot().Install(nullptr);
        FrameTick = saved_;
    }
    void Frame() {
        FrameTick += 20;
        if (counter.ends == 0) game->Update({});
        if (counter.ends == 0) game->Draw();
    }
    void Click(int32_t x, int32_t y) { game->MouseDown({0, 0, x, y}); }
    // Clicks three pixels inside the patch's upper left corner, whether or not that difference has
    // been found already.
    void ClickPatch(int32_t i) {
        const PicRect a = game->PatchArea(i);
        Click(a.Left + 3, a.Top + 3);
    }
    // A point of the right picture outside every patch.
    void Miss() {
        // Scans the right picture in steps of five pixels for a point at least a pixel clear of
        // every patch, found ones included. The scan keeps no state, so repeated calls on one
        // picture click the same spot.
        for (int32_t y = H::PictureY; y < H::PictureY + 400; y += 5)
            for (int32_t x = H::RightPictureX; x < H::RightPictureX + 272; x += 5) {
                bool free = true;
                for (int32_t i = 0; i <= game->MaxIndex; ++i) {
                    const PicRect a = game->PatchArea(i);
                    if (x >= a.Left - 1 && x < a.Right + 1 && y >= a.Top - 1 && y < a.Bottom + 1) free = false;
                }
                if (free) {
                    lastMissX = x;
                    return Click(x, y);
                }
            }
        FAIL() << "no free point";
    }
    // The first click only leaves phase 0, so its position does not matter and it costs no chance.
    void Start() {
        Click(500, 300);
        ASSERT_EQ(game->Phase, 1);
    }

    EndCounter counter;
    int32_t lastMissX = 0;
    std::unique_ptr<H> game;
    uint32_t saved_ = 0;
};

TEST(FindErrorPoints, TheTableHoldsTheGivenPointsAndRefusesOthers) {
    EXPECT_EQ(H::DifferencePoint(0, 0).x, 467);
    EXPECT_EQ(H::DifferencePoint(0, 0).y, 70);
    EXPECT_EQ(H::DifferencePoint(6, 5).x, 364);
    EXPECT_EQ(H::DifferencePoint(6, 5).y, 175);
    EXPECT_EQ(H::DifferencePoint(14, 19).x, 552);
    EXPECT_EQ(H::DifferencePoint(14, 19).y, 337);
    // The table has 15 pictures of 20 points; an index one past either end answers with zero.
    EXPECT_EQ(H::DifferencePoint(15, 0).x, 0);
    EXPECT_EQ(H::DifferencePoint(0, 20).x, 0);
    // Every point's patch lies on the right picture.
    for (int32_t p = 0; p < 15; ++p)
        for (int32_t k = 0; k < 20; ++k) {
            const auto pt = H::DifferencePoint(p, k);
            // A patch lies 74 pixels to the right of its table x: point (0, 0) with x 467 is drawn
            // from 541.
            EXPECT_GE(pt.x + 74, H::RightPictureX);
            EXPECT_LE(pt.x + 74 + fixtures::FindErrorPatchSize, H::RightPictureX + fixtures::FindErrorPictureWidth);
        }
}

TEST_F(FindError, FivePicturesOfThreeToElevenDifferencesFoundByClicksWin) {
    ASSERT_TRUE(game->PictureSprite.Loaded);
    EXPECT_EQ(game->Phase, 0);
    EXPECT_EQ(game->MaxIndex, 2);
    // The starting click is not tested against the picture.
    ClickPatch(0);
    EXPECT_EQ(game->Phase, 1);
    EXPECT_EQ(game->LeftIndex, 2);
    std::set<int32_t> pictures;
    for (int32_t round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(game->MaxIndex, 2 + 2 * round);
        // insert reports false for a picture already seen, so the five rounds must all use
        // different pictures.
        EXPECT_TRUE(pictures.insert(game->Picture).second);
        // A set drops duplicates; equal sizes mean that no difference was chosen twice.
        EXPECT_EQ(std::set<uint8_t>(game->Chosen.begin(), game->Chosen.end()).size(), game->Chosen.size());
        for (int32_t i = 0; i <= game->MaxIndex; ++i) {
            ClickPatch(i);
            if (i == 0) {
                ClickPatch(0);  // found already: neither hit nor miss
                EXPECT_EQ(game->LeftIndex, game->MaxIndex - 1);
                EXPECT_EQ(game->ChancesLeft, 4);
            }
        }
        EXPECT_EQ(game->LeftIndex, -1);
        EXPECT_EQ(game->FoundList.size(), game->Chosen.size());
        // Finding the last difference does not change the picture by itself; this frame brings the
        // next round or, after the fifth, the win.
        Frame();
    }
    EXPECT_EQ(game->Phase, 3);
    EXPECT_TRUE(game->Ended);
    EXPECT_EQ(MiniGameResult, 1);
    const uint32_t ended = game->EndedAt;
    while (counter.ends == 0 && FrameTick - ended < 5000) Frame();
    EXPECT_EQ(counter.ends, 1);
    // The game closes on the first frame more than 3,000 ms after its end, and frames are 20 ms
    // long, hence at most 3,020.
    EXPECT_GT(FrameTick - ended, 3000u);
    EXPECT_LE(FrameTick - ended, 3020u);
}

TEST_F(FindError, WrongClicksLeaveCentredMarksAndTheFifthLoses) {
    Start();
    Click(200, 200);  // on the left picture: nothing
    EXPECT_EQ(game->ChancesLeft, 4);
    EXPECT_EQ(game->MissCount, -1);
    Miss();
    EXPECT_EQ(game->ChancesLeft, 3);
    EXPECT_EQ(game->MissCount, 0);
    Miss();
    // Copied now, because the next picture clears the marks. It is compared before the later
    // misses overwrite lastMissX.
    const auto mark = game->MissAt[1];
    // The next picture clears the marks; the chances carry over.
    for (int32_t i = 0; i <= game->MaxIndex; ++i) ClickPatch(i);
    Frame();
    EXPECT_EQ(game->MaxIndex, 4);
    EXPECT_EQ(game->MissCount, -1);
    EXPECT_EQ(game->ChancesLeft, 2);
    EXPECT_EQ(mark.x + fixtures::FindErrorMarkSize / 2, lastMissX);
    // Two misses have left ChancesLeft at 2, so three more take it through 1 and 0 to -1, the
    // fifth wrong click in all.
    for (int k = 0; k < 3 && game->Phase == 1; ++k) Miss();
    EXPECT_EQ(game->ChancesLeft, -1);
    EXPECT_EQ(game->Phase, 2);
    Miss();  // before the next drawing: changes nothing
    EXPECT_EQ(game->ChancesLeft, -1);
    Frame();
    EXPECT_TRUE(game->Ended);
    EXPECT_EQ(MiniGameResult, 0);
    // 160 frames are 3,200 ms, enough to pass the closing delay of three seconds.
    for (int i = 0; i < 160 && counter.ends == 0; ++i) Frame();
    EXPECT_EQ(counter.ends, 1);
}

TEST_F(FindError, ThreeHintTokensCircleDifferencesNotYetFound) {
    Start();
    // Finding two of the three differences leaves the hint no choice, so its place can be checked
    // exactly.
    ClickPatch(0);
    ClickPatch(1);
    for (int32_t hint = 0; hint < 3; ++hint) {
        SCOPED_TRACE(hint);
        const int32_t tokens = game->TokensLeft;
        // The tokens stand in a column, so index 2 lies two icon heights below TokenY. Each hint
        // takes the lowest one away.
        Click(H::TokenX + 2, H::TokenY + fixtures::FindErrorIconSize * tokens + 2);  // the lowest token
        EXPECT_EQ(game->TokensLeft, tokens - 1);
        // The only difference left is 2: the circle sits centred on its patch.
        const auto p = H::DifferencePoint(game->Picture, game->Chosen[2]);
        EXPECT_EQ(game->HintX, p.x + (fixtures::FindErrorPatchSize - fixtures::FindErrorMarkSize) / 2);
        EXPECT_EQ(game->HintY, p.y + (fixtures::FindErrorPatchSize - fixtures::FindErrorMarkSize) / 2);
        EXPECT_EQ(game->HintAt, FrameTick);
        Frame();
    }
    // No token left: the column has no height.
    Click(H::TokenX + 2, H::TokenY + 2);
    EXPECT_EQ(game->TokensLeft, -1);
    EXPECT_EQ(game->ChancesLeft, 4);
}

TEST_F(FindError, NinetyNineSecondsLoseByTime) {
    Frame();
    Start();
    // 4,949 frames of 20 ms are 98,980 ms and still show one second; the next frame makes it
    // 99,000 and ends the game in phase 4.
    for (int i = 0; i < 4949; ++i) Frame();  // 98.98 s
    EXPECT_EQ(game->Phase, 1);
    EXPECT_EQ(game->SecondsLeft, 1);
    Frame();
    EXPECT_EQ(game->Phase, 4);
    EXPECT_EQ(game->SecondsLeft, 0);
    EXPECT_EQ(MiniGameResult, 0);
    // Once time has run out, a click costs no chance.
    Click(600, 300);
    EXPECT_EQ(game->ChancesLeft, 4);
}

}  // namespace
