// The scene-change effect's checks, the dialogue effects, mini-game starts and the service dispatch.
#include <gtest/gtest.h>

#include "base/frametick.h"
#include "base/global.h"
#include "base/settings.h"
#include "player/zor_role.h"
#include "support/event_writer.h"
#include "support/scripted_notices.h"
#include "support/scripted_scene_host.h"
#include "world/housing_services.h"
#include "world/scene_change_effect.h"
#include "world/scene_events/vosk_effects.h"
#include "world/scene_events/vosk_event.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

using namespace fixtures;

namespace {

// The housing door as the headquarters doors ask it: a siege runs at headquarters 1 while `siege` holds.
struct SiegeDoor final : HousingServices {
    // The flag is held by reference, so a test that flips the fixture's `siege` changes the next
    // answer without installing the door again.
    const bool& siege;
    // The door is in the slot for exactly as long as it lives. As a fixture member it is installed
    // before SetUp and taken out only after TearDown, so the slot never keeps a dead object.
    explicit SiegeDoor(const bool& s) : siege(s) { HousingServicesSlot().Install(this); }
    ~SiegeDoor() override { HousingServicesSlot().Install(nullptr); }
    bool SiegeAt(int32_t hq) const override { return siege && hq == 1; }
};

class EffectKinds : public ::testing::Test {
protected:
    TVosk_EventPack* pack = nullptr;
    Tzor_SceneCtrl* scene = nullptr;
    Tzor_Role* role = nullptr;
    // Both notice routes, the scripted notice and the scene change's own addNoticeLine, end in
    // `notices`; `sent` keeps the host calls in the order they were made.
    std::vector<std::string> notices, sent;
    // Equal by default, so the headquarters asked about belongs to the own organisation and
    // ownership refuses nothing.
    int32_t org = 7, owner = 7;
    bool siege = false;
    SiegeDoor housing{siege};
    ScriptedSceneHost h;
    ScriptedNotices said;

