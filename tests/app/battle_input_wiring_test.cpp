// The battle input behind the real key and mouse routing: a pointer move and a Ctrl+F-key that no window
// takes reach the running battle.
#include <gtest/gtest.h>

#include <string>

#include "app/key_routing.h"
#include "app/mouse_routing.h"
#include "base/global.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/targeting.h"
#include "shell/zor_stagectrl.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_scene.h"

namespace {

// Each test gets fresh windows, stage and scene objects from its members, while the fight is made
// in SetUp and must be destroyed in TearDown.
struct BattleInputRouting : ::testing::Test {
    Made<Tzor_MenuHandler> windows;
    Made<Tzor_StageCtrl> stage;
    Made<Tzor_SceneCtrl> scene;
    TKesh_Fight* fight = nullptr;

    void SetUp() override {
        BattleScreen();
        scene->sceneKind = 2;
        stage->currentStage = Tzor_StageCtrl::Game;
        fight = &make<TKesh_Fight>();
        fight->highestCell = 40;
        fight->fieldWidth = 800;
        fight->fieldHeight = 600;
        fight->fighters[0].gauge = 35;
    }
    void TearDown() override {
        destroy<TKesh_Fight>();
        // The hooks outlive a test, and one test installs a lambda that captures a local by
        // reference, so resetting them keeps a dangling capture from being called later.
        TheBattleInputHooks() = BattleInputHooks{};
    }
};

TEST_F(BattleInputRouting, APointerMoveReachesTheBattlefield) {
    // Taking the point from the fight's own view and field size ties the expected hover cell to
    // row 7, column 9.
    const auto [x, y] = TKesh::CellCentre(7, 9, fight->viewX, fight->viewY, fight->fieldWidth, fight->fieldHeight);
    RouteMouseMove(0, x, y);
    EXPECT_EQ(std::make_pair(fight->pointerX, fight->pointerY), std::make_pair(x, y));
    EXPECT_EQ(std::make_pair(fight->hoverRow, fight->hoverColumn), std::make_pair(uint8_t{7}, uint8_t{9}));
    // Outside the battle scene the battlefield hears nothing.
    scene->sceneKind = 0;
    // The 200 pixel shift would show in pointerX if the move got through.
    RouteMouseMove(0, x + 200, y);
    EXPECT_EQ(fight->pointerX, x);
}

TEST_F(BattleInputRouting, CtrlWithAFunctionKeyAsksTheWeaponsHotKeyList) {
    // No slot is -1, so the check fails if the hook is never called.
    int32_t asked = -1;
    TheBattleInputHooks().categoryHotKeySkill = [&](int32_t, int32_t slot) { return asked = slot, 0; };
    uint16_t key = 117;  // F6
    RouteKeyDown(key, 4);
    // Slots count from zero at F1, key code 112, so 117 - 112 gives 5.
    EXPECT_EQ(asked, 5);
}

}  // namespace
