// Entering a scene starts its music: the custom choice when the player made one, else the default of
// the scene's music kind, and nothing while music is off.
#include <gtest/gtest.h>

#include "base/frametick.h"
#include "base/global.h"
#include "media/b_musicctrl.h"
#include "media/sernsound.h"
#include "platform/audio.h"
#include "world/zor_scene.h"

namespace {

struct SceneMusic : ::testing::Test {
    void SetUp() override {
        std::array<std::string, SoundArchiveCount> none;
        // Without a device only the names change, which is what the scene decides.
        make<TsoundForm>(none, nullptr).ToggleMusic();
        CustomMusicOn = false;
        CustomMusicName.clear();
    }
    void TearDown() override {
        destroy<TsoundForm>();
        CustomMusicOn = false;
        CustomMusicName.clear();
    }
    Tzor_SceneCtrl scene;
};

TEST_F(SceneMusic, EachSceneKindPlaysItsDefault) {
    struct Case {
        int32_t map;
        uint32_t tick;
        const char* music;
    } cases[] = {{20, 0, "SCENE1"}, {1305, 0, "SCENE1"}, {9801, 0, "sea"}, {500, 1, "BAK001"}, {500, 2, "SCENE2"}};
    for (const Case& c : cases) {
        FrameTick = c.tick;
        scene.ChangeScene(c.map);
        EXPECT_EQ(CurrentMusicName, c.music) << c.map;
    }
}

TEST_F(SceneMusic, TheCustomChoiceWinsAndMusicOffPlaysNothing) {
    CustomMusicOn = true;
    CustomMusicName = "fight3";
    scene.ChangeScene(9801);
    EXPECT_EQ(CurrentMusicName, "fight3");
    the<TsoundForm>().ToggleMusic();
    scene.ChangeScene(20);
    EXPECT_EQ(CurrentMusicName, "");
}

// Music changes with the kind only: what another part of the game plays meanwhile (a battle, a
// mini-game) goes on through scene changes of the same kind and gives way at the next kind.
TEST_F(SceneMusic, OnlyANewKindReplacesWhatPlays) {
    FrameTick = 0;
    scene.ChangeScene(20);
    EXPECT_EQ(CurrentMusicName, "SCENE1");
    PlayMusic("Fight");
    scene.ChangeScene(1305);
    EXPECT_EQ(CurrentMusicName, "Fight");
    EXPECT_EQ(scene.currentMusicKind, 2);
    scene.ChangeScene(9801);
    EXPECT_EQ(CurrentMusicName, "sea");
    // The player's fixed music is played on every entry, whatever the kind.
    CustomMusicOn = true;
    CustomMusicName = "fight3";
    PlayMusic("Fight");
    scene.ChangeScene(9802);
    EXPECT_EQ(CurrentMusicName, "fight3");
}

}  // namespace
