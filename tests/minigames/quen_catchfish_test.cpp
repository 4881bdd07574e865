// The catch-fish game on the frame tick: the charge gauge (19 frames strike, 18 do nothing), the strike
// boxes of both kinds, the first kind uncatchable until a second-kind fish was born, one catch per
// strike, the turns at the pond's edges, spawning and the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "base/frametick.h"
#include "base/random.h"
#include "games/minigames/quen_catchfish.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "support/mrg_writer.h"
#include "support/tempdir.h"
#include "support/quen_catchfish_art.h"
#include "games/minigames/minigame_host.h"
#include "minigames/host_services_double.h"
#include "minigames/end_counter.h"
#include "world/games_services.h"

namespace {

// Works on the game's own lists and counters. Each list keeps its caught and departed fish as
// hidden entries, so its size tells how many were born, while the alive counters cover only the
// visible ones.
class CatchFish : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = FrameTick;
        FrameTick = 300'000;
        SeedClientRandom(11);
        GamesServicesSlot().Install(&counter);
        MiniGameResult = -1;
        game = std::make_unique<TQuen_CatchFishHandle>();
    }
    void TearDown() override {
        game.reset();
        GamesServicesSlot().Install(nullptr);
        FrameTick = saved_;
    }
    void Frame() {
        FrameTick += 20;
        game->Update();
        if (counter.ends == 0) game->Draw();
    }
    void Frames(uint32_t ms) {
        for (uint32_t t = 0; t < ms && counter.ends == 0; t += 20) Frame();
    }
    // A near fish of the kind at (x, y) swimming in the direction, put straight into its list.
    FishSprite& Put(std::vector<FishSprite>& list, int32_t& alive, int32_t x, int32_t y, int32_t direction, bool visible = true) {
        FishSprite f;
        // The very long interval, counted from the current tick, keeps the fish where it was put
        // for the length of a test.
        f.X = x, f.Y = y, f.Direction = direction, f.Visible = visible, f.Interval = 1'000'000;
        f.Timer.mark = FrameTick;
        list.push_back(f);
        // A hidden fish counts as born but not as alive, which lets a test meet the birth
        // condition without a fish to catch.
        if (visible) ++alive;
        // The reference is good only until the next fish is added to the same list, since growing
        // a vector may move its elements.
        return list.back();
    }
    // A charged release at the point.
    void Strike(int32_t x, int32_t y) {
        // 19 is the smallest charge that strikes, so no frames have to be played to build it up.
        game->Gauge = 19;
        game->MouseUp({0, 0, x, y});
    }

    EndCounter counter;
    std::unique_ptr<TQuen_CatchFishHandle> game;
    uint32_t saved_ = 0;
};

TEST_F(CatchFish, NineteenHeldFramesStrikeAndEighteenDoNothing) {
    for (int32_t held : {18, 19}) {
        game->MouseDown();
        for (int32_t i = 0; i < held; ++i) Frame();
        // The gauge grows by one per frame while the button is held, so its value equals the
        // number of frames.
        EXPECT_EQ(game->Gauge, held);
        game->MouseUp({0, 0, 400, 400});
        EXPECT_EQ(game->Gauge, 0);
        EXPECT_EQ(game->Strike.Visible, held == 19) << held;
        EXPECT_EQ(game->Hand.Visible, held == 19) << held;
    }
    // The gauge stops at 22 cells; a full release outside the water only empties it.
    game->Strike.Visible = game->Hand.Visible = false;
    game->MouseDown();
    Frames(1000);
    // 1000 ms are 50 frames, well beyond the 22 cells.
    EXPECT_EQ(game->Gauge, 22);
    game->MouseUp({0, 0, 400, 200});
    EXPECT_EQ(game->Gauge, 0);
    EXPECT_FALSE(game->Strike.Visible);
}

