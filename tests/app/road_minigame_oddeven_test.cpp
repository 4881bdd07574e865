// Odd-or-even dice on the road against the practice server: the games keeper offers it (a kind-26 script
// effect), presses reach it through the window manager's mouse routing, the dice roll and rest, the game
// leaves its table (read by the practice server's own reader) and the script turns to the page of the
// result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keeper_road.h"
#include "replay_road.h"

#include "account/zor_talkform.h"
#include "app/games_wiring.h"
#include "base/gbk.h"
#include "games/minigames/minigame_host.h"
#include "games/minigames/mirv_oddevengame.h"
#include "support/event_writer.h"
#include "support/games_keeper.h"
#include "support/oddevengame_art.h"
#include "world/zor_npc.h"

namespace {

using namespace fixtures;

// The same id goes into the keeper object placed in the hall by SetUp.
constexpr uint16_t OddEvenKeeperNpc = 1003;

struct OddEvenRoad : ReplayRoad {
    std::vector<std::string> serverLog;
    platform::Surface back{800, 600};

    void SetUp() override {
        // The object and event archives both use the entry name "0103", and the events, effects
        // and texts all come from this one keeper script, so they have to be written as a set. All
        // six archives are on disk before the base SetUp runs.
        GamesKeeperScript keeper = MakeGamesKeeperScript(0, 0, 1);
        WriteMrg(dir / "pic" / "NpcMrg3.mrg",
                 {{"0103", PackedObjectEntry("Hall", {GamesKeeperObject(0, 12, 6, OddEvenKeeperNpc, 0)})}});
        WriteMrg(dir / "pic" / "EvtMrg3.mrg", {{"0103", PackedEventEntry(EventTables(keeper.events, {}, keeper.effects))}});
        WriteMrg(dir / "pic" / "TextMrg.mrg", {{"Text", TextBlockEntry(keeper.texts, TheSharedKeys().eventTextKey, true)}});
        WriteMrg(dir / "pic" / "GambleB2.mrg", OddEvenBackgroundEntries());
        WriteMrg(dir / "pic" / "Gamble2.mrg", OddEvenDiceEntries());
        WriteMrg(dir / "pic" / "Gamble1.mrg", OddEvenButtonEntries());
        ReplayRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        // Each frame is also drawn, into an 800 by 600 surface in memory.
        afterFrame = [this] { DrawSceneOnStage(back); };
    }
    // Searches everything logged since SetUp, so a line that arrived before the wait began still
    // counts, and the order of lines is not checked.
    bool Logged(const std::string& part) const {
        for (const std::string& l : serverLog)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    MiniGameHost& Host() { return *InstalledMiniGameHost(); }
    // Null unless the host is running this very game; the class comparison is what makes the
    // downcast valid. Ask again after frames have run instead of keeping the pointer, since the
    // game can end in between.
    Tmirv_OddEvenGame* Game() {
        MiniGameHost* h = InstalledMiniGameHost();
        return h && h->Running() && h->GameClass() == &OddEvenGameClass ? static_cast<Tmirv_OddEvenGame*>(h->Game())
                                                                        : nullptr;
    }
    // Ends with one frame, so the checks after a click see the state one frame later.
    void Click(int32_t x, int32_t y) {
        windows->MouseMove(0, x, y);
        windows->MouseDown(0, 0, x, y);
        windows->MouseUp(0, 0, x, y);
        Frame();
    }
};

TEST_F(OddEvenRoad, TheKeeperOffersTheDiceClicksPlayThemAndTheResultPicksItsPage) {
    EnterHall();
    // A fatal assertion inside a helper returns only from that helper, so the test has to stop
    // itself here.
    if (HasFatalFailure()) return;
    AskGamesKeeper(
        "单双骰"_gbk, [&](const std::function<bool()>& done, int n) { return RunUntil(done, n); }, [&] { Frame(); });
    if (HasFatalFailure()) return;

    ASSERT_TRUE(RunUntil([&] { return Game() != nullptr; }, 50));
    EXPECT_EQ(Host().MiniGameId, 21);
    EXPECT_TRUE(Game()->Background.Loaded);
    ASSERT_TRUE(RunUntil([&] { return Logged("mini-game start read: 8a 0f"); }, 20));

    Click(250, 440);  // throw first: it waits for the choice
    for (int i = 0; i < 10; ++i) Frame();
    ASSERT_NE(Game(), nullptr);
    EXPECT_EQ(Game()->Rolling, 0);
    Click(160, 170);  // even
    EXPECT_EQ(Game()->Rolling, 1);
    ASSERT_TRUE(RunUntil([&] { return Game() && Game()->EndPending; }, 400));
    // Read while the game still runs, because Game() is null once the host stops. The bet was on
    // even, so an even throw gives 1 and the winning page, an odd one 0 and the losing page.
    const int32_t result = Game()->IsEven() == 1 ? 1 : 0;
    EXPECT_EQ(MiniGameResult, result);
    ASSERT_TRUE(RunUntil([&] { return !Host().Running(); }, 300));
    // Checked a second time because the result must outlast the game's closing.
    EXPECT_EQ(MiniGameResult, result);
    EXPECT_NE(the<Tzor_SceneCtrl>().sceneKind, 3);
    ASSERT_TRUE(RunUntil([&] { return Logged("table leave read: table 0") && Logged("table closing read"); }, 20));
    ASSERT_TRUE(RunUntil([&] { return Logged("mini-game end read: 8a 13"); }, 20));
    const std::string page = result ? "你赢了"_gbk : "你输了"_gbk;
    auto& talk = the<Tzor_TalkForm>();
    // The page count is tested first, so pages[0] is read only when a page exists.
    EXPECT_TRUE(RunUntil([&] { return talk.visible && talk.pageCount > 0 && talk.pages[0].find(page) != std::string::npos; }, 50));
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

}  // namespace
