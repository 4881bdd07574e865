// The acupoint game on the road against the practice server: the games keeper's answer starts it (a
// kind-18 effect, open to a hidden-weapons disciple), the player strikes the lit points with the mouse
// through the window manager's routing, all five stages are cleared, and the award the end reports is
// read by the practice server and granted with a notice that reaches the chat log. The host's own notice
// for the sect scrolls along the message window's notice line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "keeper_road.h"
#include "replay_road.h"

#include "account/zor_talkform.h"
#include "app/games_wiring.h"
#include "app/scene_wiring.h"
#include "base/gbk.h"
#include "devserver/practice_minigames.h"
#include "games/minigames/hitlight.h"
#include "games/minigames/minigame_host.h"
#include "hud/zor_noteform.h"
#include "platform/surface.h"
#include "player/zor_role.h"
#include "support/event_writer.h"
#include "support/games_keeper.h"
#include "support/hitlight_art.h"
#include "support/dask_number_art.h"
#include "world/zor_npc.h"

namespace acupointroad {

using namespace fixtures;

constexpr uint16_t KeeperNpc = 1003;

struct AcupointRoad : ReplayRoad {
    std::vector<std::string> serverLog;
    platform::Surface back{800, 600};

    void SetUp() override {
        GamesKeeperScript keeper = MakeGamesKeeperScript(0, 0, 1);
        WriteMrg(dir / "pic" / "NpcMrg3.mrg",
                 {{"0103", PackedObjectEntry("Hall", {GamesKeeperObject(0, 12, 6, KeeperNpc, 0)})}});
        WriteMrg(dir / "pic" / "EvtMrg3.mrg", {{"0103", PackedEventEntry(EventTables(keeper.events, {}, keeper.effects))}});
        WriteMrg(dir / "pic" / "TextMrg.mrg", {{"Text", TextBlockEntry(keeper.texts, TheSharedKeys().eventTextKey, true)}});
        std::vector<MrgEntry> sprites = DaskNumberEntries();
        for (auto& e : HitLightSpriteEntries()) sprites.push_back(std::move(e));
        WriteMrg(dir / "pic" / "DaskGame.mrg", std::move(sprites));
        WriteMrg(dir / "pic" / "DaskGB.mrg", HitLightBackgroundEntries());
        ReplayRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        afterFrame = [this] {
            DrawSceneOnStage(back);
            // The client's window pass ends with the notice line (the road draws no windows otherwise).
            if (auto* notes = find<Tzor_NoteForm>()) notes->DrawNoticeTicker();
        };
    }

    bool Logged(const std::string& part) const {
        for (const std::string& l : serverLog)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    THitLight* Game() {
        MiniGameHost* h = InstalledMiniGameHost();
        return h && h->Running() && h->GameClass() == &HitLightClass ? static_cast<THitLight*>(h->Game()) : nullptr;
    }
    void Click(int32_t x, int32_t y) {
        windows->MouseDown(0, 0, x, y);
        windows->MouseUp(0, 0, x, y);
    }
};

TEST_F(AcupointRoad, TheKeeperStartsItClicksClearEveryStageAndTheAwardIsGranted) {
    EnterHall();
    if (HasFatalFailure()) return;
    the<Tzor_Role>().SetSect(25);  // the hidden-weapons sect may train here
    AskGamesKeeper(
        "点穴"_gbk, [&](const std::function<bool()>& done, int n) { return RunUntil(done, n); }, [&] { Frame(); });
    if (HasFatalFailure()) return;

    ASSERT_TRUE(RunUntil([&] { return Game() != nullptr; }, 50));
    EXPECT_EQ(InstalledMiniGameHost()->MiniGameId, 2);
    EXPECT_TRUE(Game()->Background.Loaded);
    EXPECT_TRUE(Game()->PointPic.Loaded);
    EXPECT_TRUE(Game()->NumberPic.Loaded);

    for (int16_t size : {3, 5, 7, 9, 11}) {
        ASSERT_TRUE(RunUntil([&] { return Game() && Game()->StageSize == size && Game()->InputOpen; }, 1200))
            << "stage of " << size;
        const std::vector<int32_t> sequence = Game()->Sequence;
        for (int32_t p : sequence) {
            const auto& point = Game()->Points[size_t(p)];
            Click(point.X + 74 + 8, point.Y + 4 + 8);
            Frame();
        }
        ASSERT_EQ(Game()->Struck.size(), size_t(size));
        ASSERT_EQ(Game()->Failed, 0);
    }
    ASSERT_TRUE(RunUntil([&] { return Game() && Game()->Cleared; }, 20));
    ASSERT_TRUE(RunUntil([&] { return !InstalledMiniGameHost()->Running(); }, 400));
    EXPECT_EQ(MiniGameResult, 11);
    // The host's notice for the hidden-weapons sect: queued on the notice line at the end, then scrolled
    // fully into view there.
    const std::string own = "基本暗器熟练度加25"_gbk;
    auto& notes = the<Tzor_NoteForm>();
    EXPECT_TRUE(std::any_of(notes.notices.begin(), notes.notices.end(), [&](const auto& n) { return n.text == own; }));
    EXPECT_TRUE(RunUntil([&] {
        const auto pieces = notes.TickerPieces();
        return std::any_of(pieces.begin(), pieces.end(), [&](const auto& p) { return p.text == own; });
    }, 1000));

    ASSERT_TRUE(RunUntil([&] { return Logged("skill award read"); }, 50));
    EXPECT_TRUE(Logged("skill award read: kind 1 value 5"));
    const std::string notice = "系统讯息: "_gbk + SkillAwardNoticeText({0, 1, 5});
    auto noticed = [&](const std::string& text) {
        for (const auto& line : the<Tzor_NoteForm>().messages)
            if (line.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(RunUntil([&] { return noticed(notice); }, 50));
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

}  // namespace acupointroad
