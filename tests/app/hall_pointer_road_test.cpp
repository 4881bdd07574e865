// The action a table game interrupts takes its pointer back when the game ends: the hall command keeps
// it in the pointer's style (practice put down, work and the furnace under the arrow), the game started
// from the hall runs, and its end gives the practice window, automatic work or the furnace its pointer.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "road_fixture.h"

#include "app/games_wiring.h"
#include "app/mouse_routing.h"
#include "artwin/dask_drillwugon.h"
#include "base/global.h"
#include "games/minigames/minigame_host.h"
#include "games/windows/dask_casino.h"
#include "crafts/windows/mirv_goldstove.h"
#include "hud/zor_commandform.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_scene.h"

namespace {

struct HallPointerRoad : GameRoad {
    std::unique_ptr<Made<Tzor_Cursor>> cursor;

    void EnterGame() {
        Stage().ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_CommandForm>(); }));
        ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }));
        cursor = std::make_unique<Made<Tzor_Cursor>>();
        WirePointerHooks(**cursor);
    }
    void TearDown() override {
        for (auto* w : {static_cast<Tzor_GrBasic*>(find<TDask_DrillWugon>()),
                        static_cast<Tzor_GrBasic*>(find<Tmirv_GoldStoveForm>())})
            if (w) windows->RemoveForm(w);
        destroy<TDask_DrillWugon>();
        destroy<Tmirv_GoldStoveForm>();
        cursor.reset();
        GameRoad::TearDown();
    }
};

TEST_F(HallPointerRoad, TheEndOfAGameFromTheHallGivesTheInterruptedActionItsPointer) {
    EnterGame();
    Tzor_Cursor& pointer = **cursor;
    Tzor_Role& role = the<Tzor_Role>();
    struct Case {
        const char* name;
        std::function<void()> before;
        uint8_t keptStyle;
        int32_t shownAfter;
        std::function<void()> after;
    };
    const Case cases[] = {
        {"practice running",
         [&] {
             auto& drill = make<TDask_DrillWugon>();
             windows->AddForm(&drill);
             drill.SetVisible(true);
             drill.idle = false;
             pointer.LoadModeCursor(1, 45, "cursor\\cur36_02.ani");
         },
         1, 45,
         [&] {
             EXPECT_TRUE(the<TDask_DrillWugon>().visible);
             EXPECT_TRUE(pointer.actionMode);
             windows->RemoveForm(find<TDask_DrillWugon>());
             destroy<TDask_DrillWugon>();
         }},
        {"automatic work with materials",
         [&] {
             pointer.SetMode(22);
             role.workProgress = 5;
             role.autoWorkKind = 1;
         },
         2, 22, [&] { EXPECT_EQ(pointer.mode, 22); }},
        {"work stopped during the game",
         [&] {
             pointer.SetMode(22);
             role.workProgress = 5;
             role.autoWorkKind = 1;
         },
         2, 0, [] {}},
        {"furnace pointer 47",
         [&] {
             pointer.LoadModeCursor(1, 47, "cursor\\cur47_02.ani");
         },
         3, 47, [&] { EXPECT_TRUE(pointer.actionMode); }},
        {"furnace window",
         [&] {
             auto& stove = make<Tmirv_GoldStoveForm>();
             windows->AddForm(&stove);
             stove.SetVisible(true);
         },
         3, 89,
         [&] {
             EXPECT_TRUE(the<Tmirv_GoldStoveForm>().visible);
             windows->RemoveForm(find<Tmirv_GoldStoveForm>());
             destroy<Tmirv_GoldStoveForm>();
         }},
        {"nothing running", [] {}, 0, 0, [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pointer.CancelAction();
        pointer.ApplyCursor(0);
        role.workProgress = 0;
        role.autoWorkKind = 0;
        c.before();
        ASSERT_TRUE(the<Tzor_CommandForm>().RunCommandRule(2024));
        EXPECT_EQ(pointer.style, c.keptStyle);
        if (c.keptStyle >= 2) { EXPECT_EQ(pointer.shownSlot, 0); }  // the arrow over the kept pointer
        if (auto* stove = find<Tmirv_GoldStoveForm>()) { EXPECT_FALSE(stove->visible); }
        // Five-in-a-row is chosen; the hall the server fills starts the game and goes, as it does when
        // the server starts the table: the practice window is hidden, the hall freed without a word.
        the<TDask_CasinoMenu>().Choose(4);
        ASSERT_TRUE(RunUntil([] { return find<TDask_Casino>() != nullptr; }));
        MiniGameHost& host = *InstalledMiniGameHost();
        host.StartMiniGame(39);
        if (auto* drill = find<TDask_DrillWugon>()) drill->SetVisible(false);
        the<TDask_Casino>().FreeHall();
        if (std::string(c.name) == "work stopped during the game") role.workProgress = 0;
        Frame();
        EXPECT_EQ(the<Tzor_SceneCtrl>().sceneKind, 3);
        EXPECT_EQ(pointer.style, c.keptStyle);
        host.EndMiniGame();
        EXPECT_EQ(pointer.style, 0);
        EXPECT_EQ(pointer.shownSlot, c.shownAfter);
        c.after();
    }
}

}  // namespace
