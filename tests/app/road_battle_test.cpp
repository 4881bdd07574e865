// The game stage against the practice server into a battle and out again: the hall's wolf catches the
// own character and the server starts a battle (209), which the client enters with the battle music;
// a second battle start while it runs keeps the battle state; the server's scene change after the
// battle ends it and puts back the place name, the weather and the scene's music.
#include <gtest/gtest.h>

#include "road_fixture.h"
#include "hall_fixture.h"

#include "base/random.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "devserver/practice_battle.h"
#include "hud/zor_controlform.h"
#include "media/b_musicctrl.h"
#include "media/sernsound.h"
#include "platform/audio.h"
#include "world/interior.h"
#include "media/zor_file.h"
#include "support/mrg_writer.h"
#include "support/tempdir.h"
#include "support/wsg_writer.h"
#include "world/monsters.h"
#include "world/zor_scene.h"

namespace {

struct RoadBattle : GameRoad {
    TempDir dir;
    std::string oldData, oldProgram;
    void SetUp() override {
        oldData = DataRoot();
        oldProgram = ProgramRoot();
        fixtures::WsgSceneSpec hall = fixtures::PracticeHallSpec();
        fixtures::WriteMrg(dir / "dat" / "WSG.dat", {{"0103", fixtures::BuildWsgScene(hall)}});
        SetRoots(dir.path(), dir.path());
        if (find<TQuen_SceneHandle>()) destroy<TQuen_SceneHandle>();
        GameRoad::SetUp();
        // No device: the music switches only by name, which is what the battle decides.
        if (TsoundForm& sound = make<TsoundForm>(std::array<std::string, SoundArchiveCount>{}, nullptr); !sound.MusicOn())
            sound.ToggleMusic();
        fixtures::ArmHallWolf();
    }
    void TearDown() override {
        fixtures::DisarmHallWolf();
        GameRoad::TearDown();
        destroy<TsoundForm>();
        CurrentMusicName.clear();
        RequestedMusicName.clear();
        SetRoots(oldData, oldProgram);
    }
};

TEST_F(RoadBattle, TheWolfsCatchEntersABattleThatTheServersSceneChangeEnds) {
    SeedClientRandom(103);
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }, 3000));
    Tzor_SceneCtrl& scene = the<Tzor_SceneCtrl>();
    scene.RequestSceneChange(103, 150, 300, 4);
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 2; }, 3000));
    // Music on, whatever an earlier game left in the options: the hall's music plays.
    TsoundForm* sound = find<TsoundForm>();
    ASSERT_NE(sound, nullptr);
    if (!sound->MusicOn()) sound->ToggleMusic();
    PlayChosenMusic(scene.currentMusicKind);
    const std::string hallMusic = CurrentMusicName;
    ASSERT_FALSE(hallMusic.empty());
    Tzor_ControlForm* panel = find<Tzor_ControlForm>();
    ASSERT_NE(panel, nullptr);
    const std::string hallName = panel->mapCaption;
    ASSERT_EQ(find<TKesh_Fight>(), nullptr);

    // The wolf spots the character and is sent after it; its catch is the server's battle start.
    ASSERT_TRUE(RunUntil([&] { return Routed(161) == 1; }, 6000));
    ASSERT_TRUE(RunUntil([&] { return Routed(209) == 1; }, PracticeWolfCatchMs / 20 + 50));
    TKesh_Fight* fight = find<TKesh_Fight>();
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(scene.sceneKind, 2);
    EXPECT_EQ(fight->setup.mode, 1);
    EXPECT_EQ(fight->unitCap, 50);
    EXPECT_EQ(CurrentMusicName, "Fight");
    EXPECT_TRUE(the<TKesh>().setUpPending);
    ASSERT_EQ(fight->setup.enemies.size(), 1u);

    // A battle shows its own place name and weather meanwhile; a second battle start keeps the state.
    fight->savedPlaceName = hallName;
    panel->mapCaption = "event place";
    scene.battleWeather = 2;
    EXPECT_EQ(server.AnnounceScript(), 1);
    ASSERT_TRUE(RunUntil([&] { return Routed(209) == 2; }, 200));
    EXPECT_EQ(find<TKesh_Fight>(), fight);
    EXPECT_EQ(scene.sceneKind, 2);
    EXPECT_EQ(fight->battleKind, 4);

    // The server ends the battle with a scene change back into the hall.
    ASSERT_TRUE(RunUntil([&] { return find<TKesh_Fight>() == nullptr; }, PracticeBattleMs / 20 + 50));
    ASSERT_TRUE(RunUntil([&] { return Routed(49) >= 3; }, 100));
    EXPECT_NE(scene.sceneKind, 2);
    EXPECT_EQ(scene.sceneNumber, 103);
    EXPECT_EQ(panel->mapCaption, hallName);
    EXPECT_EQ(scene.battleWeather, 0);
    EXPECT_EQ(CurrentMusicName, hallMusic);
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

TEST(PracticeBattle, OnlyTheHallsWolfCatchesAndEveryBattleEndsAfterItsTime) {
    const std::string spotted{char(130), 0, 0};
    const std::vector<std::string> start = AnswerWolfCatch(7, 103, spotted);
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].size(), 25u);  // the type and the 24-byte battle start
    EXPECT_EQ(uint8_t(start[0][0]), 209);
    EXPECT_EQ(start[0][10], 1);  // mode 1
    EXPECT_TRUE(AnswerWolfCatch(7, 104, spotted).empty());
    EXPECT_TRUE(AnswerWolfCatch(7, 103, std::string{char(131), 0, 0}).empty());
    EXPECT_TRUE(AnswerWolfCatch(7, 103, std::string{char(130), 1, 0}).empty());
    EXPECT_TRUE(AnswerWolfCatch(7, 103, spotted.substr(0, 2)).empty());

    PracticeBattle battle;
    SchedulePracticeBattle(battle, start[0], 500);
    EXPECT_TRUE(DuePracticeBattle(battle, 499).empty());
    EXPECT_EQ(DuePracticeBattle(battle, 500), start);
    EXPECT_TRUE(DuePracticeBattle(battle, 501).empty());
    NotePracticeBattle(battle, "\x14" "not a battle", 100, 103, 5, 6);
    EXPECT_TRUE(EndPracticeBattle(battle, 1'000'000).empty());
    NotePracticeBattle(battle, start[0], 100, 103, 5, 6);
    EXPECT_TRUE(EndPracticeBattle(battle, 100 + PracticeBattleMs - 1).empty());
    const std::vector<std::string> end = EndPracticeBattle(battle, 100 + PracticeBattleMs);
    ASSERT_EQ(end.size(), 2u);
    EXPECT_EQ(end[0], std::string("\x08\x67\x00\x05\x00\x06\x00\x04", 8));
    EXPECT_EQ(end[1], std::string(1, char(49)));
    EXPECT_TRUE(EndPracticeBattle(battle, 100 + 2 * PracticeBattleMs).empty());  // once
}

}  // namespace
