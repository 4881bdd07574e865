// The river crossing and the jigsaw on the road against the practice server: the games keeper starts each
// under a kind-26 script, presses and releases reach the game through the real mouse routing, the river
// crossing is solved by clicks and the jigsaw by drags, and each ends on the script's page of a win.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "keeper_road.h"
#include "replay_road.h"

#include "account/zor_talkform.h"
#include "app/games_wiring.h"
#include "app/mouse_routing.h"
#include "base/gbk.h"
#include "games/minigames/dask_jigsaw.h"
#include "games/minigames/minigame_host.h"
#include "games/minigames/mirv_passriver.h"
#include "platform/surface.h"
#include "shell/zor_stagectrl.h"
#include "support/dask_jigsaw_art.h"
#include "support/event_writer.h"
#include "support/games_keeper.h"
#include "support/halvo_game_art.h"
#include "support/mirv_passriver_art.h"
#include "world/scene_events/vosk_objects.h"
#include "world/zor_npc.h"

namespace {

using namespace fixtures;

// Passed to GamesKeeperObject when SetUp writes the hall, so the keeper stands there under this
// number.
constexpr uint16_t RiverJigsawKeeperNpc = 1003;

// SetUp writes the game archives and hooks up log and drawing. A test then asks the keeper for a
// game, takes a typed pointer to it from Running, plays it with Press and Release and waits for
// the host to stop.
struct RiverJigsawRoad : ReplayRoad {
    platform::Surface back{800, 600};
    std::vector<std::string> serverLog;

    void SetUp() override {
        // The events, effects and texts written below all come from this one script, so they have
        // to be changed together.
        GamesKeeperScript keeper = MakeGamesKeeperScript(0, 0, 1);
        WriteMrg(dir / "pic" / "NpcMrg3.mrg",
                 {{"0103", PackedObjectEntry("Hall", {GamesKeeperObject(0, 12, 6, RiverJigsawKeeperNpc, 0)})}});
        WriteMrg(dir / "pic" / "EvtMrg3.mrg", {{"0103", PackedEventEntry(EventTables(keeper.events, {}, keeper.effects))}});
        WriteMrg(dir / "pic" / "TextMrg.mrg", {{"Text", TextBlockEntry(keeper.texts, TheSharedKeys().eventTextKey, true)}});
        // Both games' pictures are gathered first, because each of the two archives is written
        // once and has to hold the entries of both.
        std::vector<MrgEntry> sprites = PassRiverSpriteEntries(), backgrounds = PassRiverBackgroundEntries();
        for (auto& e : JigsawThumbEntries()) sprites.push_back(std::move(e));
        for (auto& e : JigsawPictureEntries()) backgrounds.push_back(std::move(e));
        for (auto& e : FindErrorBackgroundEntries()) backgrounds.push_back(std::move(e));
        WriteMrg(dir / "pic" / "DaskGame4.mrg", sprites);
        WriteMrg(dir / "pic" / "DaskGB3.mrg", backgrounds);
        ReplayRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        // Every frame is drawn by the stage, whose draw pass lays the jigsaw's grid over the scene.
        afterFrame = [this] { Stage().DrawStage(back); };
    }

    // Gives null unless the host is running exactly this class, compared by address. That check is
    // what makes the cast valid, so T must be the type that belongs to c.
    template <class T> T* Running(const MiniGameClass& c) {
        MiniGameHost* h = InstalledMiniGameHost();
        return h && h->Running() && h->GameClass() == &c ? static_cast<T*>(h->Game()) : nullptr;
    }

