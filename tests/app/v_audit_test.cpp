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
#include "games/tablegames/quen_dice.h"
#include "games/windows/dask_casino.h"
#include "hud/zor_commandform.h"
#include "hud/zor_noteform.h"
#include "player/zor_role.h"
#include "support/event_writer.h"
#include "ui/zor_cursor.h"
#include "world/monsters.h"
#include "world/scene_events/vosk_event.h"
#include "world/scene_events/vosk_objects.h"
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

TEST_F(EventEngineRoad, TheLastPracticeRepeatsWhileTheHallHoldsThePracticePointer) {
    EnterGame();
    auto& window = make<TDask_DrillWugon, PressCountingDrill>();
    auto& drill = static_cast<PressCountingDrill&>(window);
    drill.clickX = 321;
    drill.clickY = 187;
    drill.idle = false;
    const auto frames = [&](bool idle) {
        drill.presses.clear();
        drill.idle = idle;
        Frame();
        return drill.presses.size();
    };
    EXPECT_EQ(frames(false), 0u);  // the practice window alone repeats nothing
    // The hall command puts the practice pointer down; while the hall is up the practice goes on.
    ASSERT_TRUE(the<Tzor_CommandForm>().RunCommandRule(2024));
    ASSERT_NE(find<TDask_CasinoMenu>(), nullptr);
    EXPECT_EQ((*cursor)->style, 1);
    ASSERT_EQ(frames(false), 1u);
    EXPECT_EQ(drill.presses[0], std::make_tuple(uint8_t{0}, 321, 187));
    EXPECT_EQ(frames(true), 0u);  // a stopped practice is not taken up again
    // Closing the kind choice gives the pointer back: nothing more repeats.
    the<TDask_CasinoMenu>().CloseMenu();
    EXPECT_EQ((*cursor)->style, 0);
    EXPECT_EQ(frames(false), 0u);
    // The pointer's finished practice action (mode 45) presses it the same way.
    drill.presses.clear();
    (*cursor)->mode = 45;
    (*cursor)->FinishAction();
    ASSERT_EQ(drill.presses.size(), 1u);
    EXPECT_EQ(drill.presses[0], std::make_tuple(uint8_t{0}, 321, 187));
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

TEST_F(EventEngineRoad, AGameWithoutAGameDoesNotHoldUpTheScene) {
    EnterGame();
    // Game code 41 names mini-game 40, which starts nothing: its effect ends at once, so the report
    // queued behind it still goes out.
    Tzor_SceneCtrl& scene = the<Tzor_SceneCtrl>();
    RunEventOf({fixtures::EffectNumber(18, 41), fixtures::EffectNumber(22, 0)});
    EXPECT_TRUE(RunUntil([&] { return scene.queuedEffects == 0 && !scene.effectRunning; }, 10));
}

TEST_F(EventEngineRoad, TheDiceKeepersEffectHoldsTheSceneUntilItsTableCloses) {
    EnterGame();
    // The dice game's record carries its two outcome events (none) after its number. The request goes
    // out once; the effect waits for the table the server opens, and the table's leave button ends it,
    // after which the report queued behind it goes out.
    const std::string dice = fixtures::EffectNumber(25, 0) + std::string(8, '\xFF');
    Tzor_SceneCtrl& scene = the<Tzor_SceneCtrl>();
    RunEventOf({dice, fixtures::EffectNumber(22, 0)});
    ASSERT_TRUE(RunUntil([] { return find<TQuen_DiceHandle>() != nullptr; }));
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(scene.effectRunning);
    EXPECT_EQ(scene.queuedEffects, 2u);
    EXPECT_EQ(scene.sceneKind, 4);
    const PicRect leave = TQuen_DiceHandle::LeaveButton;
    scene.PassMouseDownToDice(0, 0, leave.Left + 5, leave.Top + 5);
    EXPECT_EQ(find<TQuen_DiceHandle>(), nullptr);
    EXPECT_TRUE(RunUntil([&] { return scene.queuedEffects == 0 && !scene.effectRunning; }, 10));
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
