// The game stage against the practice server: the own character's record arrives with the entry
// message, and a door request changes the scene through the server's answer.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include "devserver/practice_scene.h"
#include "player/zor_role.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

using RoadScene = GameRoad;

TEST_F(RoadScene, EntryFillsTheRoleAndADoorChangesTheScene) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }));
    ASSERT_EQ(Stage().currentStage, Tzor_StageCtrl::Game);

    // The record of the entry message, as the practice server's role gives it.
    const PracticeRole& sent = ThePracticeRole();
    Tzor_Role& role = the<Tzor_Role>();
    EXPECT_EQ(role.id, Stage().ownCharacterId);
    for (int32_t code : {21, 22, 24, 30, 36, 40, 43, 60, 61, 69, 80, 180})
        EXPECT_EQ(role.Attr(code), sent.attrs.at(code)) << "attribute " << code;
    // Money above 2^31 compares as the unsigned value it is.
    EXPECT_TRUE(role.CompareAttribute(60, 0, 2'000'000'000));
    // Without the item table every item takes the first page; the worn sword's bag copy is gone.
    EXPECT_EQ(role.equipment[6].item, 11001);
    // The scene then gives two medicines (type 119).
    EXPECT_EQ(role.totalCount, static_cast<int32_t>(sent.bag.size()) - 1 + 2);
    EXPECT_EQ(role.skills[0].skill, 1001);
    Tzor_SceneCtrl& scene = the<Tzor_SceneCtrl>();
    EXPECT_EQ(scene.sceneNumber, 1000);
    EXPECT_EQ(scene.sceneKind, 0);
    EXPECT_EQ(scene.sceneLoading, 0);  // the server's scene-ready message came

    // A door to a scene the start scene has no door to is refused by the server: nothing changes.
    scene.RequestSceneChange(4000, 300, 200, 2);
    EXPECT_TRUE(scene.sceneChangePending);
    RunUntil([&] { return false; }, 20);
    EXPECT_EQ(scene.sceneNumber, 1000);
    EXPECT_TRUE(scene.sceneChangePending);

    // The town's door: the server's scene entry and scene-ready answer it.
    scene.RequestSceneChange(101, 320, 240, 4);
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 2; }));
    EXPECT_EQ(scene.sceneNumber, 101);
    EXPECT_FALSE(scene.sceneChangePending);
    EXPECT_EQ(scene.sceneLoading, 0);
    EXPECT_EQ(scene.sceneKind, 1);
    Tzor_Man* own = the<Tzor_ManManager>().OwnCharacter();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->mapNumber, 101);
    EXPECT_EQ(own->x, 320);
}

}  // namespace
