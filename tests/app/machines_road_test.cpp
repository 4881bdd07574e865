// The prize machines in the real client against the practice server: the treasure-box machine opens on
// the server's board, a click on its start button spins it, and the light stops on the prize the server
// drew; the poke board's confirmed poke comes back marked.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "road_fixture.h"

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/global.h"
#include "app/game_windows.h"
#include "events/b_num_lottery.h"
#include "events/b_num_picker.h"
#include "events/b_num_prize.h"
#include "events/windows/gxo_online_laba.h"
#include "events/windows/lottery32.h"
#include "events/windows/prux_laba.h"
#include "events/windows/rald_laba.h"
#include "events/windows/reel_machine.h"
#include "events/windows/zodiac_draw.h"
#include "events/windows/rald_happypoke.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "ui/zor_menuhandler.h"
#include "world/window_openers.h"
#include "world/zor_manmanager.h"

namespace {

struct MachinesRoad : GameRoad {
    std::vector<std::string> serverLog;
    void SetUp() override {
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        // This road runs without a display: the window manager's pass that a drawn frame makes (and that
        // steps the machines' lights) runs after each frame.
        afterFrame = [] {
            if (auto* windows = find<Tzor_MenuHandler>()) windows->DrawAll();
        };
    }
    void Say(const std::string& line) {
        std::string chat{2, 1, 0};
        the<Tzor_Commute>().QueueMessage(chat + line);
    }
    // A press and release of the left button at a screen point, through the window manager.
    void Click(int32_t x, int32_t y) {
        Tzor_MenuHandler& windows = the<Tzor_MenuHandler>();
        windows.SetPointer(x, y);
        windows.FireEnterLeave();
        windows.DrawAll();
        windows.MouseDown(0, LeftButton, x, y);
        windows.MouseUp(0, LeftButton, x, y);
        for (int i = 0; i < 15; ++i) Frame();  // the button's pressed frame shows for 250 ms
    }
    std::string Said() const {
        std::string all;
        for (const std::string& l : serverLog) all += l + "\n";
        return all;
    }
    bool Logged(const std::string& part) const {
        return std::any_of(serverLog.begin(), serverLog.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    void EnterGame() {
        Stage().ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game && Routed(49) >= 1; }));
    }
};

TEST_F(MachinesRoad, ATreasureBoxSpinStopsOnTheServersPrize) {
    EnterGame();
    Say("/boxlaba");
    ASSERT_TRUE(RunUntil([&] { return find<TGxo_Online_Laba>() != nullptr; })) << Said();
    TGxo_Online_Laba& w = the<TGxo_Online_Laba>();
    EXPECT_EQ(w.ring.state, LightRing::Idle);
    // The start button's click (its picture is the data kit's, not in this test's data folder).
    w.StartClick();
    ASSERT_TRUE(RunUntil([&] { return Logged("treasure box: prize"); })) << "the start request reached the server" << Said();
    ASSERT_TRUE(RunUntil([&] { return w.ring.state == LightRing::Stopped; }, 600));

    const int32_t own = the<Tzor_ManManager>().ownId;
    const PracticeMachines::Entry prize = server.Machines().players[own].lastPrize;
    const Tzor_Role::ReelEntry shown = the<Tzor_Role>().treasureReel[w.ring.lamp - 1u];
    EXPECT_EQ(shown, (Tzor_Role::ReelEntry{prize.kind, prize.item, prize.count}));
    EXPECT_EQ(w.ring.lamp, w.ring.target);
    EXPECT_EQ(w.spinCount, 1);

    // Collecting closes the window and leaves the machine on the server.
    Click(440, 330);
    ASSERT_TRUE(RunUntil([&] { return find<TGxo_Online_Laba>() == nullptr && Logged("left the treasure-box machine"); }));
}

