// The social commands against the practice server: a command of the panel, a sect name answered in the
// list window's prompt and a firework from the pointer each reach the server as a request it takes.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include "account/list_fills.h"
#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "base/global.h"
#include "devserver/practice_kin.h"
#include "hud/zor_commandform.h"
#include "net/zor_comm.h"
#include "ui/zor_cursor.h"

namespace {

struct RoadSocial : GameRoad {
    // Made at start-up in the client, before the game windows wire the firework pointer.
    Made<Tzor_Cursor> pointer;
    std::vector<std::string> serverLog;
    void SetUp() override {
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
    }
    // The server's verdict on the first request of that type and sub-code, "" before one arrives.
    std::string Verdict(const std::string& request) const {
        for (const std::string& line : serverLog)
            if (line.find("request " + request + ",") != std::string::npos) return line;
        return {};
    }
    size_t Logged(const std::string& part) const {
        size_t n = 0;
        for (const std::string& line : serverLog) n += line.find(part) != std::string::npos;
        return n;
    }
    static void Say(const std::string& text) { the<Tzor_Commute>().QueueMessage(std::string("\x02\x01\x00", 3) + text); }
};

TEST_F(RoadSocial, PanelCommandsSectAnswersAndFireworksReachTheServer) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && Routed(123) >= 1; }));
    ASSERT_NE(find<Tzor_CommandForm>(), nullptr);

    // Position 2022 is the mail reject list, 163/3.
    the<Tzor_CommandForm>().RunCommand(2022);
    // The sect master's warning prompt (request 1) answers into the panel: an unknown name goes out.
    ASSERT_TRUE(TheListFillSources().sectNameAnswer);
    TheListFillSources().sectNameAnswer(1, true, "nobody");
    // The pointer carrying the character firework sets it off.
    the<Tzor_CommandForm>().fireworkText = "hi";
    Tzor_Cursor& cursor = *pointer;
    cursor.SetActionArgs(37012, 0, 200);
    ASSERT_TRUE(cursor.hooks.launchFirework);
    cursor.hooks.launchFirework();

    ASSERT_TRUE(RunUntil([&] { return !Verdict("type 142/2").empty(); }));
    for (const char* request : {"type 163/3", "type 161/26", "type 142/2"}) {
        const std::string verdict = Verdict(request);
        EXPECT_NE(verdict, "") << request;
        EXPECT_EQ(verdict.find("refused"), std::string::npos) << verdict;
        EXPECT_EQ(verdict.find("dropped"), std::string::npos) << verdict;
    }
}

// The practice spouse's hearts: accepted, the two circle and the own pointer is held, so a click only
// cancels the question the spouse asks again; the end of the hearts lets the pointer go, and it returns
// to normal once the flight has landed.
TEST_F(RoadSocial, ThePracticeSpousesHeartsHoldThePointerUntilTheyEnd) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && Routed(123) >= 1; }));
    auto& ask = make<TDask_OKCancelForm>();
    ask.SetVisible(false);
    windows->AddForm(&ask);
    afterFrame = [&] { windows->DrawAll(); };  // a pressed button ends its frame when it is drawn
    auto press = [&](Tzor_GrBasic* button) {
        if (button) button->MouseDown(LeftButton, 0, 0);
        else windows->MouseDown(0, 0, 700, 500);  // empty ground, away from the question
        return RunUntil([&] { return !ask.visible; });
    };

    Say("/hearts");
    ASSERT_TRUE(RunUntil([&] { return ask.visible && ask.requestId == PracticeSpouseId; }));
    EXPECT_EQ(GbkToUtf8(ask.prompt).rfind("是否答应", 0), 0u);
    ASSERT_TRUE(press(ask.okButton));
    ASSERT_TRUE(RunUntil([&] { return Logged("paired") == 1; }));
    ASSERT_TRUE(RunUntil([&] { return pointer->mode == 54; }));  // circling with the heart pointer
    EXPECT_TRUE(pointer->actionMode);

    Say("/hearts");
    ASSERT_TRUE(RunUntil([&] { return ask.visible; }));
    ASSERT_TRUE(press(nullptr));
    windows->MouseUp(0, 0, 700, 500);
    ASSERT_TRUE(RunUntil([&] { return Logged("declined") == 1; }));
    EXPECT_EQ(pointer->mode, 54);

    Say("/hearts end");
    ASSERT_TRUE(RunUntil([&] { return Logged("ended") == 1; }));
    EXPECT_TRUE(RunUntil([&] { return pointer->mode == 0; }, 1500));
    windows->RemoveForm(&ask);
    destroy<TDask_OKCancelForm>();
}

}  // namespace