    // Asks the keeper for the game with this label, paging on with "更多" as needed.
    void StartFromKeeper(const std::string& label) {
        EnterHall();
        // A failed ASSERT inside EnterHall only leaves EnterHall, so the failure has to be checked
        // here and again in the test after this call.
        if (HasFatalFailure()) return;
        AskGamesKeeper(label, [&](const std::function<bool()>& done, int n) { return RunUntil(done, n); }, [&] { Frame(); });
    }
    void Press(int32_t x, int32_t y) {
        RouteMouseMove(0, x, y);
        RouteMouseDown(0, 0, x, y);
    }
    // After a Press the move arrives while the button is still down, which is what makes a drag.
    void Release(int32_t x, int32_t y) {
        RouteMouseMove(0, x, y);
        RouteMouseUp(0, 0, x, y);
    }
    // Searches all lines kept since SetUp, so an earlier line matches as well as a new one.
    bool Logged(const std::string& part) const {
        for (const std::string& l : serverLog)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    bool WonPageShown() {
        auto& talk = the<Tzor_TalkForm>();
        return talk.visible && talk.pageCount > 0 && talk.pages[0].find("你赢了"_gbk) != std::string::npos;
    }
};

TEST_F(RiverJigsawRoad, TheRiverCrossingIsSolvedByClicksAndBranchesToTheWin) {
    StartFromKeeper("过河"_gbk);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([&] { return Running<Tmirv_PassRiver>(PassRiverClass) != nullptr; }, 50));
    Tmirv_PassRiver* river = Running<Tmirv_PassRiver>(PassRiverClass);
    EXPECT_EQ(InstalledMiniGameHost()->MiniGameId, 31);
    EXPECT_TRUE(river->RiverPic.Loaded);
    EXPECT_TRUE(river->People[0].LeftPic.Loaded);
    Press(5, 5);  // leaves the introduction
    Frame();
    // Clicks a free point of a person's box.
    auto clickPerson = [&](int who) {
        const PicRect& b = river->People[size_t(who)].Box;
        for (int32_t y = b.Top; y < b.Bottom; y += 3)
            for (int32_t x = b.Left; x < b.Right; x += 3) {
                // Parts of a box above the window's top edge cannot be clicked.
                bool alone = y >= 0;
                for (int o = 0; o < 8 && alone; ++o) {
                    const PicRect& ob = river->People[size_t(o)].Box;
                    // Right and Bottom lie outside a box. A point shared with another person is
                    // passed over, since the press might pick that one instead.
                    if (o != who && x >= ob.Left && x < ob.Right && y >= ob.Top && y < ob.Bottom) alone = false;
                }
                if (alone) return Press(x, y);
            }
        ADD_FAILURE() << "no free point on " << who;
    };
    // Each entry is the group on the raft for one crossing, going over and coming back in turn.
    // The nine trips over carry 2 each, 18 in all, and the eight trips back return 10, which
    // leaves all 8 across.
    const std::vector<std::vector<int>> crossings = {{0, 1}, {0}, {0, 3}, {0, 1}, {2, 4}, {2}, {2, 5}, {5}, {0, 1},
                                                     {2},    {2, 5}, {5}, {5, 6}, {0, 1}, {0, 7}, {0}, {0, 1}};
    for (size_t k = 0; k < crossings.size(); ++k) {
        SCOPED_TRACE(k);
        const auto& group = crossings[k];
        // A click takes a person off the raft or puts one on, so only those in the wrong place are
        // clicked, and the ones to leave go first. If 0 and 1 are still aboard before the crossing
        // {0}, only 1 is clicked.
        for (int i = 0; i < 8; ++i)
            if (river->People[size_t(i)].OnRaft && std::find(group.begin(), group.end(), i) == group.end()) clickPerson(i);
        for (int i : group)
            if (!river->People[size_t(i)].OnRaft) clickPerson(i);
        Press(450, 450);
        ASSERT_TRUE(river->Crossing);
        ASSERT_TRUE(RunUntil([&] { return !river->Crossing; }, 200));
        ASSERT_FALSE(river->Failed);
    }
    // The result is already set when the last crossing ends, while the host may still be running;
    // the later check shows that closing the game keeps it.
    EXPECT_EQ(MiniGameResult, 1);
    ASSERT_TRUE(RunUntil([&] { return !InstalledMiniGameHost()->Running(); }, 600));
    EXPECT_EQ(MiniGameResult, 1);
    EXPECT_NE(the<Tzor_SceneCtrl>().sceneKind, 3);
    EXPECT_TRUE(RunUntil([&] { return WonPageShown(); }, 50));
    // The puzzle's leave report reached the server just before the end.
    EXPECT_TRUE(RunUntil([&] { return Logged("table leave read: table 0") && Logged("table closing read"); }, 20));
}

TEST_F(RiverJigsawRoad, TheJigsawIsSolvedByDragsAndBranchesToTheWin) {
    StartFromKeeper("拼图"_gbk);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([&] { return Running<TDask_Jigsaw>(JigsawClass) != nullptr; }, 50));
    TDask_Jigsaw* jigsaw = Running<TDask_Jigsaw>(JigsawClass);
    EXPECT_EQ(InstalledMiniGameHost()->MiniGameId, 33);
    EXPECT_EQ(jigsaw->PieceCount, 32);
    EXPECT_TRUE(jigsaw->Thumbnail.Loaded);
    // The surface is filled only by the draw after a frame, so one must run before its pixels are
    // read.
    Frame();
    // The grid lies over the finished frame: a board line in green, a tray line in red.
    EXPECT_EQ(back.PixelAt(34, 100), TDask_Jigsaw::BoardLineColour);
    EXPECT_EQ(back.PixelAt(434, 100), TDask_Jigsaw::TrayLineColour);
    // Cells count row by row from 0: n = Cols + 1 is the second cell of the second row, with its
    // centre at left + CellW + CellW / 2.
    auto centre = [&](int32_t left, int32_t n) {
        return std::pair{left + n % jigsaw->Cols * jigsaw->CellW + jigsaw->CellW / 2,
                         TDask_Jigsaw::Top + n / jigsaw->Cols * jigsaw->CellH + jigsaw->CellH / 2};
    };
    for (int32_t p = 0; p < 32; ++p) {
        // Order names the piece in each tray cell, so this looks up the cell from the piece: with
        // Order starting 5, 9, 0, piece 0 lies in cell 2. Its place on the board is simply cell p.
        const int32_t cell = int32_t(std::find(jigsaw->Order.begin(), jigsaw->Order.end(), p) - jigsaw->Order.begin());
        const auto [fx, fy] = centre(TDask_Jigsaw::TrayX, cell);
        const auto [tx, ty] = centre(TDask_Jigsaw::BoardX, p);
        Press(fx, fy);
        Frame();
        Release(tx, ty);
        Frame();
        // Present shows only that the cell is filled; that the pieces are the right ones is
        // settled by Won after the loop.
        ASSERT_TRUE(jigsaw->Board[size_t(p)].Present) << p;
    }
    EXPECT_TRUE(jigsaw->Won);
    ASSERT_TRUE(RunUntil([&] { return !InstalledMiniGameHost()->Running(); }, 400));
    EXPECT_EQ(MiniGameResult, 1);
    EXPECT_TRUE(RunUntil([&] { return WonPageShown(); }, 50));
}

}  // namespace
