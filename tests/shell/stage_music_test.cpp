// The stage machine's music steps: the login stage starts its piece, the login, new-character and game
// ticks feed the stream, and leaving the game stage stops it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/frametick.h"
#include "base/global.h"
#include "media/zor_file.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "shell/zor_stagectrl.h"
#include "support/tempdir.h"
#include "support/test_stage_host.h"
#include "support/wire_fake_socket.h"

namespace {

TEST(StageMusic, LoginStartsItFeedingFollowsTheStagesAndLeavingTheGameStopsIt) {
    TempDir dir;
    SetRoots(dir.path(), dir.path());
    WireFakeLink link;
    make<Tzor_Commute>(link.Factory());
    std::map<std::string, int> calls;
    TestStageHost host;
    host.startLoginMusic = [&] { ++calls["start"]; };
    host.updateMusic = [&] { ++calls["update"]; };
    host.stopMusic = [&] { ++calls["stop"]; };
    Made<Tzor_StageCtrl> stage;

    stage->Tick();  // splash
    EXPECT_EQ(calls, (std::map<std::string, int>{}));
    stage->LeaveStage();
    EXPECT_EQ(calls["start"], 1);
    stage->Tick();  // login
    stage->LeaveStage();
    stage->Tick();  // new character
    EXPECT_EQ(calls["update"], 2);
    stage->LeaveStage();
    stage->Tick();  // game
    EXPECT_EQ(calls["update"], 3);
    EXPECT_EQ(calls["stop"], 0);
    stage->LeaveStage();
    EXPECT_EQ(calls["stop"], 1);
    EXPECT_EQ(calls["start"], 1);
    destroy<Tzor_MsgSender>();
    SetRoots({}, {});
}

}  // namespace
