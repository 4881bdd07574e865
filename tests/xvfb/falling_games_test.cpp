// The catch-the-falling game, the needle game and the falling-ball duel in a real window against the
// practice server, started as a player starts them: a click on the start map's games keeper, "更多" to
// the game's page, its answer. Each is then played to its end by the mouse and the keyboard through
// SDL's event queue, and the server's log shows what the end sent: the catch count, the needle game's
// skill award, the duel's end request.
#include "xvfb_road.h"

#include <memory>
#include <utility>
#include <vector>

#include "account/zor_talkform.h"
#include "app/games_wiring.h"
#include "base/gbk.h"
#include "games/minigames/fyx_carvebee.h"
#include "games/minigames/fyx_magicball.h"
#include "games/minigames/minigame_host.h"
#include "games/minigames/quen_catchman.h"
#include "shell/zor_gameset.h"
#include "support/games_keeper.h"
#include "world/zor_npc.h"

namespace {

struct FallingGames : XvfbRoad {
    template <class Game>
    static Game* Running(const MiniGameClass& cls) {
        MiniGameHost* h = InstalledMiniGameHost();
        return h && h->Running() && h->GameClass() == &cls ? static_cast<Game*>(h->Game()) : nullptr;
    }
    static std::pair<int32_t, int32_t> AnswerPoint(int32_t answer) {
        const UiRect r = the<Tzor_TalkForm>().AnswerRect(answer);
        return {r.left + 4, r.top + 4};
    }
    // The keeper's talk, then its pages up to the game's, then the game's answer.
    void AskKeeper(const std::string& label) {
        const int32_t index = fixtures::KeeperGameIndex(label);
        ASSERT_GE(index, 0) << "the keeper offers no such game";
        const fixtures::KeeperPick pick = fixtures::KeeperPickOf(size_t(index));
        Then("the games keeper on the map", [] {
            const Tzor_NPC* n = NpcNamed("游戏师傅"_gbk);
            return n && n->FShown;
        });
        Do("every label shown", [] { the<Tzor_GameSet>().SetOption(64, 1); });
        ClickLive("the games keeper", [] { return NpcLabel("游戏师傅"_gbk); });
        for (int32_t page = 0; page <= pick.page; ++page) {
            Then("the keeper's page " + std::to_string(page), [] {
                auto* talk = find<Tzor_TalkForm>();
                return talk && talk->visible && talk->hasAnswers;
            });
            const int32_t answer = page < pick.page ? fixtures::KeeperGamesPerPage : pick.answer;
            ClickLive("answer " + std::to_string(answer) + " of page " + std::to_string(page),
                      [answer] { return AnswerPoint(answer); });
        }
    }
};

TEST_F(FallingGames, CatchTheFallingVariantOneEndsAtTheFirstMissAndTheServerReadsTheCount) {
    maxFrames = 4000;
    InGame();
    AskKeeper("接泡泡"_gbk);
    Then("the catch game runs", [] { return Running<TQuen_CatchManHandle>(CatchManClass) != nullptr; });
    // The catcher walks to the far right, where no lane drops anything: the first figure falls past.
    for (int32_t i = 0; i < 8; ++i) Do("right arrow " + std::to_string(i), [] { PushKey(SDLK_RIGHT); });
    Then("the catcher at the right edge", [] {
        const auto* g = Running<TQuen_CatchManHandle>(CatchManClass);
        return g && g->TargetX == 720 - g->CatcherW / 2 && g->CatcherX >= 720 - g->CatcherW - 16;
    });
    Then("the first miss stops the game", [] {
        const auto* g = Running<TQuen_CatchManHandle>(CatchManClass);
        return g && g->Finished && g->Missed == 1;
    });
    Then("the game ends itself and the count reaches the server", [this] {
        return !Running<TQuen_CatchManHandle>(CatchManClass) && ServerLogged("catch count");
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(ServerLogged("catch count read: 0 caught, bytes 98 a3"));
    EXPECT_TRUE(ServerLogged("mini-game end read: 8a 13"));
}

TEST_F(FallingGames, NeedleDraggedAlongTheGrooveThroughEveryCheckpointWinsTheAward) {
    maxFrames = 5000;
    InGame();
    AskKeeper("金针刺字"_gbk);
    Then("the needle game runs", [] { return Running<Tfyx_CarveBee>(CarveBeeClass) != nullptr; });
    // The bees are kept off the needle, so the drag below is the whole game.
    eachFrame = [] {
        if (auto* g = Running<Tfyx_CarveBee>(CarveBeeClass)) g->BeeBox.fill({});
    };
    // Waypoints along the groove: each segment's middle, a checkpoint's middle where it lies in the
    // segment, and the overlap with the next segment; every step between two of them stays in one segment.
    auto centre = [](const CarveBeeRect& r) { return std::pair{(r.Left + r.Right - 1) / 2, (r.Top + r.Bottom - 1) / 2}; };
    std::vector<std::pair<int32_t, int32_t>> waypoints;
    const auto& path = Tfyx_CarveBee::Path;
    for (size_t i = 0; i < path.size(); ++i) {
        waypoints.push_back(centre(path[i]));
        for (const CarveBeeRect& c : Tfyx_CarveBee::Checkpoints)
            if (const auto [x, y] = centre(c); path[i].Holds(x, y)) waypoints.push_back({x, y}), waypoints.push_back(centre(path[i]));
        if (i + 1 < path.size()) {
            const CarveBeeRect& a = path[i];
            const CarveBeeRect& b = path[i + 1];
            waypoints.push_back(centre({std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                                        std::min(a.Bottom, b.Bottom)}));
        }
    }
    // The tip sits 55 left of and 41 above the pointer that grabbed the middle of the grab box.
    Do("the pointer on the needle", [] { PushMove(55, 291); });
    Do("the needle grabbed", [] { PushButton(true, 55, 291); });
    Do("no spacing while dragging", [this] { spacing = 0; });
    std::pair<int32_t, int32_t> at{0, 250};
    for (const auto& [x, y] : waypoints) {
        const int32_t n = std::max(1, (std::max(std::abs(x - at.first), std::abs(y - at.second)) + 7) / 8);
        for (int32_t k = 1; k <= n; ++k) {
            const int32_t tx = at.first + (x - at.first) * k / n, ty = at.second + (y - at.second) * k / n;
            Do("tip to " + std::to_string(tx) + "," + std::to_string(ty), [tx, ty] { PushMove(tx + 55, ty + 41); });
        }
        at = {x, y};
    }
    Do("spacing again", [this] { spacing = 3; });
    Do("the needle let go", [at] { PushButton(false, at.first + 55, at.second + 41); });
    Then("every checkpoint touched with all lives", [] {
        const auto* g = Running<Tfyx_CarveBee>(CarveBeeClass);
        return g && g->State == Tfyx_CarveBee::Won && g->Lives == 5;
    });
    Then("the award reaches the server", [this] { return ServerLogged("skill award read: kind 8 value 1"); });
    EXPECT_EQ(Run(), 0);
    // A game the keeper's award effect started sends no end request of its own.
    EXPECT_TRUE(ServerLogged("mini-game start read: 8a 0f"));
    EXPECT_FALSE(ServerLogged("mini-game end read: 8a 13"));
}

TEST_F(FallingGames, BallDuelPlayedWithTheArrowKeysEndsByItself) {
    maxFrames = 6000;
    InGame();
    AskKeeper("魔球对决"_gbk);
    Then("the duel runs", [] { return Running<Tfyx_MagicBall>(MagicBallClass) != nullptr; });
    // Every ball steered to the left wall and pushed down: the left column fills to the top.
    Do("keys on every frame", [this] {
        eachFrame = [] {
            const auto* g = Running<Tfyx_MagicBall>(MagicBallClass);
            if (!g || g->GameState != Tfyx_MagicBall::Running) return;
            PushKey(g->Column[0] > 0 ? SDLK_LEFT : SDLK_DOWN);
        };
    });
    Then("a top row filled", [] {
        const auto* g = Running<Tfyx_MagicBall>(MagicBallClass);
        return g && g->GameState == Tfyx_MagicBall::Over;
    });
    Then("the duel ends itself", [this] {
        return !Running<Tfyx_MagicBall>(MagicBallClass) && ServerLogged("mini-game end read: 8a 13");
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(ServerLogged("mini-game start read: 8a 0f"));
}

}  // namespace
