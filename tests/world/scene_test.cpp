// The scene controller: map knowledge, the frame and its freeze while a scene change is pending, the
// repeated request, the overnight rest and scene entry.
#include <gtest/gtest.h>

#include <vector>

#include "app/game_session.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/settings.h"
#include "base/global.h"
#include "player/zor_role.h"
#include "support/scripted_notices.h"
#include "support/scripted_scene_host.h"
#include "media/zor_graph.h"
#include "world/map_names.h"
#include "world/scene_events/vosk_event.h"
#include "world/scene_events/vosk_objects.h"
#include "world/scene_light.h"
#include "world/sea_services.h"
#include "world/zor_followers.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"

namespace {

TEST(MapKnowledge, KindsGroupsNamesAndRules) {
    struct Kind {
        int32_t map;
        uint8_t kind, afterBattle;
    } kinds[] = {{9601, 6, 6}, {9902, 0, 0}, {23001, 8, 8}, {1000, 0, 0}, {9135, 0, 0}, {9361, 1, 1},
                 {6457, 0, 1}, {109, 0, 1},  {61, 0, 0},     {290, 1, 1},  {15046, 0, 0}};
    for (const Kind& k : kinds) {
        EXPECT_EQ(SceneKindOfMap(k.map), k.kind) << k.map;
        EXPECT_EQ(SceneKindOfMap(k.map, true), k.afterBattle) << k.map;
    }
    struct Group {
        int32_t map, group;
    } groups[] = {{55, 115}, {56, 106}, {101, 1}, {4310, 43}, {4311, 46}, {9605, 125}, {9711, 125}, {9601, 121},
                  {9602, 122}, {9103, 213}, {9155, 355}, {9510, 230}, {9853, 453}, {1234, 107}, {8, 28}, {17, 104}, {0, 106}};
    for (const Group& g : groups) EXPECT_EQ(GetMapGroup(g.map), g.group) << g.map;
    EXPECT_TRUE(SameMapGroup(9605, 9711));
    EXPECT_FALSE(SameMapGroup(9601, 9602));

    EXPECT_EQ(GetMapName(4396), "终南山后山"_gbk);
    EXPECT_EQ(GetMapName(15904), "迷宫1层"_gbk);
    EXPECT_EQ(GetMapName(15949), "迷宫15层"_gbk);
    EXPECT_EQ(GetMapName(15934), "广寒宫"_gbk);
    EXPECT_EQ(GetMapName(23001), "村庄1加"_gbk);
    EXPECT_EQ(GetMapName(23002), "村庄2加"_gbk);
    EXPECT_EQ(GetMapName(24344), "城镇2加"_gbk);
    for (uint32_t none : {23847u, 24345u, 100u, 113u, 116u, 3700u}) EXPECT_EQ(GetMapName(none), "") << none;
    EXPECT_EQ(GetMapName(2400), "少林寺"_gbk);
    EXPECT_FALSE(GetMapName(1150).empty());

    EXPECT_EQ(GetWorldOffset(4661).x, 5760);
    EXPECT_EQ(GetWorldOffset(4716).y, 12600);
    EXPECT_EQ(GetWorldOffset(4999).x, 0);

    EXPECT_EQ(SceneRuleNotice(17369, 3), "此场景无法交易"_gbk);
    EXPECT_EQ(SceneRuleNotice(17370, 3), "");
    EXPECT_EQ(SceneRuleNotice(17370, 6), "此场景无法抓拿公敌"_gbk);
    EXPECT_EQ(SceneRuleNotice(15940, 5), "此场景无法使用凌波微步"_gbk);
    EXPECT_EQ(SceneRuleNotice(17369, 8), "");
}

struct SceneFrame : ::testing::Test {
    Tzor_SceneCtrl* scene = nullptr;
    std::vector<std::string> calls;
    ScriptedSceneHost h;
    ScriptedNotices said;
    void SetUp() override {
        FrameTick = 100'000;
        RestActive = RestRegenActive = false;
        make<GameSession>(std::nullopt);
        scene = &the<Tzor_SceneCtrl>();
        the<Tzor_ManManager>().ownId = 9;
        the<Tzor_Role>().id = 9;
        Tzor_Man& own = *the<Tzor_ManManager>().GetMan(the<Tzor_ManManager>().AddMan(9));
        own.SetMap(101);
        auto record = [this](const char* name) { return [this, name] { calls.emplace_back(name); }; };
        h.particleStep = record("particles");
        h.runHeadEffect = record("effect");
        h.advancedSkillTick = record("world");
        h.kindUpdate = [this](uint8_t k) { calls.push_back("kind" + std::to_string(k)); };
        h.sceneReadyFallback = [this] {
            calls.emplace_back("ready");
            scene->sceneLoading = 0;
        };
        h.sendSceneChangeInGroup = [this](uint16_t m, int16_t, uint8_t, uint16_t) { calls.push_back("93:" + std::to_string(m)); };
        h.requestSceneChange = [this](uint16_t m, int16_t, uint8_t, uint16_t) { calls.push_back("8:" + std::to_string(m)); };
        h.sendRestFinished = record("rest done");
        h.quitGame = record("quit");
        said.notice = [this](const std::string& s, uint8_t) { calls.push_back(s); };
    }
    void TearDown() override {
        RestActive = RestRegenActive = false;
        destroy<GameSession>();
    }
    void Frame(uint32_t ms = 20) {
        FrameTick += ms;
        scene->Tick();
    }
    bool Called(const std::string& name) const { return std::find(calls.begin(), calls.end(), name) != calls.end(); }
};

TEST_F(SceneFrame, APendingChangeFreezesAllButParticlesAndRepeats) {
    scene->queuedEffects = 1;
    scene->RequestSceneChange(102, 10, 20, 2);  // same group as 101: the in-group request
    EXPECT_EQ(calls, std::vector<std::string>{"93:102"});
    calls.clear();
    Frame();
    EXPECT_EQ(calls, std::vector<std::string>{"particles"});
    calls.clear();
    Frame(20'000);
    EXPECT_TRUE(Called("93:102"));  // repeated after 20 s
    EXPECT_FALSE(Called("effect"));

    // Another group is asked with message 8.
    scene->RequestSceneChange(2400, 10, 20, 2);
    EXPECT_TRUE(Called("8:2400"));

    // The scene entry ends the request; then the wait for scene data freezes the frame until its fallback.
    scene->ChangeScene(2400);
    EXPECT_FALSE(scene->sceneChangePending);
    EXPECT_EQ(scene->sceneLoading, 1);
    calls.clear();
    Frame();
    EXPECT_EQ(calls, std::vector<std::string>{"particles"});
    Frame(20'001);
    EXPECT_TRUE(Called("ready"));
    EXPECT_TRUE(Called("effect"));
    EXPECT_TRUE(Called("world"));
}

TEST_F(SceneFrame, KindsGetTheirOwnUpdate) {
    for (auto [kind, expected] : {std::pair<uint8_t, const char*>{0, "world"}, {6, "world"}, {2, "kind2"}, {3, "kind3"},
                                  {4, nullptr}, {10, nullptr}, {12, nullptr}}) {
        scene->sceneKind = kind;
        calls.clear();
        Frame();
        EXPECT_EQ(calls.size(), expected ? 2u : 1u) << int(kind);
        if (expected) {
            EXPECT_TRUE(Called(expected)) << int(kind);
        }
    }
}

// The world update steps the vehicles before the advanced life skills and the shots before the furnace;
// the view follows before the vehicles and the ships step, so that a ridden carriage's inside view and a
// shake of the boarded ship show for their frame.
TEST_F(SceneFrame, TheWorldUpdateStepsTheManagersInOrderThenTheViewFollows) {
    struct Sea final : SeaServices {
        std::vector<std::string>* calls = nullptr;
        void StepVehicles(uint32_t) override { calls->emplace_back("vehicles"); }
        void StepShots(uint32_t) override { calls->emplace_back("shots"); }
        void StepShips(uint32_t) override { calls->emplace_back("ships"); }
        std::pair<int32_t, int32_t> ViewFocus(const Tzor_Man& own) override {
            calls->emplace_back("camera");
            return {own.x, own.y};
        }
    } sea;
    sea.calls = &calls;
    SeaServicesSlot().Install(&sea);
    h.advancedSkillTick = [this] { calls.emplace_back("advanced"); };
    h.furnaceTick = [this] { calls.emplace_back("furnace"); };
    for (const uint8_t kind : {0, 1, 6, 8}) {
        scene->sceneKind = kind;
        calls.clear();
        Frame();
        EXPECT_EQ(calls, (std::vector<std::string>{"particles", "camera", "vehicles", "advanced", "shots", "furnace", "ships"}))
            << int(kind);
    }
    SeaServicesSlot().Install(nullptr);
}

TEST_F(SceneFrame, TheMountWalksUpWhenTheBattleEnds) {
    Tzor_Man& own = *the<Tzor_ManManager>().OwnCharacter();
    own.SetHorse(1);
    ASSERT_TRUE(own.horse);
    ASSERT_EQ(own.horse->state, Tzor_Horse::Standing);
    scene->sceneKind = 2;
    h.battleOver = [] { return true; };
    Frame();
    EXPECT_EQ(scene->sceneKind, 1);  // map 101 is an interior
    EXPECT_EQ(own.horse->state, Tzor_Horse::Coming);
}

TEST_F(SceneFrame, AfterAnEventBattleTheEffectsRunForTheNpcFoundAgainByItsKey) {
    Tzor_NPCManager& npcs = the<Tzor_NPCManager>();
    TVosk_EventPack& pack = the<TVosk_EventPack>();
    pack.SetContext(npcs.At(npcs.AddNpc(12, 1, "A")));
    EXPECT_EQ(pack.contextKey, 12);
    // The NPC list is made again while the battle runs: the freed record leaves the context.
    npcs.Clear();
    npcs.AddNpc(11, 1, "B");
    Tzor_NPC* again = npcs.At(npcs.AddNpc(12, 1, "A"));
    ASSERT_EQ(pack.context, nullptr);
    scene->eventBattle = true;  // what the battle preparation sets for a war record with a battle number
    scene->sceneKind = 2;
    h.battleOver = [] { return true; };
    Frame();
    EXPECT_EQ(pack.context, again);

    // A battle of another kind leaves the context as it is.
    npcs.Clear();
    npcs.AddNpc(12, 1, "A");
    scene->eventBattle = false;
    scene->sceneKind = 2;
    Frame();
    EXPECT_EQ(pack.context, nullptr);

    // A scene object's key is its x cell.
    TVosk_Object object;
    object.x = 0x1'0007;
    pack.SetContext(&object);
    EXPECT_EQ(pack.contextKey, 7);
    pack.SetContext(nullptr);
    EXPECT_EQ(pack.context, &object);
    pack.context = nullptr;
}

TEST_F(SceneFrame, OvernightRestGainsMoreEachFrameThenReportsOnce) {
    Tzor_Role& role = the<Tzor_Role>();
    role.StoreAttr(21, 1500);
    role.StoreAttr(22, 0);
    RestActive = RestRegenActive = true;
    scene->restStartTick = FrameTick;
    // Each frame adds the maximum times the time since the rest began over 15 s.
    for (int64_t expected : {100, 300, 600, 1000, 1500}) {
        Frame(1000);
        EXPECT_EQ(role.Attr(22), expected);
    }
    EXPECT_FALSE(Called("rest done"));
    Frame(10'001);
    EXPECT_EQ(role.Attr(22), 1500);
    EXPECT_FALSE(RestRegenActive);
    Frame();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "rest done"), 1);
}

TEST_F(SceneFrame, HeadquartersAccessQuitsStrangersOnly) {
    h.headquartersOwner = [](int32_t hq) { return hq == 3 ? 70 : 0; };
    h.ownOrganisation = [] { return 70; };
    for (auto [map, quits] : {std::pair{9603, false}, {9608, false}, {9604, true}, {9711, false}, {9500, false}}) {
        scene->sceneNumber = map;
        calls.clear();
        scene->CheckHeadquartersAccess();
        EXPECT_EQ(Called("quit"), quits) << map;
    }
    scene->sceneNumber = 9604;
    scene->headquartersBattleRequested = true;
    calls.clear();
    scene->CheckHeadquartersAccess();
    EXPECT_FALSE(Called("quit"));
}

TEST_F(SceneFrame, EnteringScenes) {
    std::string caption;
    h.setMapCaption = [&](const std::string& c) { caption = c; };
    scene->ChangeScene(9000);
    EXPECT_EQ(scene->sceneKind, 0);
    EXPECT_EQ(scene->lastWorldMap, 9000);
    EXPECT_EQ(caption, "大漠"_gbk);
    calls.clear();
    scene->ChangeScene(9135);
    EXPECT_TRUE(Called("咻~你哇的一声跌入洞内"_gbk));
    scene->ChangeScene(4661);
    EXPECT_EQ(scene->worldOffsetX, 5760);
    calls.clear();
    scene->ChangeScene(1800);  // a game-master map without the flag
    EXPECT_TRUE(Called("quit"));
    scene->ChangeScene(23002);
    EXPECT_EQ(scene->sceneKind, 8);
    EXPECT_TRUE(scene->inHouseScene);
    scene->ChangeScene(21001);
    EXPECT_TRUE(scene->inHousingArea);
    EXPECT_FALSE(scene->inHouseScene);
}

}  // namespace

namespace {

TEST(TimedActions, LimitsByPointerMode) {
    SpWugonOpen = 0;
    struct Case {
        int32_t mode, sub;
        bool fast;
        uint32_t limit;
    } cases[] = {{22, 2, false, 8000}, {22, 1, false, 5000}, {47, 0, true, 180'000}, {65, 0, false, 1'200'000},
                 {67, 0, true, 450'000}, {102, 0, false, 10'000}, {1, 0, false, 5000}};
    for (const Case& c : cases) EXPECT_EQ(Tzor_SceneCtrl::TimedActionLimit(c.mode, c.sub, c.fast), c.limit) << c.mode;
    EXPECT_EQ(Tzor_SceneCtrl::TimedActionLimit(65, 0, false, 0, true), 120'000u);
    EXPECT_EQ(Tzor_SceneCtrl::TimedActionLimit(53, 0, false, 777), 777u);
    SpWugonOpen = 1;
    SpWugonProcessTime = 3000;
    EXPECT_EQ(Tzor_SceneCtrl::TimedActionLimit(65, 0, true), 3000u);
    EXPECT_EQ(Tzor_SceneCtrl::TimedActionLimit(48, 0, false), 2500u);
    SpWugonOpen = 0;
    SpWugonProcessTime = 0;
}

TEST(ToolPointer, TurnsWhereTheHeldToolWorks) {
    struct Case {
        int32_t area;
        uint16_t tool;
        int32_t before, after;
    } cases[] = {
        {1, 45010, 20, 21},   // an axe over a tree
        {2, 45010, 20, 20},   // the axe over a fishing spot
        {2, 45425, 20, 21},   // a rod there
        {3, 45401, 20, 21},   // a pick over a rock
        {4, 44201, 20, 21},   // an advanced work item over a plot
        {4, 45007, 20, 20},
        {1, 45010, 0, 0},     // only the armed tool pointer turns
        {-1, 45010, 21, 20},  // off every area it turns back
        {0, 45010, 21, 21},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tzor_SceneCtrl::ToolPointerPicture(c.area, c.tool, c.before), c.after) << c.area << " " << c.tool;
}

TEST_F(SceneFrame, LightMaskFollowsKindAndUnconsciousness) {
    const uint16_t* light = Tzor_SceneCtrl::LightPicture();
    ASSERT_NE(light, nullptr);
    scene->brightness = 40;
    scene->sceneKind = 0;
    scene->DrawScene();
    EXPECT_EQ(light[12345], 40);
    // Unconscious: the diagonal pattern v, v/2, v/2, 0, shifted one pixel on each row.
    the<Tzor_Role>().statuses[9] = 1;
    scene->DrawScene();
    EXPECT_EQ((std::vector<uint16_t>(light, light + 5)), (std::vector<uint16_t>{40, 20, 20, 0, 40}));
    EXPECT_EQ(Tzor_SceneCtrl::EvenLight(), std::nullopt);
    EXPECT_EQ((std::vector<uint16_t>(light + 800, light + 804)), (std::vector<uint16_t>{0, 40, 20, 20}));
    scene->sceneKind = 3;
    scene->DrawScene();
    EXPECT_EQ(light[3], 64);
    EXPECT_EQ(Tzor_SceneCtrl::EvenLight(), std::optional<uint16_t>(64));
    the<Tzor_Role>().statuses[9] = 0;
}

// The light picture is only filled again when needed: whatever the last frame left in it beyond the
// fill (a glow, a picture made anew) is gone from the next frame.
TEST_F(SceneFrame, EachFrameStartsFromAPlainLightFill) {
    scene->brightness = 40;
    scene->sceneKind = 0;
    scene->DrawScene();
    uint16_t* light = Tzor_SceneCtrl::LightPicture();
    ASSERT_NE(light, nullptr);
    // A lantern's glow of 4 x 4 words of 90 at (100, 50), as a frame's glow drawers combine it.
    const std::vector<uint16_t> glow(16, 90);
    CombineGlow({4, 4, 8, glow.data()}, 102, 52, light, GlowBlend::Max);
    ASSERT_EQ(light[50 * 800 + 100], 90);
    scene->DrawScene();
    EXPECT_EQ(light[50 * 800 + 100], 40);
    EXPECT_EQ(light[53 * 800 + 103], 40);
    // The composite reads the light as one word while nothing but the plain fill is in it.
    EXPECT_EQ(Tzor_SceneCtrl::EvenLight(), std::optional<uint16_t>(40));
    CombineGlow({4, 4, 8, glow.data()}, 102, 52, light, GlowBlend::Max);
    EXPECT_EQ(Tzor_SceneCtrl::EvenLight(), std::nullopt);
    scene->DrawScene();
    EXPECT_EQ(Tzor_SceneCtrl::EvenLight(), std::optional<uint16_t>(40));
    // Frames with the same fill and no glow keep it; a new brightness fills again.
    scene->DrawScene();
    EXPECT_EQ(light[12345], 40);
    EXPECT_EQ(Tzor_SceneCtrl::EvenLight(), std::optional<uint16_t>(40));
    scene->brightness = 41;
    scene->DrawScene();
    EXPECT_EQ(light[12345], 41);
    // A light picture made anew (the shipyard resizes the scene pictures) holds no fill yet.
    LightMapPic.SetSize(800, 600);
    light = Tzor_SceneCtrl::LightPicture();
    std::fill_n(light, 800 * 600, uint16_t(7));
    scene->DrawScene();
    EXPECT_EQ(light[0], 41);
    EXPECT_EQ(light[599 * 800 + 799], 41);
}

}  // namespace
