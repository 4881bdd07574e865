/*
 * Takes the stage controller from splash to exit over fake sockets, with a host whose callbacks
 * count calls or record text. The fixture makes the link object first and the controller second.
 * Tests then steer it by setting nextStage and calling LeaveStage, by moving FrameTick and calling
 * Tick, or by raising link events directly. Results are read back from the counters, the recorded
 * messages and the controller's public fields.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/frametick.h"
#include "base/global.h"
#include "media/zor_file.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "shell/zor_stagectrl.h"
#include "net/error_log.h"
#include "support/scripted_helper_host.h"
#include "support/tempdir.h"
#include "support/test_stage_host.h"
#include "support/wire_fake_socket.h"

namespace {

// A stage controller over fake sockets whose host counts what it was asked to do.
struct StageFixture : ::testing::Test {
    TempDir dir;
    WireFakeLink link;
    TestStageHost host;
    std::map<std::string, int> calls;
    std::vector<std::string> messages;
    bool autoReconnect = false, autoActivity = false;
    Tzor_StageCtrl* stage = nullptr;

    void SetUp() override {
        SetRoots(dir.path(), dir.path());
        FrameTick = 500'000;
        make<Tzor_Commute>(link.Factory());
        // The callback keeps the bare pointer to the name, which works because the names passed
        // are string literals. A pointer into a temporary string would dangle by the time the host
        // calls back.
        auto count = [this](const char* name) { return [this, name] { ++calls[name]; }; };
        host.enterLoginWindows = count("login windows");
        host.freeLoginWindows = count("free login windows");
        host.buildGameWindows = count("game windows");
        host.freeGameWindows = count("free game windows");
        host.makeScene = count("scene");
        host.freeScene = count("free scene");
        host.freeItemCache = count("free item cache");
        host.closeMainWindow = count("close");
        host.sendLogin = [this](const std::string&, const std::string&) { ++calls["login"]; };
        // The dialog counts as answered at once: the follow-up runs inside the call, so a close
        // that waits for the message is already counted when the controller returns.
        host.showMessageThen = [this](const std::string& text, std::function<void()> then) {
            messages.push_back(text);
            then();
        };
        host.autoReconnectOn = [this] { return autoReconnect; };
        host.captureAutoActivity = [this] { return autoActivity; };
        stage = &make<Tzor_StageCtrl>();
        stage->gatewayAddress = "127.0.0.1";
        stage->gatewayPort = 1;
    }
    // This also runs after a test that has destroyed the controller itself, so destroy has to
    // accept an object that is already gone.
    void TearDown() override {
        destroy<Tzor_StageCtrl>();
        destroy<Tzor_MsgSender>();
    }
    // A failed ASSERT in here ends only this helper; the calling test would carry on with its next
    // line.
    void EnterLogin() {
        stage->LeaveStage();
        ASSERT_EQ(stage->currentStage, Tzor_StageCtrl::Login);
    }
};

TEST_F(StageFixture, MovesForwardAndBuildsEachStageOnce) {
    EXPECT_EQ(stage->currentStage, Tzor_StageCtrl::Splash);
    EXPECT_EQ(stage->nextStage, Tzor_StageCtrl::Login);
    EnterLogin();
    EXPECT_EQ(calls["login windows"], 1);
    EXPECT_NE(find<Tzor_MsgSender>(), nullptr);
    stage->nextStage = Tzor_StageCtrl::Game;  // the login answer skips character creation
    stage->LeaveStage();
    EXPECT_EQ(stage->currentStage, Tzor_StageCtrl::Game);
    // Entering the game presets the exit as next stage, so the following LeaveStage needs no
    // assignment to end the run.
    EXPECT_EQ(stage->nextStage, Tzor_StageCtrl::Exit);
    EXPECT_EQ(calls["free login windows"], 1);
    EXPECT_EQ(stage->ready, 0);
    stage->LeaveStage();
    EXPECT_EQ(stage->currentStage, Tzor_StageCtrl::Exit);
    // The message sender exists from the login stage until the game is left.
    EXPECT_EQ(find<Tzor_MsgSender>(), nullptr);
    stage->Tick();  // the exit stage closes the main window
    EXPECT_EQ(calls["close"], 1);
}

TEST_F(StageFixture, ReenteringTheGameStageAfterAHandOverKeepsTheBuilder) {
    EnterLogin();
    stage->nextStage = Tzor_StageCtrl::Game;
    stage->LeaveStage();
    Tzor_MsgSender* builder = find<Tzor_MsgSender>();
    // Needed again because entering the game has just set nextStage to Exit. The re-entry frees
    // the windows once and builds them a second time, while the sender stays the same object.
    stage->nextStage = Tzor_StageCtrl::Game;  // 3 -> 3
    stage->LeaveStage();
    EXPECT_EQ(stage->currentStage, Tzor_StageCtrl::Game);
    EXPECT_EQ(find<Tzor_MsgSender>(), builder);
    EXPECT_EQ(calls["game windows"], 2);
    EXPECT_EQ(calls["free game windows"], 1);
}

TEST_F(StageFixture, TheControllerGoingInTheGameStageTearsItDownAsLeavingDoes) {
    EnterLogin();
    stage->nextStage = Tzor_StageCtrl::Game;
    stage->LeaveStage();
    ASSERT_EQ(calls["scene"], 1);
    // No LeaveStage comes first, so the counts below can only come from the controller's own
    // destruction.
    destroy<Tzor_StageCtrl>();  // shutdown in the game stage
    EXPECT_EQ(calls["free game windows"], 1);
    EXPECT_EQ(calls["free scene"], 1);
    EXPECT_EQ(calls["free item cache"], 1);
    EXPECT_EQ(find<Tzor_MsgSender>(), nullptr);
}

// Entering the game tests the server list last: an unreadable list only logs its error once the stage
// is built, and a client that came through a hand-over does not look.
TEST_F(StageFixture, EnteringTheGameChecksTheServerListAfterEverythingElse) {
    ScriptedHelperHost helpers;
    bool handedOver = false, readable = false;
    // Both callbacks append to this one list, so it shows their order and not just that each ran.
    std::vector<std::string> order;
    host.loadCharacterOptions = [&](const std::filesystem::path&) { order.push_back("options"); };
    helpers.handedOver = [&] { return handedOver; };
    helpers.serverListReadable = [&] {
        order.push_back("server list");
        return readable;
    };
    EnterLogin();
    {
        // The inner block ends this capture before the loop below opens its own.
        ErrorLogCapture log;
        stage->nextStage = Tzor_StageCtrl::Game;
        stage->LeaveStage();
        EXPECT_EQ(stage->currentStage, Tzor_StageCtrl::Game);
        EXPECT_EQ(stage->nextStage, Tzor_StageCtrl::Exit);
        EXPECT_EQ(calls["scene"], 1);
        EXPECT_EQ(order, (std::vector<std::string>{"options", "server list"}));
        EXPECT_EQ(log.Count("input/output error"), 1u) << log.Text();
    }

    // Each round enters the game again from the game. The list is readable in both, so the only
    // difference is whether the options are followed by a look at the server list.
    for (const bool handed : {false, true}) {
        handedOver = handed;
        readable = true;
        order.clear();
        ErrorLogCapture again;
        stage->nextStage = Tzor_StageCtrl::Game;
        stage->LeaveStage();
        const std::vector<std::string> expected =
            handed ? std::vector<std::string>{"options"} : std::vector<std::string>{"options", "server list"};
        EXPECT_EQ(order, expected);
        EXPECT_EQ(again.Lines().size(), 0u) << again.Text();
    }
}

// The limit is exclusive. Connecting at tick 500'000, the client still waits at 550'000 and closes
// at 550'001, with no message and with the typed account and password no longer held.
TEST_F(StageFixture, LoginClosesQuietlyOnlyAfterMoreThan50000Ms) {
    EnterLogin();
    stage->ConnectAndLogin("acc", "pw");
    FrameTick += 50'000;
    stage->Tick();
    EXPECT_EQ(calls["close"], 0);
    FrameTick += 1;
    stage->Tick();
    EXPECT_EQ(calls["close"], 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_NE(stage->loginPassword, "pw");
    EXPECT_NE(stage->account, "acc");
}

TEST_F(StageFixture, ALinkThatComesUpInTimeStopsTheTimeOut) {
    EnterLogin();
    stage->ConnectAndLogin("acc", "pw");
    // The fake socket does not come up by itself: the test marks it connected and then raises the
    // event, which sends the login. The 60'000 ms that follow are past the limit, yet nothing
    // closes.
    link.first->connected = true;
    stage->OnLinkConnect();
    EXPECT_EQ(calls["login"], 1);
    FrameTick += 60'000;
    stage->Tick();
    EXPECT_EQ(calls["close"], 0);
}

TEST_F(StageFixture, TheTickHandsEachMessageToTheRoutingTableAndAFailingOneLosesOnlyItself) {
    ErrorLogCapture log;
    // This local view hides the fixture's link and puts messages straight into the receive queue.
    // A single Tick has to empty it, going on after each message that throws.
    Tzor_CommuteTestView link(the<Tzor_Commute>());
    link.Queue(151, "");  // a 151 without its sub-code byte: the routing raises a range error
    link.Queue(3, "a");   // accepted and ignored
    link.Queue(151, "");
    stage->Tick();
    EXPECT_EQ(the<Tzor_Commute>().QueuedMessages(), 0u);
    EXPECT_EQ(stage->droppedMessages, 2u);
    // A message counts as handled even when its routing fails, so both 151s appear here as well as
    // among the dropped.
    EXPECT_EQ(stage->messagesHandled[151], 2u);
    EXPECT_EQ(stage->messagesHandled[3], 1u);
    // One guard on the way: each dropped message is logged once, by type and length.
    EXPECT_EQ(log.Count("incoming message type 151, 0 bytes dropped"), 2u) << log.Text();
    EXPECT_EQ(log.Lines().size(), 2u) << log.Text();
}

TEST_F(StageFixture, FiftySendErrorsAreToleratedTheFiftyFirstEndsTheGame) {
    int code = 1;
    for (int i = 0; i < 50; ++i) stage->OnLinkError(platform::SocketError::Send, code);
    EXPECT_TRUE(messages.empty());
    // The code is passed by reference and the handler clears it; it went in as 1.
    EXPECT_EQ(code, 0);
    stage->OnLinkError(platform::SocketError::Send, code);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(calls["close"], 1);
}

TEST_F(StageFixture, AutomaticReconnectionExitClosesOnceWithoutAMessage) {
    // With both host answers true a disconnect takes the silent exit. The second disconnect finds
    // the exit under way and adds no further close, and the reconnect password is emptied.
    autoReconnect = autoActivity = true;
    stage->SetReconnectPassword("abc");
    int code = 0;
    stage->OnLinkError(platform::SocketError::Disconnect, code);
    stage->OnLinkError(platform::SocketError::Disconnect, code);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(calls["close"], 1);
    EXPECT_TRUE(stage->reconnectPassword.empty());
}

TEST_F(StageFixture, ALinkLossDuringAHandOverShowsNothing) {
    int32_t ticket = 77;
    // The controller asks for the ticket at each disconnect, so changing the variable is enough to
    // switch the second call from silent to reporting.
    stage->handOverTicket = [&] { return ticket; };
    stage->OnLinkDisconnect();
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(the<Tzor_Commute>().HandOverPending());
    ticket = HandOverNoTicket;
    stage->OnLinkDisconnect();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "server connected broken. type: 12");
}

TEST_F(StageFixture, PlayRemindersComeAfter50MinutesThenHourly) {
    std::vector<std::string> lines;
    host.addSystemLine = [&](const std::string& l) { lines.push_back(l); };
    stage->reminderBase = FrameTick;
    // Exactly 50 minutes, 3'000'000 ms, is still silent and one millisecond more brings the first
    // line. Another 3'600'000 ms later the second one appears.
    FrameTick += 3'000'000;
    stage->ShowPlayReminder();
    EXPECT_TRUE(lines.empty());
    FrameTick += 1;
    stage->ShowPlayReminder();
    EXPECT_EQ(lines.size(), 1u);
    FrameTick += 3'600'000;
    stage->ShowPlayReminder();
    EXPECT_EQ(lines.size(), 2u);
}

}  // namespace