TEST_F(MachinesRoad, AConfirmedPokeComesBackMarked) {
    EnterGame();
    Say("/poke");
    ASSERT_TRUE(RunUntil([&] { return find<TRald_HappyPoke>() != nullptr; }));
    TRald_HappyPoke& board = the<TRald_HappyPoke>();
    // The shared confirmation dialog, which a displayed client makes with its game windows.
    const bool madeDialog = find<Tzor_OKCancelForm>() == nullptr;
    if (madeDialog) the<Tzor_MenuHandler>().AddForm(&make<Tzor_OKCancelForm>());
    const UiRect cell = TRald_HappyPoke::CellBox(3, 4);
    Click(cell.left + 20, cell.top + 15);
    ASSERT_FALSE(board.visible) << "the board hides while the question is asked";
    the<Tzor_OKCancelForm>().OKClick();
    ASSERT_TRUE(RunUntil([&] { return board.ready == 1 && *board.Cell(3, 4) == 1; }));
    EXPECT_TRUE(board.visible);
    EXPECT_TRUE(Logged("poke answered"));
    EXPECT_EQ(server.Machines().pokeCells[2 * 10 + 3], 1);
    if (madeDialog) {
        the<Tzor_MenuHandler>().RemoveForm(&the<Tzor_OKCancelForm>());
        destroy<Tzor_OKCancelForm>();
    }
}

// The machines and lottery windows that the server's messages and the NPC services opened end with the
// game, shown or hidden: none is left in its global for a later game stage to find, unregistered, as
// already open; the next opening makes the window anew in the window manager.
TEST_F(MachinesRoad, TheEventWindowsOpenAtTheGamesEndGoWithIt) {
    EnterGame();
    for (const char* command : {"/laba", "/boxlaba", "/keylaba", "/poke"}) Say(command);
    WindowOpeners& openers = TheWindowOpeners();
    for (ServiceWindow service : {ServiceWindow::LotteryTickets, ServiceWindow::LotteryResults,
                                  ServiceWindow::SlotMachine, ServiceWindow::ZodiacBall,
                                  ServiceWindow::NumberLotteryEntry})
        openers.Open(service, 1);
    struct Window {
        const char* name;
        std::function<Tzor_GrBasic*()> find;
    };
    const std::vector<Window> opened = {
        {"reel guess machine", [] { return find<TRald_Laba>(); }},
        {"treasure-box machine", [] { return find<TGxo_Online_Laba>(); }},
        {"key treasure-box machine", [] { return find<TPrux_Laba>(); }},
        {"poke board", [] { return find<TRald_HappyPoke>(); }},
        {"ticket window", [] { return find<TB_SelectNumForm>(); }},
        {"number picker", [] { return find<TB_SelectNumPop>(); }},
        {"prize window", [] { return find<TB_Num_Gift_Form>(); }},
        {"reel machine", [] { return find<TDask_Laba>(); }},
        {"zodiac choice", [] { return find<TBolk_SelBallForm>(); }},
        {"0-31 lottery", [] { return find<TQuen_LotteryHandle>(); }},
    };
    ASSERT_TRUE(RunUntil([&] {
        return std::all_of(opened.begin(), opened.end(), [](const Window& w) { return w.find() != nullptr; });
    })) << Said();
    std::vector<const Tzor_GrBasic*> made;
    for (const Window& w : opened) {
        EXPECT_TRUE(the<Tzor_MenuHandler>().IsRegistered(w.find())) << w.name;
        made.push_back(w.find());
    }

    FreeGameWindows();
    for (size_t i = 0; i < opened.size(); ++i) {
        EXPECT_EQ(opened[i].find(), nullptr) << opened[i].name;
        EXPECT_FALSE(the<Tzor_MenuHandler>().IsRegistered(made[i])) << opened[i].name;
    }
    openers.Open(ServiceWindow::SlotMachine, 1);
    ASSERT_NE(find<TDask_Laba>(), nullptr);
    EXPECT_TRUE(the<Tzor_MenuHandler>().IsRegistered(find<TDask_Laba>()));
}

}  // namespace
