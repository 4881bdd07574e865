// Light-foot jumping on the manual frame clock: platforms joining, rising and drifting, the figure
// standing, jumping and falling, rocks and spikes taking life, and the life bar over the figure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "base/frametick.h"
#include "base/random.h"
#include "games/minigames/flystone.h"
#include "games/minigames/minigame_host.h"
#include "platform/surface.h"
#include "media/zor_graph.h"
#include "world/games_services.h"
#include "minigames/end_counter.h"

namespace jumptest {

// The host's needs of the client, all answered with nothing.
struct SilentServices final : MiniGameServices {
    uint8_t mode = 0;
    // Reads the same global tick the tests advance by hand, so the host and the test share one
    // clock.
    uint32_t Tick() override { return FrameTick; }
    uint8_t SceneMode() override { return mode; }
    void SetSceneMode(uint8_t m) override { mode = m; }
    void Publish(int32_t, uint8_t, uint32_t) override {}
    void SendWeddingCommand(uint8_t) override {}
    void SendOptionValue(uint8_t, uint8_t) override {}
    void SendQuizRequest() override {}
    void SendSkillAward(uint8_t, uint8_t) override {}
    void HideSideWindows() override {}
    void ShowSideWindows() override {}
    void SetMessageMode(int32_t, bool) override {}
    void FocusChat() override {}
    bool ControlPanelShown() override { return false; }
    void PressOnWindows(uint8_t, uint8_t, int32_t, int32_t) override {}
    int32_t Sect() override { return 0; }
    std::optional<int32_t> ArtLevel(uint16_t) override { return std::nullopt; }
    bool HoldsExactlyOne(uint16_t) override { return false; }
    bool GameMaster() override { return false; }
    std::optional<MiniGameEffect> HeadEffect() override { return std::nullopt; }
    void BranchOnResult(int32_t, int32_t) override {}
    void EndEffect() override {}
    void Notice(const std::string&) override {}
    void SetCursor(int32_t) override {}
    void DefaultCursor() override {}
    void LoadBirdCursors() override {}
    bool ToyFlag() override { return false; }
    bool HomeFlag() override { return false; }
    void ClearPracticeFlags() override {}
    void FreeWeatherManager() override {}
    void FreeQuizWindow() override {}
    void RestoreInterruptedPointer() override {}
    void Log(const std::string&) override {}
};

// FrameTick, the services slot and MiniGameResult are globals that outlive a test, so SetUp gives
// each a known value; TearDown empties the slot and puts the tick back.
struct JumpTest : ::testing::Test {
    EndCounter host;
    // Read while the fixture is constructed, before SetUp overwrites the tick.
    uint32_t savedTick = FrameTick;

