// The practice scenes' events in a real window, tried as a new user would: walking through the door into
// the hall (its animated elements load, a wolf spots the character, the server hears of it and sends it
// after the character), talking to the wandering guide (pages, a question, the answer's event), and the
// shrine whose effects run once the server has confirmed them; and the hall's quiz keeper, whose talk asks
// the server for a timed quiz that opens, is answered and judged.
#include "xvfb_road.h"

#include <algorithm>
#include <utility>

#include "account/zor_talkform.h"
#include "base/gbk.h"
#include "events/windows/dask_stitchqa.h"
#include "hud/zor_noteform.h"
#include "platform/surface.h"
#include "shell/zor_gameset.h"
#include "ui/zor_button.h"
#include "world/interior.h"
#include "world/monsters.h"
#include "world/scene_events/vosk_objects.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"

namespace {

struct EventScenes : XvfbRoad {
    static Tzor_SceneCtrl* Scene() { return find<Tzor_SceneCtrl>(); }
    // A map point on the screen: the view's top-left corner is the map point of the screen's (0, 0).
    static std::pair<int32_t, int32_t> OnScreen(int32_t mapX, int32_t mapY) {
        const auto* map = find<Tzor_MapCtrl>();
        return map ? std::pair{mapX - map->viewX, mapY - map->viewY} : std::pair{mapX, mapY};
    }
    // The centre of a scene object's cell (48 pixels on a world map, 20 in an interior).
    static std::pair<int32_t, int32_t> ObjectCentre(int32_t slot) {
        const TVosk_Object& o = the<TVosk_objArray>().At(slot);
        const int32_t cell = Scene() && Scene()->sceneKind == 1 ? 20 : 48;
        return OnScreen(o.x * cell + cell / 2, o.y * cell + cell / 2);
    }
    static Tzor_NPC* NpcNamed(const std::string& name) {
        auto* npcs = find<Tzor_NPCManager>();
        if (!npcs) return nullptr;
        for (uint32_t i = 0; i < npcs->FCount; ++i)
            if (Tzor_NPC* n = npcs->At(int32_t(i)); n && n->FName == name) return n;
        return nullptr;
    }
    // The NPC's hit box is its name label: from 40 pixels left of its feet, 82 above them, 8 pixels a byte.
    static std::pair<int32_t, int32_t> NpcLabel(const Tzor_NPC& n) {
        return OnScreen(n.FX - 40 + 4 * int32_t(n.FName.size()), n.FY - 100 + 18 + 7);
    }
    // Pixels of the label's name colour (repute 0: yellow) in the name box on the back surface.
    static int32_t LabelPixels(const Tzor_NPC& n) {
        const platform::PixelView v = platform::BackSurface().View();
        const auto [x0, y0] = OnScreen(n.FX - 40, n.FY - 100 + 18);
        int32_t hits = 0;
        for (int32_t y = std::max(y0, 0); y < std::min(y0 + 15, v.height); ++y)
            for (int32_t x = std::max(x0, 0); x < std::min(x0 + 8 * int32_t(n.FName.size()), v.width); ++x)
                hits += v.Row(y)[x] == 0xFFE0;
        return hits;
    }
    // A notice on the message window's ticker (it stays there while it scrolls past).
    static bool NoticeShown(const std::string& text) {
        auto* notes = find<Tzor_NoteForm>();
        return notes && std::any_of(notes->notices.begin(), notes->notices.end(),
                                    [&](const NoticeTicker::Notice& n) { return n.text == text; });
    }
};

TEST_F(EventScenes, TheDoorLeadsIntoTheHallWhereAWolfSpotsAndChasesTheCharacter) {
    InGame();
    ClickLive("the door", [] { return ObjectCentre(0); });
    Then("the hall", [] {
        const auto* hall = find<TQuen_SceneHandle>();
        return Scene() && Scene()->sceneKind == 1 && Scene()->sceneNumber == 103 && !Scene()->sceneLoading && hall &&
               hall->currentSceneName == "0103";
    });
    auto lampFrame = std::make_shared<int32_t>(-1);
    Then("the hall's elements loaded", [lampFrame] {
        auto& hall = the<TQuen_SceneHandle>();
        if (hall.Count(3) != 3) return false;
        const TElmHandle& lamp = hall.Element(3, 1);
        EXPECT_EQ(lamp.animationMode, 1);
        EXPECT_EQ(lamp.frameCount, 4);
        *lampFrame = lamp.currentFrame;
        return true;
    });
    Then("the lamp animates", [lampFrame] { return the<TQuen_SceneHandle>().Element(3, 1).currentFrame != *lampFrame; });
    Then("the hall's keeper and wolf", [] {
        auto* hunters = find<Tzor_HunterManager>();
        return NpcNamed("堂主"_gbk) && hunters && hunters->FCount == 1 && hunters->GetHunter(0)->FName == "野狼"_gbk;
    });
    Then("the wolf chases the character", [] {
        const Tzor_Hunter* wolf = the<Tzor_HunterManager>().GetHunter(0);
        return wolf->FState == Tzor_Hunter::Chasing && wolf->FChased == the<Tzor_StageCtrl>().ownCharacterId;
    });
    Then("the wolf's event when it catches the character", [] { return NoticeShown("野狼扑了过来!"_gbk); });
    maxFrames = 4000;
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(ServerLogged("request type 130"));
}

TEST_F(EventScenes, TheGuideWandersTalksAndTheShrineWaitsForTheServer) {
    InGame();
    // An NPC's name box is where the pointer finds it, and without the every-label option (off by default)
    // only a held Ctrl draws it: the player turns the option on, as the special-settings box does.
    Do("every label shown", [] { the<Tzor_GameSet>().SetOption(64, 1); });
    // The guide wanders round its home with its name over its head.
    Then("the guide shown with its label", [] {
        const Tzor_NPC* guide = NpcNamed("向导"_gbk);
        return guide && guide->FShown && LabelPixels(*guide) > 0;
    });
    Then("the guide walks", [] {
        const Tzor_NPC* guide = NpcNamed("向导"_gbk);
        return guide->FX != guide->FHomeX || guide->FY != guide->FHomeY;
    });
    Then("the guide's label follows it", [] { return LabelPixels(*NpcNamed("向导"_gbk)) > 0; });
    Then("the guide stands", [] { return NpcNamed("向导"_gbk)->FMoveState == 0; });
    ClickLive("the guide", [] { return NpcLabel(*NpcNamed("向导"_gbk)); });
    auto arrow = [](int32_t y) {
        return [y] {
            const Tzor_TalkForm& talk = the<Tzor_TalkForm>();
            return std::pair{talk.left + 490 + 18, talk.top + y + 10};
        };
    };
    Then("the guide's first page", [] {
        auto* talk = find<Tzor_TalkForm>();
        return talk && talk->visible && talk->pageCount == 2 && talk->speakerName == "向导"_gbk;
    });
    ClickLive("the page's arrow", arrow(300));
    Then("the second page", [] { return the<Tzor_TalkForm>().currentPage == 1; });
    ClickLive("the last page's arrow", arrow(190));
    Then("the question", [] {
        auto* talk = find<Tzor_TalkForm>();
        return talk->visible && talk->hasAnswers && talk->answerCount == 2;
    });
    ClickLive("the answer yes", [] {
        const UiRect r = the<Tzor_TalkForm>().AnswerRect(0);
        return std::pair{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    });
    Then("the answer's event", [] { return NoticeShown("你听了一个故事。"_gbk); });
    // The shrine's event has a condition: its effects run only after the server's answer (125).
    ClickLive("the shrine", [] { return ObjectCentre(2); });
    Then("the shrine's effect", [] { return NoticeShown("神坛发出微光。"_gbk); });
    maxFrames = 4000;
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(ServerLogged("event report confirmed"));
}

TEST_F(EventScenes, TheQuizKeepersTalkOpensATimedQuizThatTheServerJudges) {
    InGame();
    Do("every label shown", [] { the<Tzor_GameSet>().SetOption(64, 1); });
    ClickLive("the door", [] { return ObjectCentre(0); });
    Then("the hall's quiz keeper", [] {
        const Tzor_NPC* keeper = NpcNamed("出题先生"_gbk);
        return Scene() && Scene()->sceneNumber == 103 && !Scene()->sceneLoading && keeper && keeper->FShown;
    });
    ClickLive("the quiz keeper", [] { return NpcLabel(*NpcNamed("出题先生"_gbk)); });
    Then("the timed quiz with its question", [] {
        const auto* quiz = find<TDask_StitchQA>();
        return quiz && quiz->visible && quiz->quizType == 5 && quiz->questions.size() == 1;
    });
    auto place = std::make_shared<int32_t>(0);
    Do("the right place", [place] { *place = the<TDask_StitchQA>().correctPositions.at(0); });
    ClickLive("the right row", [place] {
        const TDask_StitchQA& q = the<TDask_StitchQA>();
        return std::pair{q.left + 60, q.top + 160 + 35 * (*place - 1)};
    });
    // The button acts as it goes down, so the window is gone by the release: its place is kept.
    auto button = std::make_shared<std::pair<int32_t, int32_t>>();
    Do("the answer button's place", [button] {
        const UiRect r = the<TDask_StitchQA>().answerButton->ScreenRect();
        *button = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    });
    ClickLive("the answer button", [button] { return *button; });
    Then("the answer judged right", [this] { return !find<TDask_StitchQA>() && ServerLogged(": right"); });
    Then("the verdict shown", [] { return NoticeShown("答对了"_gbk); });
    maxFrames = 4000;
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(ServerLogged("quiz keeper asked 31 60"));
}

}  // namespace
