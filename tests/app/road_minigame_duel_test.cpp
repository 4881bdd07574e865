// The quick-blade duel on the road against the practice server: the games keeper's question starts it
// (a scene effect of kind 18), the arrow keys reach it through the window manager's key routing, five
// won bouts end it, and the practice server's own readers see the start request byte for byte. The same
// duel under a kind-26 script sends the end request too and branches to the page of a loss; the skill award the client's sender builds is
// read with its check byte and granted with a notice that reaches the chat log.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "replay_road.h"

#include "account/zor_talkform.h"
#include "app/games_wiring.h"
#include "app/scene_wiring.h"
#include "base/gbk.h"
#include "base/settings.h"
#include "devserver/practice_events.h"
#include "devserver/practice_minigames.h"
#include "games/minigames/minigame_host.h"
#include "games/minigames/mox_fastblade.h"
#include "hud/zor_noteform.h"
#include "net/msgsender.h"
#include "platform/surface.h"
#include "support/event_writer.h"
#include "support/fastblade_art.h"
#include "support/games_keeper.h"
#include "world/scene_events/vosk_event.h"
#include "world/scene_events/vosk_objects.h"
#include "world/zor_npc.h"

namespace {

using namespace fixtures;

constexpr uint16_t KeeperNpc = 1003;
// The keeper's events come first in the hall; the kind-26 duel is the event after them.
int32_t BranchDuelEvent() { return int32_t(MakeGamesKeeperScript(0, 0, 1).events.size()); }

std::string Hex(const std::string& bytes) {
    std::string out;
    char cell[4];
    for (unsigned char c : bytes) {
        std::snprintf(cell, sizeof cell, out.empty() ? "%02x" : " %02x", c);
        out += cell;
    }
    return out;
}

struct DuelRoad : ReplayRoad {
    std::vector<std::string> serverLog;
    platform::Surface back{800, 600};

    void SetUp() override {
        // The hall holds the games keeper, and one more script that runs the duel under kind 26.
        GamesKeeperScript keeper = MakeGamesKeeperScript(0, 0, 1);
        keeper.events.push_back(EventRecord(1, {}, {BranchDuelEvent()}));
        keeper.effects.push_back(EffectGameBranch(KeeperDuelCode, KeeperWonEvent, KeeperLostEvent));
        WriteMrg(dir / "pic" / "NpcMrg3.mrg",
                 {{"0103", PackedObjectEntry("Hall", {GamesKeeperObject(0, 12, 6, KeeperNpc, 0)})}});
        WriteMrg(dir / "pic" / "EvtMrg3.mrg", {{"0103", PackedEventEntry(EventTables(keeper.events, {}, keeper.effects))}});
        WriteMrg(dir / "pic" / "TextMrg.mrg", {{"Text", TextBlockEntry(keeper.texts, TheSharedKeys().eventTextKey, true)}});
        WriteMrg(dir / "pic" / "DaskGame4.mrg", FastBladeSpriteEntries());
        WriteMrg(dir / "pic" / "DaskGB3.mrg", FastBladeBackgroundEntries());
        ReplayRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        // Every frame is drawn, as the window's frame does: the duel takes keys only after a drawing.
        afterFrame = [this] { DrawSceneOnStage(back); };
    }

