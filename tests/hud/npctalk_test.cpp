// The NPC talk window: pages and whose turn they are, the arrows, answer rectangles and the answer click,
// the speaker's place, and the end of the scene effect when it closes.
#include <gtest/gtest.h>

#include "../ui/ui_fixture.h"
#include "account/zor_talkform.h"
#include "base/global.h"
#include "player/zor_role.h"
#include "world/scene_events/vosk_event.h"
#include "world/zor_scene.h"

namespace {

class NpcTalk : public uitest::UiBench {
protected:
    NpcTalk() {
        manager->AddForm(&*talk);
        talk->SetVisible(false);
        role->name = "hero";
        // The scene effect that opened the talk: the talk's end moves the scene controller past it.
        scene->Effects.push_back(std::make_unique<TVosk_Effect>());
        scene->EffectNpcs.push_back(nullptr);
        scene->effectRunning = true;
    }
    ~NpcTalk() override {
        manager->RemoveForm(&*talk);
    }
    // The first frame after showing: the queues run, then the window draws.
    void Shown() {
        manager->ProcessQueues();
        painter.Clear();
        Frame(0, 0);
    }
    bool EffectEnded() const { return scene->Effects.empty() && !scene->effectRunning; }
    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_Role> role;
    Made<Tzor_TalkForm> talk;
};

TEST_F(NpcTalk, PagesSkipEmptyTextsAndAlternateBetweenPlayerAndNpc) {
    talk->Clear();
    talk->SetNpc(0, -1);
    talk->SetSpeaker("npc");
    talk->ShowPages({"hello", "", "bye"});
    Shown();
    EXPECT_EQ(talk->currentPage, 0);
    EXPECT_TRUE(talk->PlayersTurn());
    EXPECT_FALSE(talk->upperArrow->visible);
    EXPECT_TRUE(talk->lowerArrow->visible);
    // The player's words stand in the lower text area, under the player's own portrait and name.
    ASSERT_EQ(painter.TextsOf("hello").size(), 1u);
    EXPECT_EQ(painter.TextsOf("hello")[0].x, talk->AnswerRect(0).left);
    EXPECT_EQ(painter.TextsOf("hello")[0].y, talk->AnswerRect(0).top);
    EXPECT_EQ(painter.TextsOf("hero")[0].x, 100 + 102 - 13);  // Trunc(3.4 x 4)

    talk->NextPage();
    EXPECT_EQ(talk->currentPage, 2) << "the empty page is skipped";
    EXPECT_TRUE(talk->PlayersTurn());
    EXPECT_FALSE(EffectEnded());
    talk->NextPage();
    EXPECT_TRUE(EffectEnded());
    manager->ProcessQueues();
    EXPECT_FALSE(talk->visible);
    EXPECT_FALSE(manager->modal);
}

TEST_F(NpcTalk, ATalkOfMoreThan64PagesShowsItsFirst64) {
    std::vector<std::string> texts;
    for (int i = 0; i < 70; ++i) texts.push_back("page " + std::to_string(i) + std::string(300, 'x'));
    talk->Clear();
    talk->ShowPages(texts);
    EXPECT_EQ(talk->pageCount, Tzor_TalkForm::MaxPages);
    EXPECT_EQ(talk->pages[63].substr(0, 7), "page 63");
    EXPECT_EQ(talk->pages[63].size(), Tzor_TalkForm::PageBytes);
}

TEST_F(NpcTalk, AnswersGrowWithTheirTextAndAClickReportsTheIndex) {
    talk->Clear();
    talk->SetNpc(3, 12);
    talk->SetSpeaker("0123456789");
    EXPECT_EQ(talk->nameX, 100 + 68);
    EXPECT_EQ(talk->nameY, 100 + 211);
    talk->SetText("which?");
    talk->SetAnswers({std::string(81, 'a'), "no"});
    EXPECT_EQ(talk->AnswerRect(0), (UiRect{305, 330, 620, 375})) << "three 40-byte rows";
    EXPECT_EQ(talk->AnswerRect(1).top, 377);
    std::vector<int32_t> answered;
    talk->ShowModal([&](int32_t i) { answered.push_back(i); });
    ASSERT_TRUE(talk->visible);
    painter.Clear();
    Frame(310, 380);
    EXPECT_EQ(painter.TextsOf("no")[0].color, 0xF800) << "the answer under the pointer";
    EXPECT_EQ(painter.TextsOf("which?")[0].x, 305);
    EXPECT_EQ(painter.TextsOf("0123456789")[0].x, 168);
    ASSERT_FALSE(painter.pics.empty());
    talk->MouseDown(LeftButton, 0, 0);
    EXPECT_TRUE(answered.empty());
    talk->MouseDown(LeftButton, 310, 380);
    EXPECT_EQ(answered, std::vector<int32_t>{1});
    EXPECT_TRUE(EffectEnded());
    EXPECT_FALSE(manager->modal);
}

TEST_F(NpcTalk, TheOwnPortraitFollowsTheFaceCode) {
    struct Case {
        uint8_t sex, face;
        int32_t code;
        PortraitFrame frame;
    };
    const Case cases[] = {
        {1, 5, 0, {0, 5}}, {2, 130, 0, {0, 3}}, {1, 5, 11, {4, 1}}, {2, 130, 139, {4, 3}},
        {1, 5, 15, {4, 7}}, {2, 130, 145, {4, 10}},
    };
    for (const Case& c : cases) EXPECT_EQ(OwnPortraitFrame(c.sex, c.face, c.code), c.frame) << int(c.code);
}

}  // namespace