TEST_F(CatchFish, StrikeBoxesOfBothKinds) {
    // The rows sit on the edges of the boxes. Swimming in direction 0 or 2, the first kind is
    // caught at 30 and 90 across but not at 29 or 91, and at 39 down but not at 40. The second
    // kind is still caught at 89 across but no longer at 90.
    struct Case {
        bool second;
        int32_t direction, dx, dy;
        bool caught;
    } cases[] = {
        {false, 0, 30, 20, true},  {false, 2, 90, 39, true},  {false, 0, 91, 30, false}, {false, 0, 29, 30, false},
        {false, 0, 60, 40, false}, {false, 1, 40, 12, true},  {false, 3, 69, 44, true},  {false, 1, 70, 30, false},
        {false, 3, 50, 11, false}, {true, 0, 89, 30, true},   {true, 2, 90, 30, false},  {true, 1, 55, 45, false},
        {true, 3, 55, 44, true},
    };
    for (const Case& c : cases) {
        game = std::make_unique<TQuen_CatchFishHandle>();
        // One fish of each kind was born; only the one under test lies under the point.
        Put(game->NearFish, game->NearAlive, 600, 460, 0, !c.second ? false : true);
        // The visible one of the two extra fish is always of the kind not under test, and it lies
        // far from the strike. The second-kind entry is needed even when hidden, because without
        // one the first kind cannot be caught.
        Put(game->NearFish2, game->Near2Alive, 600, 460, 0, c.second ? false : true);
        auto& list = c.second ? game->NearFish2 : game->NearFish;
        auto& alive = c.second ? game->Near2Alive : game->NearAlive;
        FishSprite& f = Put(list, alive, 200, 350, c.direction);
        Strike(f.X + c.dx, f.Y + c.dy);
        EXPECT_EQ(!list.back().Visible, c.caught) << c.second << " dir " << c.direction << " at " << c.dx << "," << c.dy;
        EXPECT_EQ(c.second ? game->Caught2 : game->Caught, c.caught ? 1 : 0);
        // StrikeHit follows the catch, while StrikeX is recorded for a miss as well.
        EXPECT_EQ(game->StrikeHit, c.caught);
        EXPECT_EQ(game->StrikeX, f.X + c.dx);
    }
}

TEST_F(CatchFish, TheFirstKindStaysUncatchableUntilASecondKindFishWasBorn) {
    Put(game->NearFish, game->NearAlive, 200, 350, 0);
    Strike(250, 380);
    EXPECT_EQ(game->Caught, 0);
    EXPECT_FALSE(game->StrikeHit);
    EXPECT_TRUE(game->Strike.Visible);  // the strike still plays, and ends in the empty splash
    // Eight frames are enough for the strike to play out and hand over to the splash.
    for (int32_t i = 0; i < 8; ++i) Frame();
    EXPECT_TRUE(game->EmptySplash.Visible);
    EXPECT_FALSE(game->CatchSplash.Visible);
    // A second-kind fish born anywhere (even one caught or gone since) opens the pond.
    Put(game->NearFish2, game->Near2Alive, 600, 460, 0, false);
    Strike(250, 380);
    EXPECT_EQ(game->Caught, 1);
    EXPECT_EQ(game->NearAlive, 0);
}

TEST_F(CatchFish, AStrikeCatchesOneFishAndAFirstKindCatchStopsThere) {
    // All three fish lie at the same place, so the one strike point is over each of them and only
    // the order of the search decides. The first entry of the first kind has to win.
    Put(game->NearFish, game->NearAlive, 200, 350, 0);
    Put(game->NearFish, game->NearAlive, 200, 350, 0);
    Put(game->NearFish2, game->Near2Alive, 200, 350, 0);
    Strike(250, 380);
    EXPECT_EQ(game->Caught, 1);
    EXPECT_EQ(game->Caught2, 0);
    EXPECT_FALSE(game->NearFish[0].Visible);
    EXPECT_TRUE(game->NearFish[1].Visible);
    EXPECT_TRUE(game->NearFish2[0].Visible);
    for (int32_t i = 0; i < 8; ++i) Frame();
    EXPECT_TRUE(game->CatchSplash.Visible);
    // The splash picture starts 90 pixels left of the strike point.
    EXPECT_EQ(game->CatchSplash.X, 250 - 90);
    EXPECT_EQ(game->Facts().firstCount, 1);
}