    bool Logged(const std::string& part) const {
        for (const std::string& l : serverLog)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    MiniGameHost& Host() { return *InstalledMiniGameHost(); }
    TMox_FastBlade* Duel() {
        MiniGameHost* h = InstalledMiniGameHost();
        return h && h->Running() && h->GameClass() == &FastBladeClass ? static_cast<TMox_FastBlade*>(h->Game()) : nullptr;
    }
    void Key(uint16_t key) {
        uint16_t k = key;
        windows->KeyDown(k, 0);
    }
    static constexpr uint16_t KeyOf[4] = {38, 40, 37, 39};

    // Plays bouts until the duel ends: typing each sequence back when `win`, else a wrong first arrow.
    void PlayOut(bool win) {
        for (int bout = 0; bout < 5; ++bout) {
            ASSERT_TRUE(RunUntil([&] { return Duel() && Duel()->AcceptKeys; }, 400)) << "bout " << bout;
            if (win) {
                for (int i = 0; i < 8; ++i) {
                    ASSERT_TRUE(RunUntil([&] { return Duel()->AcceptKeys; }, 5));
                    Key(KeyOf[Duel()->Arrows[size_t(i)]]);
                }
            } else {
                Key(KeyOf[(Duel()->Arrows[0] + 1) % 4]);
            }
            ASSERT_TRUE(RunUntil([&] { return Duel()->Ending || (Duel()->Shuffling && Duel()->InputPos == 0); }, 400));
        }
    }
};

TEST_F(DuelRoad, TheKeeperStartsTheDuelTheArrowKeysWinItAndTheServerReadsItsRequests) {
    EnterHall();
    if (HasFatalFailure()) return;
    // The keeper stands in the hall; a click on it asks which game.
    Tzor_NPC* keeper = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        auto& npcs = the<Tzor_NPCManager>();
        for (uint32_t i = 0; i < npcs.FCount && !keeper; ++i)
            if (Tzor_NPC* n = npcs.At(int32_t(i)); n && n->FName == "游戏师傅"_gbk) keeper = n;
        return keeper != nullptr;
    }, 50));
    ASSERT_TRUE(Tzor_NPCManager::Hooks().happen(keeper->FNumber, keeper));
    auto& talk = the<Tzor_TalkForm>();
    ASSERT_TRUE(RunUntil([&] { return talk.visible && talk.hasAnswers; }, 50));
    const UiRect duel = talk.AnswerRect(0);
    talk.MouseDown(0, duel.left + 2, duel.top + 2);

    ASSERT_TRUE(RunUntil([&] { return Duel() != nullptr; }, 50));
    EXPECT_EQ(Host().MiniGameId, 28);
    EXPECT_TRUE(Duel()->Background.Loaded);
    EXPECT_TRUE(Duel()->Sprites[TMox_FastBlade::BArr].Loaded);
    ASSERT_TRUE(RunUntil([&] { return Logged("mini-game start read: 8a 0f"); }, 20));

    PlayOut(true);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Duel()->Outcome, 1);
    EXPECT_EQ(Duel()->Wins, 5);
    EXPECT_EQ(Duel()->Lives, 5);
    ASSERT_TRUE(RunUntil([&] { return !Host().Running(); }, 200));
    EXPECT_EQ(MiniGameResult, 1);
    EXPECT_NE(the<Tzor_SceneCtrl>().sceneKind, 3);
    for (int i = 0; i < 10; ++i) Frame();
    // A kind-18 script reports the duel to nobody and sends no end request.
    EXPECT_FALSE(Logged("mini-game end read"));
    EXPECT_FALSE(Logged("skill award read"));
    EXPECT_TRUE(the<Tzor_SceneCtrl>().Effects.empty());

    // The same duel under a kind-26 script: lost this time, and the end request follows.
    auto* objects = find<TVosk_objArray>();
    ASSERT_NE(objects, nullptr);
    ASSERT_TRUE(the<TVosk_EventPack>().RunEvent(BranchDuelEvent(), keeper));
    ASSERT_TRUE(RunUntil([&] { return Duel() != nullptr; }, 50));
    PlayOut(false);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Duel()->Outcome, 2);
    ASSERT_TRUE(RunUntil([&] { return !Host().Running(); }, 200));
    EXPECT_EQ(MiniGameResult, 0);
    ASSERT_TRUE(RunUntil([&] { return Logged("mini-game end read: 8a 13"); }, 20));
    // The loss branches the script to its page.
    ASSERT_TRUE(RunUntil([&] { return talk.visible && talk.pageCount > 0 && talk.pages[0].find("你输了"_gbk) != std::string::npos; }, 50));

    // The award request as the host's sender builds it, read byte for byte and granted with a notice.
    Tzor_MsgSender& sender = the<Tzor_MsgSender>();
    sender.SendMiniGameResult(4, 1);
    std::string expected(1, char(110));
    bytes::PutU32(expected, sender.GetSequence());
    expected += std::string{char(4), char(1)};
    expected.push_back(char(PracticeCheckByte(expected, sender.connectionSeed)));
    ASSERT_TRUE(RunUntil([&] { return Logged("skill award read"); }, 20));
    EXPECT_TRUE(Logged("skill award read: kind 4 value 1, bytes " + Hex(expected)));
    const std::string notice = "系统讯息: "_gbk + SkillAwardNoticeText({0, 4, 1});
    auto noticed = [&] {
        for (const auto& line : the<Tzor_NoteForm>().messages)
            if (line.find(notice) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(RunUntil(noticed, 20));
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

}  // namespace
