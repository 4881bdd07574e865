#pragma once
// The client headless against the practice server, frame by frame on the manual tick: its own stage
// controller and stage host, routing table, handlers, builders and the login stage's windows, from the
// splash into the login stage.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "account/zor_dialogs.h"
#include "app/game_windows.h"
#include "app/handler_wiring.h"
#include "app/role_host.h"
#include "app/scene_host.h"
#include "app/scene_wiring.h"
#include "app/stage_wiring.h"
#include "base/global.h"
#include "devserver/wire_devserver.h"
#include "handlers/account.h"
#include "net/zor_comm.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "app/main_form.h"
#include "shell/zor_stagectrl.h"
#include "support/scoped_window_openers.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"

struct GameRoad : ::testing::Test {
    ScopedWindowOpeners openers;
    platform::ManualClock clock;
    DevServer server{DevServerOptions{0, -1, "127.0.0.1", -1}};
    Made<TForm1> form;
    Made<Tzor_MenuHandler> windows;
    std::unique_ptr<Made<Tzor_StageCtrl>> stage;
    // More work each frame after the client's (another player's link, say).
    std::function<void()> afterFrame;

    void SetUp() override {
        ASSERT_TRUE(server.Start());
        form->handOverTicket = HandOverNoTicket;
        // The launcher's line: the account fills the login window, the gateway is the practice server.
        form->launcher.account = LauncherAccount();
        form->launcher.password = "";
        form->launcher.gatewayAddress = "127.0.0.1";
        form->launcher.gatewayPort = server.Port();
        windows->AddForm(&make<Tzor_MessageForm>());
        the<Tzor_MessageForm>().SetVisible(false);
        WireStage(*form);
        stage = std::make_unique<Made<Tzor_StageCtrl>>();
        WireHandlerHooks(*form);
        WireSceneHandlers(**stage);
        (*stage)->handOverTicket = [this] { return form->handOverTicket; };
        (*stage)->gatewayAddress = "127.0.0.1";
        (*stage)->gatewayPort = server.Port();
        (*stage)->LeaveStage();  // splash -> login
    }
    void TearDown() override {
        // The game windows go with the run: the next test starts from an empty message window.
        FreeGameWindows();
        UnwireHandlerHooks();
        UninstallSceneHost();
        TheLoginRecord() = LoginRecord{};
        stage.reset();
        destroy<Tzor_PlayerManager>();
        windows->RemoveForm(find<Tzor_MessageForm>());
        destroy<Tzor_MessageForm>();
        UninstallRoleHost();
    }
    // The account the launcher passes; a test of another road names its own.
    virtual std::string LauncherAccount() const { return "tester"; }

    Tzor_StageCtrl& Stage() { return **stage; }
    // One frame: the server's work, then the main window's frame (network events, the hand-over step,
    // the controller's tick) 20 ms later on the manual clock.
    void Frame() {
        platform::WaitNetwork(2);
        server.Tick(clock.Monotonic());
        clock.Advance(20);
        form->DXTimer1Timer();
        if (afterFrame) afterFrame();
    }
    // Frames until done() holds.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 500) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // How many messages of the type the stage controller's tick handed to the routing table.
    size_t Routed(uint32_t type) const { return type < 256 ? (*stage)->messagesHandled[type] : 0; }
};
