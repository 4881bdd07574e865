// The window openers after the client's own wiring: every window a service opens has exactly one
// opener, and a service row reaches its window through the table.
#include <gtest/gtest.h>

#include <stdexcept>

#include "road_fixture.h"

#include "app/services_wiring.h"
#include "featurewin/fyx_purelistform.h"
#include "featurewin/npc_services.h"
#include "hud/zor_commandform.h"
#include "world/window_openers.h"

namespace {

// The road with the services' wiring that start-up adds before the handler wiring.
struct WindowOpenersRoad : GameRoad {
    void SetUp() override {
        GameRoad::SetUp();
        WireServices();
    }
    void TearDown() override {
        TheServiceHooks() = ServiceHooks{};
        GameRoad::TearDown();
    }
};

TEST_F(WindowOpenersRoad, EveryServiceWindowHasExactlyOneOpener) {
    WindowOpeners& openers = TheWindowOpeners();
    EXPECT_NO_THROW(openers.CheckComplete());
    for (size_t i = 0; i < ServiceWindowCount; ++i) {
        const auto id = static_cast<ServiceWindow>(i);
        EXPECT_TRUE(openers.Registered(id)) << ServiceWindowName(id);
        EXPECT_THROW(openers.RegisterNoWindow(id), std::logic_error) << ServiceWindowName(id);
    }
}

TEST_F(WindowOpenersRoad, TheJailersViewServiceOpensThePrisonerListInItsMode) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && find<Tzor_CommandForm>(); }));
    EXPECT_EQ(RunNpcService(34), ServiceResult::Ended);
    auto* list = find<Tfyx_PureListForm>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->mode, 2);
    RunNpcService(32);
    EXPECT_EQ(find<Tfyx_PureListForm>(), list);
    EXPECT_EQ(list->mode, 0);
}

}  // namespace