TEST_F(CatchFish, FishTurnAtTheRightEdgeAndBelowTheSurface) {
    // A fish first takes its plain step and is then pushed back 20 pixels if it is out of bounds.
    // From (680, 400) in direction 0 it goes to 705 and back to 685. From (300, 326) in direction
    // 3 it goes up to 318 and down again to 338.
    struct Case {
        int32_t x, y, direction, wantX, wantY;
    } cases[] = {{700, 400, 3, 680, 392}, {680, 400, 0, 685, 400}, {300, 320, 0, 325, 340}, {300, 326, 3, 300, 338},
                 {30, 400, 1, 50, 408},   {300, 450, 0, 325, 430}};
    for (const Case& c : cases) {
        game->NearFish.clear();
        FishSprite& f = Put(game->NearFish, game->NearAlive, c.x, c.y, c.direction);
        // With no interval the fish is due at the next step, so a single call moves it once.
        f.Interval = 0;
        FrameTick += 20;
        game->Step();
        EXPECT_EQ(f.X, c.wantX) << c.x << "," << c.y;
        EXPECT_EQ(f.Y, c.wantY) << c.x << "," << c.y;
        // The plain step is 25 across in direction 0 and 8 down or up in directions 1 and 3. A
        // wanted position that differs from it means that an edge corrected the fish, and then it
        // must also have turned.
        const bool corrected = c.wantX != c.x + (c.direction == 0 ? 25 : 0) || c.wantY != c.y + (c.direction == 1 ? 8 : c.direction == 3 ? -8 : 0);
        EXPECT_EQ(f.Direction != c.direction, corrected) << c.x << "," << c.y;
    }
}

TEST_F(CatchFish, FarFishSpawnEveryTwoAndAHalfSecondsAndBecomeNearFish) {
    // 124 frames bring the clock just short of 2.5 seconds, and the three that follow carry it
    // past.
    Frames(2480);
    EXPECT_TRUE(game->FarFish.empty());
    Frames(60);
    ASSERT_EQ(game->FarFish.size(), 1u);
    // A copy and not a reference, because more far fish may be added during the frames below and
    // move the vector's elements.
    const FishSprite far = game->FarFish[0];
    EXPECT_EQ(far.X, 234 + 100 * far.Lane);
    EXPECT_EQ(far.Y, 280);
    for (int32_t i = 0; i < 200 && game->FarFish[0].Visible; ++i) Frame();
    EXPECT_FALSE(game->FarFish[0].Visible);
    // The fish that left stays in the list as a hidden entry, so the alive count is one below the
    // size however many have spawned since.
    EXPECT_EQ(game->FarAlive, static_cast<int32_t>(game->FarFish.size()) - 1);
    const auto& born = game->NearFish.empty() ? game->NearFish2 : game->NearFish;
    // The kind of the new fish is drawn at random, so it may be in either list. This check has to
    // come before born[0] is read, as it proves that the chosen list is not empty.
    ASSERT_EQ(game->NearFish.size() + game->NearFish2.size(), 1u);
    // The near fish takes over lane, interval and column from the far one, so it seems to be the
    // same fish coming closer. Lane 2, for example, gives X 434 for both.
    EXPECT_EQ(born[0].Lane, far.Lane);
    EXPECT_EQ(born[0].Interval, far.Interval);
    EXPECT_EQ(born[0].X, 234 + 100 * far.Lane);
}

