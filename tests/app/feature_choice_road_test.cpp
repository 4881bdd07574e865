// The real client in the game stage against the practice server: a feature-choice mode the server names
// (type 169 sub-code 151) reaches the list window's fill through the app's wiring, and the chosen line's
// request reaches the server.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include "account/dask_form.h"
#include "handlers/routing.h"
#include "hud/zor_controlform.h"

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

}  // namespace
