// The scene's event engine as the client runs it against the practice server: the practice window's
// last practice repeating each frame, the practice effect's pointer, notices not repeated on the line,
// a monster held back by running effects, and the interior's blocked cells under the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "road_fixture.h"

#include "app/mouse_routing.h"
#include "artwin/dask_drillwugon.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/settings.h"
#include "features/events/vosk_event.h"
#include "features/events/vosk_objects.h"
#include "hud/zor_noteform.h"
#include "player/zor_role.h"
#include "support/event_writer.h"
#include "ui/zor_cursor.h"
#include "world/monsters.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

// The practice window as the scene sees it; its own click rules are the window's business, so here a
// press is only counted.
struct PressCountingDrill : TDask_DrillWugon {
    std::vector<std::tuple<uint8_t, int32_t, int32_t>> presses;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override { presses.emplace_back(shift, x, y); }
};

struct EventEngineRoad : GameRoad {
    std::unique_ptr<Made<Tzor_Cursor>> cursor;

    void EnterGame() {
        Stage().ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }));
        cursor = std::make_unique<Made<Tzor_Cursor>>();
        WirePointerHooks(**cursor);
    }
    void TearDown() override {
        destroy<TDask_DrillWugon>();
        cursor.reset();
        GameRoad::TearDown();
    }
    // The scene's one event queues the given effects, as a run-event effect or an answer runs it; the
    // frames then run them.
    void RunEventOf(const std::vector<std::string>& effects) {
        using namespace fixtures;
        std::vector<int32_t> numbers;
        for (size_t i = 0; i < effects.size(); ++i) numbers.push_back(int32_t(i));
        auto& pack = the<TVosk_EventPack>();
        ASSERT_TRUE(pack.ReadTables(EventTables({EventRecord(1, {}, numbers)}, {}, effects)));
        ASSERT_TRUE(pack.RunEvent(0, nullptr));
        ASSERT_EQ(the<Tzor_SceneCtrl>().queuedEffects, effects.size());
    }
    size_t NoticesOf(const std::string& text) const {
        const auto& n = the<Tzor_NoteForm>().notices;
        return size_t(std::count_if(n.begin(), n.end(), [&](const auto& x) { return x.text == text; }));
    }
};

TEST_F(EventEngineRoad, TheLastPracticeRepeatsOnlyWhileItRunsAndThePointerAsksForIt) {
    EnterGame();
    auto& window = make<TDask_DrillWugon, PressCountingDrill>();
    auto& drill = static_cast<PressCountingDrill&>(window);
    drill.clickX = 321;
    drill.clickY = 187;
    struct Case {
        uint8_t idleActivity;
        bool idle;
        bool pressed;
    };
    for (const Case c : {Case{1, false, true}, Case{0, false, false}, Case{2, false, false}, Case{1, true, false}}) {
        drill.presses.clear();
        (*cursor)->idleActivity = c.idleActivity;
        drill.idle = c.idle;
        Frame();
        ASSERT_EQ(drill.presses.size(), c.pressed ? 1u : 0u) << int(c.idleActivity) << c.idle;
        if (c.pressed) {
            EXPECT_EQ(drill.presses[0], std::make_tuple(uint8_t{0}, 321, 187));
        }
    }
    // The pointer's finished practice action (mode 45) presses it the same way.
    drill.presses.clear();
    drill.idle = false;
    (*cursor)->idleActivity = 0;
    (*cursor)->mode = 45;
    (*cursor)->FinishAction();
    ASSERT_EQ(drill.presses.size(), 1u);
    EXPECT_EQ(drill.presses[0], std::make_tuple(uint8_t{0}, 321, 187));
    // Without the window the step does nothing (and the frame runs on).
    destroy<TDask_DrillWugon>();
    (*cursor)->idleActivity = 1;
    Frame();
}

TEST_F(EventEngineRoad, ThePracticeEffectShowsThePracticePointerInActionMode) {
    EnterGame();
    RunEventOf({fixtures::EffectNumber(20, 1)});
    Tzor_SceneCtrl& scene = the<Tzor_SceneCtrl>();
    ASSERT_TRUE(RunUntil([&] { return scene.practiceFlag; }, 10));
    EXPECT_EQ((*cursor)->mode, 15);
    EXPECT_TRUE((*cursor)->actionMode);
    EXPECT_TRUE(scene.effectRunning);  // it stays running until the practice ends
}

