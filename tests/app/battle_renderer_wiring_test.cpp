// The client's battle renderer draws through the character composer: a fighter of the practice battle
// lands in the battle picture the frame draws into.
#include <gtest/gtest.h>

#include <algorithm>

#include "hall_road.h"

#include "battle/kesh_fight.h"
#include "battle/unit_renderer.h"
#include "devserver/practice_battle.h"
#include "media/mainrole.h"
#include "media/sprite_fixture.h"
#include "media/zor_graph.h"
#include "support/role_art.h"
#include "world/zor_manmanager.h"

namespace {

struct BattleRendererWiring : HallRoad {
    void SetUp() override {
        HallRoad::SetUp();
        fixtures::WriteRolePalettes(dir.path());
        fixtures::WriteMrg(dir / "role" / "npc11.mrg", {{"role\\10001w.cp", spritefix::DotPack(8, 0x6100)}});
    }
};

TEST_F(BattleRendererWiring, AFighterOfTheBattleIsDrawnByTheCharacterComposer) {
    ASSERT_TRUE(EnterHall());
    ASSERT_TRUE(RunUntil([&] { return Routed(161) == 1; }, 6000));
    ASSERT_TRUE(RunUntil([&] { return Routed(209) == 1; }, PracticeWolfCatchMs / 20 + 50));
    TKesh_Fight* fight = find<TKesh_Fight>();
    ASSERT_NE(fight, nullptr);
    Human& own = fight->fighters[0];
    ASSERT_NE(the<Tzor_ManManager>().FindMan(own.id), nullptr);
    const bool madeComposer = !find<Tmainrole>();
    if (madeComposer) make<Tmainrole>();
    if (!SceneFramePic.Loaded) SceneFramePic.SetSize(800, 600);
    // A tournament fighter wears a figure; this one stands, facing its first direction.
    fight->battleKind = 11;
    own.figure = 10001;
    own.heroIndex = 0;
    own.actionState = 1;
    own.arcKind = 0;
    own.unlabelled = 0;
    own.actionKind = 0;
    own.underPointer = own.inTargetRange = 0;
    own.statusSlots = {};
    std::fill(SceneFramePic.Pixels, SceneFramePic.Pixels + SceneFramePic.Pitch / 2 * SceneFramePic.Height, 0);
    BattleDrawField(0, 0, 300, 400, 0, 0);
    // The body's one pixel sits 52 above the foot point.
    EXPECT_EQ(SceneFramePic.Row(348)[300], 0x6100);
    if (madeComposer) destroy<Tmainrole>();
}

}  // namespace
