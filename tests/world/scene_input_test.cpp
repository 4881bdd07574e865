// The scene controller's input helpers: mini-game key routing, closing a game without a result and the
// answers of the ship-name, treasure-pick and game-master inputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/frametick.h"
#include "base/global.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/games_services.h"
#include "world/scene_input.h"
#include "world/zor_scene.h"
#include "support/byte_list.h"
#include "support/scripted_scene_host.h"

namespace {

using fixtures::ByteList;

struct InputBench : ::testing::Test {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView state{*commute};
    Made<Tzor_MsgSender> sender{5000u};
    Made<Tzor_SceneCtrl> scene;
    ScriptedSceneHost host;
    Made<Tzor_MenuHandler> windows;
    // The games slice's door: records the keys and the frees it is asked for.
    struct Games final : NoGamesServices {
        std::vector<std::string> calls;
        void KeyDown(uint16_t k, uint8_t) override { calls.push_back("key " + std::to_string(k)); }
        void KeyUp(uint16_t k, uint8_t) override { calls.push_back("up " + std::to_string(k)); }
        void FreeRunningGame() override { calls.push_back("free"); }
    } games;
    void SetUp() override {
        // A fixed tick lets the teleport test compare the stamp of its request with an exact
        // number.
        FrameTick = 40'000;
        GamesServicesSlot().Install(&games);
    }
    void TearDown() override {
        // The slot outlives the fixture while the recorder is a member of it, so the pointer must
        // be taken out before the recorder is destroyed.
        GamesServicesSlot().Install(nullptr);
    }
    // Reading does not empty the list, so a test can count again after a later call and see
    // whether anything was added.
    std::vector<std::string> Sent() const { return state.Outgoing(); }
};

TEST_F(InputBench, EditingKeysStillReachAFocusedEditor) {
    Tzor_Editor editor;
    editor.SetText("abc");
    windows->focus = &editor;
    scene->miniGameId = 16;  // a game without key handling
    // Key 8 is backspace and takes the "c" off "abc"; key 65, a letter, must leave the text alone.
    scene->PassKeyDownToMiniGame(8, 0);
    EXPECT_EQ(editor.Text(), "ab");
    scene->PassKeyDownToMiniGame(65, 0);
    scene->PassKeyUpToMiniGame(65, 0);
    EXPECT_EQ(editor.Text(), "ab");
    EXPECT_EQ(games.calls, (std::vector<std::string>{"key 8", "key 65", "up 65"})) << "every key goes to the games first";
    // The editor is local to this test, so the focus must not keep pointing at it.
    windows->focus = nullptr;
}

TEST_F(InputBench, ShipNameAndTreasurePick) {
    // A name of blanks only sends nothing, yet " Boat " below goes out with its spaces: the blank
    // test does not trim what is sent.
    scene->AnswerShipName(true, "   ");
    scene->AnswerShipName(false, "Boat");
    // Equal first and second arguments send nothing even when confirmed.
    scene->OnTreasureTarget(7, 7, true);
    scene->OnTreasureTarget(8, 7, false);
    EXPECT_TRUE(Sent().empty());
    scene->AnswerShipName(true, " Boat ");
    // The target's four bytes go out lowest first, 0x0D to 0x0A.
    scene->OnTreasureTarget(0x0A0B0C0D, 7, true);
    EXPECT_EQ(Sent(), (std::vector<std::string>{ByteList({152, 12}) + " Boat ", ByteList({49, 179, 1, 0x0D, 0x0C, 0x0B, 0x0A})}));
}

TEST_F(InputBench, GameMasterTeleport) {
    scene->OnGmTeleportEntered(true, "3313-1000");
    scene->OnGmTeleportEntered(true, "3313-x-800");
    // 70000 does not fit the two bytes that carry the map number.
    scene->OnGmTeleportEntered(true, "70000-1-1");
    scene->OnGmTeleportEntered(false, "3313-1000-800");
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(scene->sceneChangePending);
    scene->OnGmTeleportEntered(true, "3313-1000-800");
    // Two bytes per number, low byte first: 3313 is 0x0CF1, 1000 is 0x03E8 and 800 is 0x0320.
    EXPECT_EQ(Sent(), (std::vector<std::string>{ByteList({155, 57, 0xF1, 0x0C, 0xE8, 0x03, 0x20, 0x03})}));
    EXPECT_TRUE(scene->sceneChangePending);
    EXPECT_EQ(scene->pendingMap, 3313);
    EXPECT_EQ(scene->pendingX, 1000);
    EXPECT_EQ(scene->pendingY, 800);
    EXPECT_EQ(scene->pendingFacing, 4);
    EXPECT_EQ(scene->sceneChangeTick, 40'000u);
    // With the clock moved on, a second stamp would read 40100 and show up below.
    FrameTick += 100;
    scene->OnGmTeleportEntered(true, "17-1-2");  // already pending: nothing moves
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(scene->pendingMap, 3313);
    EXPECT_EQ(scene->sceneChangeTick, 40'000u);
}

TEST_F(InputBench, GameMasterPairKeepsWhatParsed) {
    windows->testHqScene = 1;
    windows->testDuration = 2;
    scene->OnGmPairEntered(true, "9601");
    EXPECT_EQ(windows->testHqScene, 1);
    // The first number is stored before the second is parsed, so a bad second half still changes
    // the scene and leaves the duration.
    scene->OnGmPairEntered(true, "9601-x");
    EXPECT_EQ(windows->testHqScene, 9601);
    EXPECT_EQ(windows->testDuration, 2);
    scene->OnGmPairEntered(true, "9601-120");
    EXPECT_EQ(windows->testDuration, 120);
    // While a battle exists even a well-formed pair is ignored.
    host.battleExists = [] { return true; };
    scene->OnGmPairEntered(true, "1-1");
    EXPECT_EQ(windows->testHqScene, 9601);
}

}  // namespace
