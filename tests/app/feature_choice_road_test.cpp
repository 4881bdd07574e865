// The real client in the game stage against the practice server: a feature-choice mode the server names
// (type 169 sub-code 151) reaches the list window's fill through the app's wiring, and the chosen line's
// request reaches the server.
#include <gtest/gtest.h>

#include <cstring>

#include "road_fixture.h"

#include "account/dask_form.h"
#include "account/zor_dialogs.h"
#include "app/services_wiring.h"
#include "base/gbk.h"
#include "featurewin/npc_services.h"
#include "handlers/routing.h"
#include "hud/zor_controlform.h"
#include "support/captured_notices.h"

namespace {

struct FeatureChoiceRoad : GameRoad {
    std::vector<std::string> serverLog;
    void SetUp() override {
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
    }
    bool ServerGot(const std::string& request) const {
        for (const std::string& line : serverLog)
            if (line.find("request " + request + ",") != std::string::npos) return true;
        return false;
    }
};

TEST_F(FeatureChoiceRoad, TheMaterialBoxModeOpensItsListAndTakesOut) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && find<Tzor_ControlForm>(); }));
    // The list window is the start-up's, which this road leaves out.
    Made<TDask_Form> list;
    windows->AddForm(&*list);
    RouteMessage(169, std::string{char(151), char(22)});
    ASSERT_TRUE(list->IsOpen());
    ASSERT_EQ(list->LineCount(), 2);
    ASSERT_TRUE(list->onClick);
    list->onClick(2);
    EXPECT_TRUE(RunUntil([&] { return ServerGot("type 49/105"); }));
    windows->RemoveForm(&*list);
}

// The shrine keeper's recall service (202) asks the guardian records message 169/186 brought: with none
// entrusted it refuses, with guardian 2 away it lists that one, and the confirmed line asks the server to
// bring it back.
TEST_F(FeatureChoiceRoad, TheRecallServiceListsTheGuardianTheServerSaysIsEntrusted) {
    // The start-up wires the services' facts as the client's does.
    WireServices();
    struct Unwire {
        ~Unwire() { TheServiceHooks() = ServiceHooks{}; }
    } unwire;
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && find<Tzor_ControlForm>(); }));
    // The shared list window and question, which this road's start-up leaves out.
    Made<TDask_Form> list;
    Made<Tzor_OKCancelForm> ask;
    windows->AddForm(&*list);
    windows->AddForm(&*ask);
    CapturedNotices notes(CapturedNotices::Keep::Utf8);
    auto record = [](uint8_t kind, double entrusted) {
        std::string r(24, '\0');
        r[0] = static_cast<char>(kind);
        uint64_t bits = 0;
        std::memcpy(&bits, &entrusted, sizeof bits);
        for (int i = 0; i < 8; ++i) r[12 + i] = static_cast<char>(bits >> (8 * i));
        return r;
    };
    RouteMessage(169, std::string(1, char(186)) + record(1, 0) + record(4, 0));
    RunNpcService(202);
    EXPECT_FALSE(list->IsOpen());
    EXPECT_EQ(notes.texts, std::vector<std::string>{"没有寄祀的守护神"});

    RouteMessage(169, std::string(1, char(186)) + record(1, 0) + record(4, 3.5));
    RunNpcService(202);
    ASSERT_TRUE(list->IsOpen());
    ASSERT_EQ(list->LineCount(), 1);
    EXPECT_EQ(list->LineString(1), "雷震子"_gbk);
    list->onClick(1);
    ASSERT_TRUE(ask->visible);
    ask->OKClick();
    const auto recalled = [&] {
        for (const std::string& line : serverLog)
            if (line.find("request type 49/148, 4 bytes") != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(RunUntil(recalled)) << ::testing::PrintToString(serverLog);
    windows->RemoveForm(&*ask);
    windows->RemoveForm(&*list);
}

}  // namespace