    void SetUp() override {
        // Large enough that StandOn can set a time 10,000 ms back without the unsigned tick
        // wrapping below zero.
        FrameTick = 120'000;
        SeedClientRandom(9);
        SceneFramePic.SetSize(800, 600);
        GamesServicesSlot().Install(&host);
        // Neither 0 (lost) nor 1 (won), so either value found later was written during the test.
        MiniGameResult = -1;
    }
    void TearDown() override {
        // The slot points at a member of this fixture, so it is emptied before that member is
        // destroyed.
        GamesServicesSlot().Install(nullptr);
        FrameTick = savedTick;
    }
    static void Blank(Tzor_PlainPic& pic) {
        for (int32_t y = 0; y < pic.Height; ++y) std::fill(pic.Row(y), pic.Row(y) + pic.Width, uint16_t(0));
    }
    // Time moves first, so Update sees the new tick. Update may end the game, and then Draw is
    // skipped.
    void Frame(TLightJump& g, int32_t x, uint32_t ms = 20) {
        FrameTick += ms;
        g.Update({0, 0, x, 200});
        if (host.ends == 0) g.Draw();
    }
    // Only platform 0, of the kind, held still at (x, y), with the figure standing on it at figure x fx,
    // the clock past the riding time.
    static void StandOn(TLightJump& g, int32_t kind, int32_t x, int32_t y, int32_t fx) {
        TFlyStone& s = *g.Stones;
        s.Active = 1;
        s.SecondsLeft = 50;
        s.SpawnAt = FrameTick;  // no platform joins for 2.5 s
        PlatformRecord& p = s.Platforms[0];
        p.Kind = kind;
        p.X = p.StartX = x, p.Y = p.StartY = y;
        // The same 250 pixel drift range as a platform that joins by itself; the target starts at
        // the left end, so a test wanting a drift to the right must change it.
        p.LeftX = x - 100, p.RightX = x + 150, p.TargetX = p.LeftX;
        TPlayerJump& f = *g.Player;
        f.X = f.StartX = fx;
        // The figure's top is 75 above the surface it stands on. Kind 2 at y 300 has its surface
        // 15 lower, which gives 300 + 15 - 75 = 240.
        f.Y = f.StartY = y + ShapeOfKind(kind).surface - 75;
        f.InAir = 0;
        // Far enough back that the 1.5 s pause between injuries is over and the next update may
        // take life at once.
        f.HurtAt = FrameTick - 10'000;
    }
    // One figure update with the pointer on the figure (no run).
    static void Still(TLightJump& g) { g.Player->Update(g.Player->X + g.Player->AnchorX); }
};

TEST_F(JumpTest, FigureRidesTheFirstLogAndPlatformsJoinFromBelowUpToSix) {
    TLightJump g;
    const PlatformRecord& first = g.Stones->Platforms[0];
    EXPECT_EQ(first.Kind, 1);
    EXPECT_EQ(first.StartY, 463);
    EXPECT_EQ(g.Player->Y, 463 - 75);
    Frame(g, 600);
    EXPECT_EQ(g.Player->InAir, 0);
    EXPECT_EQ(g.Player->Y, first.Y + 7 - 75);
    // The pointer at 600 does not pull the figure away: it is held at the log's middle, 84 - 42 =
    // 42 pixels right of the log's left edge.
    EXPECT_EQ(g.Player->X, first.X + 168 / 2 - 42) << "rides the log while more than 58 seconds are left";
    EXPECT_EQ(g.Stones->Active, 1);
    int32_t lastActive = 1;
    // At 20 ms a frame the cap is 20 s, beyond the latest time accepted below, so a platform that
    // never joins fails the test instead of hanging it.
    for (int32_t i = 0; i < 1000 && g.Stones->Active < 6; ++i) {
        Frame(g, g.Player->X + 42);
        if (g.Stones->Active != lastActive) {
            const PlatformRecord& p = g.Stones->Platforms[size_t(g.Stones->Active - 1)];
            EXPECT_GE(p.Y, 531 - 1) << "enters below the gorge";
            EXPECT_LE(p.Y, 599);
            EXPECT_TRUE(p.Kind >= 1 && p.Kind <= 4);
            EXPECT_EQ(p.RightX - p.LeftX, 250);
            lastActive = g.Stones->Active;
        }
    }
    EXPECT_EQ(g.Stones->Active, 6);
    // Five joins in about 2.5 to 3 s each.
    EXPECT_GE(FrameTick - 120'000, 5u * 2500);
    EXPECT_LE(FrameTick - 120'000, 5u * 3000 + 200);
}

TEST_F(JumpTest, PlatformsRiseSlowlyAndDriftTwoPixelsAnUpdate) {
    TLightJump g;
    // One update goes by before the starting position is read, so the distances below cover
    // exactly 50 updates of 20 ms.
    Frame(g, 300);
    const PlatformRecord& p = g.Stones->Platforms[0];
    const int32_t x = p.X, y = p.Y;
    for (int32_t i = 0; i < 50; ++i) Frame(g, 300);
    EXPECT_EQ(y - p.Y, 49) << "0.049 pixels per ms over 1,000 ms";
    // The log may drift either way, hence the absolute value; 50 updates of 2 pixels make 100 only
    // if it does not turn round on the way.
    EXPECT_EQ(std::abs(p.X - x), 100);
}

TEST_F(JumpTest, RocksSpikesAndTipsAsTheFigureStands) {
    {
        SCOPED_TRACE("spinning rock");
        TLightJump g;
        StandOn(g, 2, 100, 300, 150);
        Still(g);
        // A rock costs 5 of the full 37.
        EXPECT_EQ(g.Player->Life, 32);
        EXPECT_EQ(g.Player->X, 100 + 188) << "thrown to the rock's right end";
        EXPECT_EQ(g.Player->Y, 300 + 15 - 75);
        StandOn(g, 2, 100, 300, 150);
        // Counts as hurt just now, replacing the old time StandOn set. Exactly 1,500 ms later is
        // still too soon; 1,501 ms is enough.
        g.Player->HurtAt = FrameTick;
        FrameTick += 1500;
        Still(g);
        EXPECT_EQ(g.Player->Life, 32) << "at most every 1.5 s";
        FrameTick += 1;
        Still(g);
        EXPECT_EQ(g.Player->Life, 27);
    }
    {
        SCOPED_TRACE("spikes");
        TLightJump g;
        // A log's surface is 7 below its y, so the figure's top is 68 + 7 - 75 = 0.
        StandOn(g, 1, 0, 68, 0);  // the figure's top at y 0, under several spike points
        Still(g);
        EXPECT_EQ(g.Player->Life, 36);
        FrameTick += 1000;
        Still(g);
        EXPECT_EQ(g.Player->Life, 36) << "however many points touch, 1 life per 1.5 s";
        FrameTick += 501;
        Still(g);
        EXPECT_EQ(g.Player->Life, 35);
    }
    {
        SCOPED_TRACE("right tip of a log drifting right");
        TLightJump g;
        // This puts X at 242 and the left foot, 23 further right, at 265, just short of the tip at
        // 268.
        StandOn(g, 1, 100, 300, 100 + 168 - 3 - 23);  // left foot 3 pixels inside the tip
        g.Stones->Platforms[0].TargetX = g.Stones->Platforms[0].RightX;
        Still(g);
        // 272, so the figure is thrown 30 pixels right of 242 and 15 up, without losing life.
        EXPECT_EQ(g.Player->X, 100 + 168 - 26 + 30);
        EXPECT_EQ(g.Player->Y, 300 + 7 - 75 - 15);
        EXPECT_EQ(g.Player->Life, 37);
    }
}

TEST_F(JumpTest, AJumpLiftsAndShiftsAtOnceThenTheFigureFallsOutAndLoses) {
    TLightJump g;
    StandOn(g, 3, 200, 380, 250);
    g.Player->HurtAt = FrameTick;  // no rock damage in this test
    g.MouseDown({1, 0, 0, 0});
    Still(g);
    EXPECT_EQ(g.Player->X, 250 + 65);
    EXPECT_EQ(g.Player->Y, 380 + 24 - 75 - 50);
    // One update uses up the click, so it gives a single jump.
    EXPECT_EQ(g.Player->JumpRight, 0);
    PlatformRecord& away = g.Stones->Platforms[0];  // nothing to land on
    away.X = away.StartX = away.LeftX = away.TargetX = 2000;
    away.RightX = 2250;
    int32_t lastStep = 0, lastY = g.Player->Y;
    for (int32_t i = 0; i < 200 && !g.Player->Failed; ++i) {
        Frame(g, g.Player->X + 42);
        const int32_t step = g.Player->Y - lastY;
        // The first two steps are not compared, but they still set lastStep, so the third is
        // measured against the second.
        if (i > 1) {
            EXPECT_GE(step, lastStep) << "falls at growing speed";
        }
        lastStep = step, lastY = g.Player->Y;
    }
    ASSERT_EQ(g.Player->Failed, 1);
    EXPECT_GT(g.Player->Y, 480);
    // The result is written on the first frame after the fall. The game ends only when more than
    // 3,000 ms have passed since then: not at 3,000, but at 3,001.
    Frame(g, 300);
    EXPECT_EQ(MiniGameResult, 0);
    Frame(g, 300, 3000);
    EXPECT_EQ(host.ends, 0);
    Frame(g, 300, 1);
    EXPECT_EQ(host.ends, 1);
}

TEST_F(JumpTest, ClockWinsAndPointerIsLimitedToTheArea) {
    TLightJump g;
    StandOn(g, 1, 100, 300, 150);
    g.Player->Update(0);
    EXPECT_EQ(g.Player->OffsetX, 40 - 150 - 42);
    // Set up afresh because the update above may have moved the figure, and the expected offset
    // counts from x 150.
    StandOn(g, 1, 100, 300, 150);
    g.Player->Update(5000);
    EXPECT_EQ(g.Player->OffsetX, 620 - 150 - 42);
    g.Stones->SecondsLeft = 0;
    Frame(g, 192);
    EXPECT_EQ(MiniGameResult, 1);
    Frame(g, 192, 3001);
    EXPECT_EQ(host.ends, 1);
}

TEST_F(JumpTest, LifeBarIsRedForLifeLeftAndPaleForLifeLost) {
    TLightJump g;
    Tzor_PlainPic screen(800, 600);
    constexpr uint16_t Pale = (29 << 11) | (59 << 5) | 31;
    auto at = [&](int32_t x, int32_t y) { return screen.PixelAt(x, y); };
    struct Case {
        int32_t life;
        int32_t redUntil;  // first pale column, from the bar's left
    };
    // The last two lives lie outside 0 to 37 and must draw as an empty and a full bar.
    for (const Case& c : {Case{37, 37}, Case{20, 20}, Case{0, 0}, Case{-3, 0}, Case{60, 37}}) {
        SCOPED_TRACE("life " + std::to_string(c.life));
        Blank(screen);
        g.Player->X = 100, g.Player->Y = 200, g.Player->Life = c.life;
        g.Player->DrawLifeBar(screen);
        // With the figure at (100, 200) the bar covers x 195 to 231 and y 196 to 198. Life 20
        // makes 195 to 214 red and 215 to 231 pale.
        for (int32_t i = 0; i < 37; ++i) EXPECT_EQ(at(195 + i, 197), i < c.redUntil ? 0xF800 : Pale) << i;
        EXPECT_EQ(at(194, 197), 0);
        EXPECT_EQ(at(232, 197), 0);
        EXPECT_EQ(at(200, 195), 0);
        EXPECT_EQ(at(200, 196), c.redUntil > 5 ? 0xF800 : Pale);
        EXPECT_EQ(at(200, 199), 0) << "three rows high";
    }
    Blank(screen);
    g.Player->Failed = 1;
    g.Player->DrawLifeBar(screen);
    EXPECT_EQ(at(200, 197), 0) << "no bar once lost";
    g.Player->Failed = 0;
    // The bar would span x 795 to 831 and y -2 to 0, so only five pixels of row 0 are on the
    // screen. Life is still 60 from the last case, hence red.
    g.Player->X = 700, g.Player->Y = 2;
    g.Player->DrawLifeBar(screen);  // partly off the screen: clipped, not written past it
    EXPECT_EQ(at(799, 0), 0xF800);
}

TEST_F(JumpTest, FrameDrawPutsTheLifeBarOnTheBackSurfaceOnlyWhileTheJumpingGameRuns) {
    SilentServices services;
    MiniGameHost host(services);
    GamesServicesSlot().Install(&host);
    platform::Surface back(800, 600);
    auto pixel = [&](int32_t x, int32_t y) {
        platform::LockedPixels px = back.Lock();
        // The pitch counts bytes, so the row is found through a byte pointer before x is applied
        // to 16-bit pixels.
        const uint16_t v = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(px.pixels) + y * px.pitch)[x];
        back.Unlock();
        return v;
    };
    for (int32_t id : {3, 4}) {
        SCOPED_TRACE("id " + std::to_string(id));
        back.Fill(0);
        host.StartMiniGame(id);
        ASSERT_TRUE(host.Running());
        DrawJumpLifeBar(back);
        if (id == 4) {
            // The cast holds only for id 4, whose game is a TLightJump.
            const auto* figure = static_cast<const TLightJump*>(host.Game())->Player.get();
            // A new game has full life, so the bar's first column (X + 95) and its last (X + 131)
            // are both red.
            EXPECT_EQ(pixel(figure->X + 95, figure->Y - 3), 0xF800);
            EXPECT_EQ(pixel(figure->X + 131, figure->Y - 2), 0xF800);
        } else {
            EXPECT_EQ(pixel(400, 300), 0);
        }
        host.EndMiniGame();
        // Wipes the bar drawn while the game ran, so a later pixel can only come from the next
        // call.
        back.Fill(0);
        DrawJumpLifeBar(back);  // no game: nothing
        EXPECT_EQ(pixel(400, 300), 0);
    }
    // The local host hides the fixture's member of the same name and dies on return, so the slot
    // must not keep pointing at it.
    GamesServicesSlot().Install(&this->host);
}

}  // namespace jumptest