TEST_F(CatchFish, AfterSixtySecondsStrikesAreIgnoredAndTheGameEndsThreeSecondsLater) {
    Frames(60'000);
    EXPECT_TRUE(game->Ended);
    Put(game->NearFish, game->NearAlive, 200, 350, 0);
    // Without a second-kind entry the first kind could not be caught anyway, and a count of 0
    // would prove nothing about the end.
    Put(game->NearFish2, game->Near2Alive, 600, 460, 0, false);
    // A release normally ends the charging, so a flag that is still set afterwards shows that the
    // release was ignored altogether.
    game->Charging = true;
    Strike(250, 380);
    EXPECT_EQ(game->Caught, 0);
    EXPECT_TRUE(game->Charging);  // nothing at all happens
    const size_t farFish = game->FarFish.size();
    Frames(2900);
    EXPECT_EQ(counter.ends, 0);
    EXPECT_EQ(game->FarFish.size(), farFish);  // no spawning once ended
    Frames(200);
    EXPECT_EQ(counter.ends, 1);
}

TEST_F(CatchFish, DrawsTheGaugeCellsLitAndTheFullPointer) {
    TempDir dir;
    fixtures::WriteMrg(dir / "pic/CatchBG.mrg", fixtures::CatchFishBackgroundEntries());
    fixtures::WriteMrg(dir / "pic/CatchPic.mrg", fixtures::CatchFishSpriteEntries());
    SetRoots(dir.path(), dir.path());
    SceneFramePic.SetSize(800, 600);
    // The game from SetUp was built before these archives existed, so a new one is needed to load
    // the pictures.
    game = std::make_unique<TQuen_CatchFishHandle>();
    ASSERT_TRUE(game->Background.Loaded && game->NearPic.Loaded && game->SnowPic.Loaded);
    game->MouseDown();
    for (int32_t i = 0; i < 19; ++i) Frame();
    // Cell i starts at x 572 + 10 * i, and the point lies 3 pixels inside it. After 19 frames
    // cells 0 to 18 are lit: cell 5 is red, cells 15 and 18 are yellow, and cell 19 turns green
    // only with the next frame.
    EXPECT_EQ(SceneFramePic.PixelAt(572 + 10 * 5 + 3, 10 + 7), 0xF800);
    EXPECT_EQ(SceneFramePic.PixelAt(572 + 10 * 15 + 3, 10 + 7), 0xFFE0);
    EXPECT_EQ(SceneFramePic.PixelAt(572 + 10 * 18 + 3, 10 + 7), 0xFFE0);
    EXPECT_NE(SceneFramePic.PixelAt(572 + 10 * 19 + 3, 10 + 7), 0x07E0);  // the green cells from 19 on
    Frame();
    EXPECT_EQ(SceneFramePic.PixelAt(572 + 10 * 19 + 3, 10 + 7), 0x07E0);
    // The pointer turned red (full) where the mouse is.
    FrameTick += 20;
    game->Update({300, 400, 0, 0});
    game->Draw();
    EXPECT_EQ(SceneFramePic.PixelAt(300, 400), 0xF800);
}

// Plays the same catch through the real host with recorded services, so it covers the path from
// the host's mouse calls to the pond and from the pond's end to the award.
TEST(CatchFishThroughTheHost, PressAndReleaseReachThePondAndTheEndAwardsTheCatches) {
    const uint32_t saved = FrameTick;
    FrameTick = 5'000'000;
    SeedClientRandom(53);
    HostServicesDouble services;
    services.head = MiniGameEffect{18, 4};
    {
        MiniGameHost host(services);
        GamesServicesSlot().Install(&host);
        MutableMiniGameRow(11)->game = &CatchFishClass;  // as the table has it, whatever tests ran before
        host.StartMiniGame(11);
        ASSERT_NE(host.Game(), nullptr);
        EXPECT_EQ(services.cursors, std::vector<int32_t>{-1});  // the pond draws its own pointer
        // The cast holds because row 11 was just given this class and the game was checked for
        // null.
        auto& pond = *static_cast<TQuen_CatchFishHandle*>(host.Game());
        FishSprite one, two;
        one.X = 200, one.Y = 350, one.Visible = true, one.Interval = 1'000'000, one.Timer.mark = FrameTick;
        two = one;
        // The second-kind fish lies away from the strike. It is there so that the first kind can
        // be caught.
        two.X = 600;
        pond.NearFish.push_back(one);
        pond.NearFish2.push_back(two);
        pond.NearAlive = pond.Near2Alive = 1;
        auto frame = [&] {
            FrameTick += 20;
            host.TickMiniGame();
            host.DrawMiniGame();
        };
        host.MouseDown(0, 0, 250, 380);
        for (int32_t i = 0; i < 19; ++i) frame();
        host.MouseUp(0, 0, 250, 380);
        EXPECT_EQ(pond.Caught, 1);
        // 3200 frames are 64 seconds, enough for the 60 seconds of play and the 3 seconds after
        // them. The loop stops as soon as the host has let go of the game, after which pond must
        // not be used.
        for (int32_t i = 0; i < 3200 && host.Game(); ++i) frame();
        EXPECT_EQ(host.Game(), nullptr);
        // The slot is emptied before the block ends, because the host is destroyed there and the
        // slot would otherwise keep pointing to it.
        GamesServicesSlot().Install(nullptr);
    }
    // One ordinary fish: award kind 10 worth 1, the pointer back to the arrow.
    EXPECT_NE(std::find(services.sent.begin(), services.sent.end(), "110/10/1"), services.sent.end());
    EXPECT_EQ(services.cursors.back(), 0);
    FrameTick = saved;
}

}  // namespace
