// Find the fire toad and find the cake on the road against the practice server: the games keeper's
// question starts each (a scene effect of kind 26), the fire toad is walked to its toad with the arrow
// keys (crouching under Space while a bat flutters close) and the cake is hunted with clicks; each end
// branches the script to the keeper's page of a win or a loss, and the end request reaches the server.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "keeper_road.h"
#include "replay_road.h"

#include "account/zor_talkform.h"
#include "app/games_wiring.h"
#include "base/gbk.h"
#include "games/minigames/minigame_host.h"
#include "games/minigames/quen_firetoad.h"
#include "games/minigames/rald_wantcake.h"
#include "platform/surface.h"
#include "support/event_writer.h"
#include "support/fastblade_art.h"
#include "support/firetoad_art.h"
#include "support/games_keeper.h"
#include "support/wantcake_art.h"
#include "world/zor_npc.h"

namespace {

using namespace fixtures;

constexpr uint16_t ToadCakeKeeperNpc = 1003;

struct ToadCakeRoad : ReplayRoad {
    std::vector<std::string> serverLog;
    platform::Surface back{800, 600};

    void SetUp() override {
        GamesKeeperScript keeper = MakeGamesKeeperScript(0, 0, 1);
        WriteMrg(dir / "pic" / "NpcMrg3.mrg",
                 {{"0103", PackedObjectEntry("Hall", {GamesKeeperObject(0, 12, 6, ToadCakeKeeperNpc, 0)})}});
        WriteMrg(dir / "pic" / "EvtMrg3.mrg", {{"0103", PackedEventEntry(EventTables(keeper.events, {}, keeper.effects))}});
        WriteMrg(dir / "pic" / "TextMrg.mrg", {{"Text", TextBlockEntry(keeper.texts, TheSharedKeys().eventTextKey, true)}});
        std::vector<MrgEntry> sprites = FastBladeSpriteEntries(), backgrounds = FastBladeBackgroundEntries();
        for (auto& e : WantCakeSpriteEntries()) sprites.push_back(std::move(e));
        for (auto& e : WantCakeBackgroundEntries()) backgrounds.push_back(std::move(e));
        WriteMrg(dir / "pic" / "DaskGame4.mrg", sprites);
        WriteMrg(dir / "pic" / "DaskGB3.mrg", backgrounds);
        WriteMrg(dir / "pic" / "ToadBG.mrg", FireToadBackgroundEntries());
        WriteMrg(dir / "pic" / "ToadPic.mrg", FireToadSpriteEntries());
        ReplayRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        // Both games run all their logic in the drawing: every frame is drawn, as the window's frame does.
        afterFrame = [this] { DrawSceneOnStage(back); };
    }

