#pragma once
// The client's game stage against the practice server on the manual clock: the stage, the main form and
// the window manager wired as start-up wires them, the server ticked with the client's own time.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "app/handler_wiring.h"
#include "app/routing.h"
#include "app/scene_wiring.h"
#include "app/stage_wiring.h"
#include "base/global.h"
#include "devserver/wire_devserver.h"
#include "handlers/account.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "shell/main_form.h"
#include "shell/zor_stagectrl.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"

struct PracticeRoad : ::testing::Test {
    platform::ManualClock clock;
    DevServer server{DevServerOptions{0, -1, "127.0.0.1", -1}};
    Made<TForm1> form;
    Made<Tzor_MenuHandler> windows;
    std::unique_ptr<Made<Tzor_StageCtrl>> stage;
    std::vector<uint32_t> routed;

    void SetUp() override {
        ASSERT_TRUE(server.Start());
        form->handOverTicket = HandOverNoTicket;
        StageHooks hooks = MakeStageHooks(*form);
        hooks.dispatch = [this](uint32_t type, std::string& body) {
            routed.push_back(type);
            DispatchGuarded(type, body);
        };
        stage = std::make_unique<Made<Tzor_StageCtrl>>(std::move(hooks));
        WireHandlerHooks(*form);
        WireSceneHandlers(**stage);
        (*stage)->handOverTicket = [this] { return form->handOverTicket; };
        (*stage)->gatewayAddress = "127.0.0.1";
        (*stage)->gatewayPort = server.Port();
        (*stage)->LeaveStage();
    }
    void TearDown() override {
        UnwireHandlerHooks();
        TheLoginRecord() = LoginRecord{};
        stage.reset();
        destroy<Tzor_PlayerManager>();
    }
    // Frames of 20 ms on the client and the server alike.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 500) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            platform::WaitNetwork(2);
            server.Tick(clock.Monotonic());
            clock.Advance(20);
            form->DXTimer1Timer();
        }
        return done();
    }
    size_t Routed(uint32_t type) const { return static_cast<size_t>(std::count(routed.begin(), routed.end(), type)); }
};
