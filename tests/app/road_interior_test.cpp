// The game stage against the practice server: a door from the open country into a practice interior,
// whose scene record loads, and a roaming monster there that spots the own character, is reported
// ([130]) and sent after it by the server (161).
#include <gtest/gtest.h>

#include "hall_road.h"

#include "devserver/practice_interiors.h"
#include "media/zor_file.h"
#include "support/mrg_writer.h"
#include "support/tempdir.h"
#include "support/wsg_writer.h"
#include "world/interior.h"
#include "world/monsters.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

struct RoadInterior : HallRoad {
    std::vector<fixtures::MrgEntry> Scenes() override {
        fixtures::WsgSceneSpec hall = fixtures::PracticeHallSpec();
        hall.blocked = {{0, 0}};
        hall.layers[1] = {{150, "lamp", 20, 40, 200, 160, 9, 1, 4}};
        return {{"0103", fixtures::BuildWsgScene(hall)}};
    }
};

TEST_F(RoadInterior, TheDoorLoadsTheHallAndItsMonsterChasesTheOwnCharacter) {
    ASSERT_TRUE(EnterHall());
    Tzor_SceneCtrl& scene = the<Tzor_SceneCtrl>();
    EXPECT_EQ(scene.sceneKind, 1);
    EXPECT_EQ(Routed(51), 1u);  // the clock comes with the interior
    const TQuen_SceneHandle& hall = the<TQuen_SceneHandle>();
    EXPECT_EQ(hall.currentSceneName, "0103");
    EXPECT_EQ(hall.pixelWidth, 300);
    EXPECT_EQ(hall.Count(3), 1);
    EXPECT_TRUE(hall.IsBlocked(0, 0));

    Tzor_HunterManager& hunters = the<Tzor_HunterManager>();
    ASSERT_EQ(hunters.FCount, 1);
    // The monster rests, wanders, notices the character within its trigger window and reports it; the
    // server sends it after the character.
    ASSERT_TRUE(RunUntil([&] { return Routed(161) == 1; }, 6000));
    EXPECT_EQ(hunters.GetHunter(0)->FState, Tzor_Hunter::Chasing);
    EXPECT_EQ(hunters.GetHunter(0)->FChased, Stage().ownCharacterId);
}

TEST(PracticeMonsters, SpottedAndLostMonstersOfTheScenesSceneAreAnswered) {
    const std::string spotted = std::string("\x82\x01\x00", 3), lost = std::string("\x83\x00\x00", 3);
    ASSERT_EQ(AnswerMonsterContact(7, 104, spotted).size(), 1u);
    EXPECT_EQ(AnswerMonsterContact(7, 104, spotted)[0], std::string("\xA1\x01\x00\x01\x07\x00\x00\x00", 8));
    EXPECT_EQ(AnswerMonsterContact(7, 104, lost)[0], std::string("\xA1\x00\x00\x03\x07\x00\x00\x00", 8));
    EXPECT_TRUE(AnswerMonsterContact(7, 103, spotted).empty());  // scene 103 has one monster
    EXPECT_TRUE(AnswerMonsterContact(7, 1000, lost).empty());
    EXPECT_TRUE(AnswerMonsterContact(7, 104, spotted.substr(0, 2)).empty());
    EXPECT_TRUE(HasInteriorDoor(1000, 103));
    EXPECT_FALSE(HasInteriorDoor(1000, 104));
}

}  // namespace