TEST_F(EventEngineRoad, ANoticeEffectDoesNotRepeatATextAlreadyOnTheLine) {
    EnterGame();
    auto& pack = the<TVosk_EventPack>();
    const std::string text = "前方山路险峻"_gbk;
    ASSERT_TRUE(pack.TextBlock().Load(fixtures::TextBlockEntry({{987654, text}}, TheSharedKeys().eventTextKey, true)));
    RunEventOf({fixtures::EffectNumber(14, 987654), fixtures::EffectNumber(14, 987654)});
    Tzor_SceneCtrl& scene = the<Tzor_SceneCtrl>();
    ASSERT_TRUE(RunUntil([&] { return scene.queuedEffects == 0; }, 10));
    EXPECT_EQ(NoticesOf(text), 1u);
}

TEST_F(EventEngineRoad, EffectsWhoseWindowThisClientLacksDoNotHoldUpTheScene) {
    EnterGame();
    // A dice game and a mini-game: each waits for a window or game that would end it. Here it ends at
    // once, so the report queued behind it still goes out. (The NPC shop has its window now: its effect
    // ends when that window closes.)
    // The dice game's record carries its two outcome events (none) after its number; game code 41 names
    // mini-game 40, which starts nothing.
    const std::string dice = fixtures::EffectNumber(25, 0) + std::string(8, '\xFF');
    for (const std::string& first : {dice, fixtures::EffectNumber(18, 41)}) {
        Tzor_SceneCtrl& scene = the<Tzor_SceneCtrl>();
        RunEventOf({first, fixtures::EffectNumber(22, 0)});
        EXPECT_TRUE(RunUntil([&] { return scene.queuedEffects == 0 && !scene.effectRunning; }, 10))
            << int(uint8_t(first[0]));
    }
}

TEST_F(EventEngineRoad, AMonsterWaitsWhileEffectsAreQueued) {
    EnterGame();
    using namespace fixtures;
    ASSERT_TRUE(the<TVosk_EventPack>().ReadTables(
        EventTables({EventRecord(1, {}, {0})}, {}, {EffectNumber(22, 0)})));
    auto& objects = the<TVosk_objArray>();
    objects.ClearAll();
    ASSERT_TRUE(objects.ReadObjects(ObjectEntry(
        "WorldMap", {{.slot = 4, .x = 300, .y = 300, .npcNumber = 7, .name = "Wolf", .type = 3, .events = {0}}})));
    Tzor_SceneCtrl& scene = the<Tzor_SceneCtrl>();
    // Another effect waits at the head of the queue (a shop that has not answered, say).
    scene.AddEffect(nullptr).kind = 10;
    scene.effectRunning = true;
    Tzor_HunterManager::Hooks().happen(4);
    EXPECT_EQ(scene.queuedEffects, 1u);
    scene.ClearEffects();
    Tzor_HunterManager::Hooks().happen(4);
    EXPECT_EQ(scene.queuedEffects, 1u);  // now the monster's event is queued
    EXPECT_TRUE(the<TVosk_EventPack>().FByMonster);
}

TEST_F(EventEngineRoad, TheEventRequestLockGivesWayThreeSecondsAfterItsRequest) {
    EnterGame();
    auto& pack = the<TVosk_EventPack>();
    pack.FRequestLock = true;
    pack.requestTick = FrameTick;
    clock.Advance(2900);
    Frame();
    EXPECT_TRUE(pack.FRequestLock);
    clock.Advance(200);
    Frame();
    EXPECT_FALSE(pack.FRequestLock);
}

TEST_F(EventEngineRoad, TheOwnSectMasterPassesTheMasterCondition) {
    EnterGame();
    auto& pack = the<TVosk_EventPack>();
    Tzor_Role& role = the<Tzor_Role>();
    role.StoreAttr(65, 15);
    pack.currentCondition.Clear();
    pack.currentCondition.kind = 31;
    pack.currentCondition.subKind = 14;
    EXPECT_FALSE(pack.CheckCondition());
    the<Tzor_FactionManager>().SetFaction(Stage().ownCharacterId, 15, "华山派"_gbk);
    pack.currentCondition.kind = 31;
    EXPECT_TRUE(pack.CheckCondition());
}

}  // namespace

namespace {

// An event battle asks the battle screen whether enough memory is free; on this machine it is.
TEST_F(EventEngineRoad, EventBattlesAskTheBattleScreenForFreeMemory) {
    EnterGame();
    auto& hooks = TheEventWorldHooks();
    ASSERT_TRUE(bool(hooks.battleMemoryShort));
    EXPECT_FALSE(hooks.battleMemoryShort());
}

}  // namespace