    bool Logged(const std::string& part) const {
        for (const std::string& l : serverLog)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    MiniGameHost& Host() { return *InstalledMiniGameHost(); }
    template <class T>
    T* Running(const MiniGameClass& c) {
        MiniGameHost* h = InstalledMiniGameHost();
        return h && h->Running() && h->GameClass() == &c ? static_cast<T*>(h->Game()) : nullptr;
    }
    void Key(uint16_t key, bool down = true) {
        uint16_t k = key;
        if (down) windows->KeyDown(k, 0);
        else windows->KeyUp(k, 0);
    }

    // Asks the keeper and picks the game by its label, turning pages with "更多" as a player would.
    void PickAtKeeper(const std::string& label) {
        AskGamesKeeper(label, [&](const std::function<bool()>& done, int n) { return RunUntil(done, n); }, [&] { Frame(); });
    }
    bool PageShows(const std::string& text) {
        auto& talk = the<Tzor_TalkForm>();
        return talk.visible && talk.pageCount > 0 && talk.pages[0].find(text) != std::string::npos;
    }
};

// The safe cells from the figure's start to the toad, by our own breadth-first search over the map.
std::vector<std::pair<int32_t, int32_t>> ToadSafePath(const TQuen_FireToadHandle& game) {
    std::array<std::array<std::pair<int32_t, int32_t>, 49>, 65> from{};
    std::deque<std::pair<int32_t, int32_t>> open{{9, 47}};
    from[9][47] = {9, 47};
    while (!open.empty()) {
        const auto [c, r] = open.front();
        open.pop_front();
        if (c == 58 && r == 37) break;
        for (auto [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int32_t nc = c + dc, nr = r + dr;
            if (nc < 1 || nc > 64 || nr < 1 || nr > 48 || from[nc][nr].first != 0 || game.IsFire(nc, nr)) continue;
            from[nc][nr] = {c, r};
            open.emplace_back(nc, nr);
        }
    }
    std::vector<std::pair<int32_t, int32_t>> path{{58, 37}};
    while (path.back() != std::pair{9, 47}) path.push_back(from[path.back().first][path.back().second]);
    return {path.rbegin(), path.rend()};
}

TEST_F(ToadCakeRoad, TheFireToadIsFoundWithTheArrowKeys) {
    EnterHall();
    if (HasFatalFailure()) return;
    PickAtKeeper("寻找火蟾蜍"_gbk);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([&] { return Running<TQuen_FireToadHandle>(FireToadClass) != nullptr; }, 50));
    EXPECT_EQ(Host().MiniGameId, 15);
    auto* game = Running<TQuen_FireToadHandle>(FireToadClass);
    EXPECT_TRUE(game->Backgrounds[0].Loaded);
    ASSERT_TRUE(RunUntil([&] { return Logged("mini-game start read: 8a 0f"); }, 20));

    const auto path = ToadSafePath(*game);
    // Each cell's centre as the feet reach it, in 2-pixel steps from the start (164, 475).
    auto centre = [](std::pair<int32_t, int32_t> cell) {
        return std::pair{164 + 10 * (cell.first - 9), 475 + 10 * (cell.second - 47)};
    };
    size_t next = 0;
    bool crouching = false;
    for (int frame = 0; frame < 5000 && game->Progress != 2; ++frame) {
        // A bat within reach of the body: crouch until it has gone.
        const auto body = game->BodyBox();
        bool near = false;
        for (const auto& bat : game->Bats)
            near = near || (bat.HitBox.Left - 12 < body.Right && body.Left < bat.HitBox.Right + 12 &&
                            bat.HitBox.Top - 12 < body.Bottom && body.Top < bat.HitBox.Bottom + 12);
        if (near != crouching) Key(32, near), crouching = near;
        if (!crouching && next < path.size() && std::pair{game->FeetX(), game->FeetY()} == centre(path[next])) {
            ++next;
            if (next < path.size()) {
                const int32_t dc = path[next].first - path[next - 1].first, dr = path[next].second - path[next - 1].second;
                Key(dc > 0 ? 39 : dc < 0 ? 37 : dr < 0 ? 38 : 40);
            }
        }
        Frame();
    }
    ASSERT_EQ(game->Progress, 2);
    EXPECT_TRUE(game->Success);
    EXPECT_EQ(game->FireSteps, 0);
    if (crouching) Key(32, false);
    ASSERT_TRUE(RunUntil([&] { return !Host().Running(); }, 200));
    EXPECT_EQ(MiniGameResult, 1);
    ASSERT_TRUE(RunUntil([&] { return Logged("mini-game end read: 8a 13"); }, 20));
    EXPECT_TRUE(RunUntil([&] { return PageShows("你赢了"_gbk); }, 50));
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

TEST_F(ToadCakeRoad, TheCakeIsHuntedWithClicks) {
    EnterHall();
    if (HasFatalFailure()) return;
    PickAtKeeper("找烧饼"_gbk);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([&] { return Running<TRALD_WantCake>(WantCakeClass) != nullptr; }, 50));
    EXPECT_EQ(Host().MiniGameId, 22);
    auto* game = Running<TRALD_WantCake>(WantCakeClass);
    EXPECT_TRUE(game->Background.Loaded);
    EXPECT_TRUE(game->CakeSprites[5].Loaded);
    // A click during the introduction is lost; afterwards each click on box 4 (x 135..200, y 385..430)
    // spends a try.
    windows->MouseDown(0, 0, 160, 400);
    windows->MouseUp(0, 0, 160, 400);
    EXPECT_EQ(game->TriesLeft, 5);
    ASSERT_TRUE(RunUntil([&] { return game->Accepting; }, 300));
    for (int tries = 0; tries < 5 && game->State != 2; ++tries) {
        windows->MouseDown(0, 0, 160, 400);
        windows->MouseUp(0, 0, 160, 400);
        Frame();
    }
    ASSERT_EQ(game->State, 2);
    const bool found = game->Found;
    EXPECT_EQ(found, game->TriesLeft > 0 || MiniGameResult == 1);
    ASSERT_TRUE(RunUntil([&] { return !Host().Running(); }, 200));
    EXPECT_EQ(MiniGameResult, found ? 1 : 0);
    ASSERT_TRUE(RunUntil([&] { return Logged("mini-game end read: 8a 13"); }, 20));
    EXPECT_TRUE(RunUntil([&] { return PageShows(found ? "你赢了"_gbk : "你输了"_gbk); }, 50));
}

}  // namespace