    void SetUp() override {
        FrameTick = 50'000;
        pack = &make<TVosk_EventPack>(TVosk_EventPack::NoArchives{});
        scene = &make<Tzor_SceneCtrl>();
        role = &make<Tzor_Role>();
        scene->sceneNumber = 1000;
        said.notice = [this](const std::string& t, uint8_t) { notices.push_back(t); };
        // The prefix tells which host call was made: "8:2000" is a plain request for map 2000,
        // "93:2000" the one that goes out for a group.
        h.requestSceneChange = [this](uint16_t map, int16_t, uint8_t, uint16_t) { sent.push_back("8:" + std::to_string(map)); };
        h.sendSceneChangeInGroup = [this](uint16_t map, int16_t, uint8_t, uint16_t) { sent.push_back("93:" + std::to_string(map)); };
        h.sendWalkTo = [this](uint16_t, uint16_t, uint8_t) { sent.push_back("walk"); };
        h.headquartersOwner = [this](int32_t) { return owner; };
        h.ownOrganisation = [this] { return org; };
        auto& s = TheSceneChangeEffectHooks();
        s.addNoticeLine = [this](const std::string& t) { notices.push_back(t); };
        // Looks in the same vector that addNoticeLine fills, so the effect can see that a line is
        // already on show and leave it out the second time.
        s.noticeListHolds = [this](const std::string& t) { return std::count(notices.begin(), notices.end(), t) > 0; };
    }
    // The hooks are emptied as well as the objects destroyed, because the lambdas capture the
    // fixture or a test's locals and would dangle in the next test.
    void TearDown() override {
        destroy<Tzor_Role>();
        destroy<Tzor_SceneCtrl>();
        destroy<TVosk_EventPack>();
        TheSceneChangeEffectHooks() = {};
        TheEffectHooks() = {};
        TheEventWorldHooks() = {};
    }
    // Runs one door effect to the given map. The pending flag is dropped first, so a flag found
    // set afterwards comes from this run. The target is the middle of cell (2, 3): 2 * 48 + 24 =
    // 120 and 3 * 48 + 24 = 168.
    void Door(int32_t map) {
        TVosk_Effect e;
        e.kind = 3;
        e.targetMap = map;
        e.cellX = 2;
        e.cellY = 3;
        scene->sceneChangePending = false;
        scene->AddEffect(nullptr) = e;
        scene->RunEffect();
    }
};

TEST_F(EffectKinds, SceneChangeChecks) {
    struct Case {
        int32_t map;
        const char* expect;  // what was sent, "" for nothing
    };
    const Case cases[] = {
        {9700, ""}, {9614, ""}, {10605, ""}, {16050, ""},  // headquarters outside 1..8, closed maps
        {9606, "8:9606"},                                  // headquarters 1 of the own organisation
        {1000, "walk"},                                    // the own map: a walk, no request
        {2000, "8:2000"},
    };
    // `sent` is emptied for each case, so its first entry belongs to this door, and an empty list
    // reads as "". The queue must be empty after a refusal too, or a closed door would hold up the
    // effects behind it.
    for (const Case& c : cases) {
        sent.clear();
        Door(c.map);
        EXPECT_EQ(sent.empty() ? std::string() : sent.front(), c.expect) << c.map;
        EXPECT_TRUE(scene->Effects.empty());
    }
    // These values are left by the last case, map 2000, so that case has to stay last in the
    // table.
    EXPECT_EQ(scene->lastSceneChangeTarget, 2000u);
    EXPECT_TRUE(scene->sceneChangePending);
    EXPECT_EQ(scene->pendingMap, 2000);
    EXPECT_EQ(scene->pendingX, 2 * 48 + 24);
}

// The effect is built by hand here because Door() sets no facing, and the facing must reach the
// character's direction.
TEST_F(EffectKinds, ADoorToTheOwnMapPlacesTheCharacterAndOneToAnotherStopsIt) {
    auto& men = make<Tzor_ManManager>();
    Made<Tzor_MapCtrl> view;
    men.ownId = 77;
    Tzor_Man& own = *men.GetMan(men.AddMan(77));
    own.SetMap(1000);
    // Gives the character a walk to (900, 700), so the checks below show that the door replaces
    // the old destination along with the position.
    own.MoveToward(500, 500, 900, 700);
    TVosk_Effect e;
    e.kind = 3;
    e.targetMap = 1000;
    e.cellX = 2;
    e.cellY = 3;
    e.facing = 5;
    scene->AddEffect(nullptr) = e;
    scene->RunEffect();
    EXPECT_EQ(sent, std::vector<std::string>{"walk"});
    EXPECT_EQ(std::pair(own.GetX(), own.GetY()), std::pair(2 * 48 + 24, 3 * 48 + 24));
    // The destination equals the new position, (120, 168); otherwise the character would walk off
    // again from where it was placed.
    EXPECT_EQ(std::pair(own.destX, own.destY), std::pair(2 * 48 + 24, 3 * 48 + 24));
    EXPECT_EQ(own.direction, 5);
    EXPECT_EQ(std::pair(int32_t(view->focusX), int32_t(view->focusY)), std::pair(2 * 48 + 24, 3 * 48 + 24));
    // Another map: the request goes out and the character stops where it stands until the answer.
    own.MoveToward(120, 168, 900, 700);
    Door(2000);
    EXPECT_EQ(sent.back(), "8:2000");
    // Stopping means that the destination is pulled back to the present position, not that the
    // position changes.
    EXPECT_EQ(std::pair(own.destX, own.destY), std::pair(own.GetX(), own.GetY()));
    destroy<Tzor_ManManager>();
}

// Walks through the refusals one after another on one scene; `sent` and `notices` are cleared
// between the steps so that each check sees its own step only.
TEST_F(EffectKinds, SceneChangeRefusals) {
    siege = true;
    Door(9606);
    Door(9606);
    EXPECT_EQ(notices.size(), 1u);  // the siege notice once
    siege = false;
    // The own character walks in a group that another character leads.
    auto& men = make<Tzor_ManManager>();
    men.ownId = 77;
    Tzor_Man& own = *men.GetMan(men.AddMan(77));
    own.SetMap(1000);
    // 78 is not the own id 77, so the character counts as a group member that may not choose the
    // map itself.
    own.groupLeader = 78;
    sent.clear();
    Door(2000);  // a member, not the leader: silent
    EXPECT_TRUE(sent.empty());
    own.groupLeader = 77;  // the leader takes its group along
    Door(2000);
    EXPECT_FALSE(sent.empty());
    // Leader 0 takes the character out of the group, so the refusal that follows cannot come from
    // the group rule.
    own.groupLeader = 0;
    sent.clear();
    // Scene 66, a mount and map 2885 together give a refusal that is told to the player, unlike
    // the silent one for group members.
    scene->sceneNumber = 66;
    role->mountKind = 1;
    notices.clear();
    Door(2885);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(sent.empty());
    destroy<Tzor_ManManager>();
}

TEST_F(EffectKinds, TextPagesAndQuestion) {
    ASSERT_TRUE(pack->TextBlock().Load(TextBlockEntry({{5, "page"}, {6, "question"}, {7, "yes"}}, TheSharedKeys().eventTextKey, true)));
    std::vector<std::string> shown;
    std::string questionText;
    std::vector<std::string> answers;
    // The hooks stand in for the dialogue window: showPages keeps what was shown, and
    // talkFirstPage hands its first page back to the question that follows.
    TheEffectHooks().showPages = [&](const EffectNpc&, const std::vector<std::string>& p) { shown = p; };
    TheEffectHooks().talkFirstPage = [&] { return shown.empty() ? std::string() : shown.front(); };
    TheEffectHooks().showQuestion = [&](const EffectNpc&, const std::string& t, const std::vector<std::string>& a,
                                        std::function<void(int32_t)>) {
        questionText = t;
        answers = a;
    };
    TVosk_Effect pages;
    pages.kind = 1;
    pages.texts = {5, -1, 5};
    scene->AddEffect(nullptr) = pages;
    scene->RunEffect();
    // Text number -1 gives an empty page and is not skipped, so the pages keep their places.
    EXPECT_EQ(shown, (std::vector<std::string>{"page", "", "page"}));
    EXPECT_TRUE(scene->effectRunning);  // the dialogue window ends it
    EXPECT_TRUE(pack->dialogueOpen);
    // A dialogue stays the running effect until it is ended, so each one here is ended before the
    // next is run.
    scene->EndEffect();
    TVosk_Effect question;
    question.kind = 9;
    question.number = 54186;  // keeps the text on the window
    question.answers = {{7, 0}};
    scene->AddEffect(nullptr) = question;
    scene->RunEffect();
    // The question takes over "page", the first page of the dialogue before it, because its number
    // keeps the window's text. Its answer {7, 0} pairs text 7, "yes", with event 0.
    EXPECT_EQ(questionText, "page");
    EXPECT_EQ(answers, (std::vector<std::string>{"yes"}));
    // 64 pages at most.
    pages.texts.assign(70, 5);
    scene->EndEffect();
    scene->AddEffect(nullptr) = pages;
    scene->RunEffect();
    EXPECT_EQ(shown.size(), 64u);
}

TEST_F(EffectKinds, MiniGameStarts) {
    std::vector<std::string> names;
    TheEffectHooks().skillName = [](int32_t s) { return "s" + std::to_string(s); };
    role->SetSect(32);
    struct Case {
        int32_t request, level;
        uint8_t kind;
        int32_t game;
    };
    // Request 7 depends on skill 3202: levels 45 and 50 start game 6, 20 and 51 start nothing
    // (-1), and level 0 is let through. Requests 7 and 5 come out one lower, as 6 and 4, while 18
    // and 60 stay as they are.
    const Case cases[] = {{7, 45, 18, 6}, {7, 50, 18, 6}, {7, 51, 18, -1}, {7, 20, 18, -1}, {7, 0, 18, 6},
                          {5, 0, 26, 4}, {1, 0, 18, -1}, {3, 0, 18, -1}, {60, 0, 18, 60}, {18, 0, 18, 18}};
    for (const Case& c : cases) {
        role->SetSkill(3202, c.level, 1);
        notices.clear();
        EXPECT_EQ(MiniGameFor(c.request, c.kind), c.game) << c.request << " at " << c.level;
    }
    role->SetSkill(3202, 51, 0);
    // Cleared so that the one notice counted below comes from this refusal at level 51; it must
    // name the skill through the skillName hook.
    notices.clear();
    MiniGameFor(7, 18);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("s3202"), std::string::npos);
}

TEST_F(EffectKinds, ServiceDispatchRefusals) {
    int32_t id = 200, figure = 0;
    // Both hooks read the locals by reference, so assigning `id` or `figure` changes who asks for
    // the next service.
    TheEventWorldHooks().ownId = [&] { return id; };
    TheEventWorldHooks().ownFigure = [&] { return figure; };
    EXPECT_EQ(RunNpcServiceEffect(20), EffectRun::Ended);  // game masters may not marry
    id = 5000;
    figure = 12;
    EXPECT_EQ(RunNpcServiceEffect(130), EffectRun::Ended);
    EXPECT_EQ(RunNpcServiceEffect(300), EffectRun::Ended);
    figure = 0;
    // Running keeps the effect at the head of the queue, and FWaitAnswer marks that the server
    // still has to reply; the refusals above return Ended, which lets the queue go on.
    EXPECT_EQ(RunNpcServiceEffect(0), EffectRun::Running);  // talk confirmation waits for the server
    EXPECT_TRUE(pack->FWaitAnswer);
}

}  // namespace
