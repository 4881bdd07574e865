// The social commands against the practice server: a command of the panel, a sect name answered in the
// list window's prompt and a firework from the pointer each reach the server as a request it takes.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include "account/list_fills.h"
#include "base/global.h"
#include "hud/zor_commandform.h"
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

}  // namespace
