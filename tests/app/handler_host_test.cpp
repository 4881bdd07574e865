// The handlers' host as the client wires it: installed from the wiring to the unwiring, reaching the main
// window, and the steps whose owners are not built yet noted as not wired.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/handler_host.h"
#include "app/handler_wiring.h"
#include "account/topup_expired.h"
#include "app/topup_wiring.h"
#include "app/arts_slots_wiring.h"
#include "handlers/routing.h"
#include "ui/zor_menuhandler.h"
#include "base/global.h"
#include "base/hook.h"
#include "app/main_form.h"
#include "shell/zor_stagectrl.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "support/test_stage_host.h"
#include "support/wire_fake_socket.h"

namespace {

// Noted once for the whole run, whichever test asked first.
bool Noted(const std::string& name) {
    const auto& noted = HookSlot::EmptyCalls();
    return std::count(noted.begin(), noted.end(), name) == 1;
}

}  // namespace

TEST(HandlerHostWiring, TheClientsHostServesFromWiringToUnwiring) {
    Made<TForm1> form;
    WireHandlerHooks(*form);
    HandlerHost& host = TheHandlerHost();
    ASSERT_NE(dynamic_cast<ClientHandlerHost*>(&host), nullptr);
    host.RaiseServerKind(3);
    host.RaiseServerKind(5);  // outside 1..4: nothing
    host.SetHandOverTicket(4711);
    EXPECT_EQ(form->serverKind[2], 1);
    EXPECT_EQ(form->serverKind[0] + form->serverKind[1] + form->serverKind[3], 0);
    EXPECT_EQ(form->handOverTicket, 4711);

    // An expired account in the login stage gets the saved-card window (none without a window manager).
    host.OpenTopUpWindow();
    EXPECT_EQ(find<Tzor_SaveMonthCardForm>(), nullptr);
    {
        Made<Tzor_MenuHandler> windows;
        host.OpenTopUpWindow();
        ASSERT_NE(find<Tzor_SaveMonthCardForm>(), nullptr);
        EXPECT_TRUE(find<Tzor_SaveMonthCardForm>()->visible);
        FreeExpiredCardWindows();
        EXPECT_EQ(find<Tzor_SaveMonthCardForm>(), nullptr);
    }
    // A chat sender's name goes through the stage controller's masking: a clean name as it is, a
    // forbidden character as its code (and, with no controller, the name unchanged).
    EXPECT_EQ(host.MaskName("abc"), "abc");
    {
        Made<Tzor_StageCtrl> stage;
        EXPECT_EQ(host.MaskName("abc"), "abc");
        EXPECT_EQ(host.MaskName("a b"), stage->MaskNameChars("a b"));
        EXPECT_NE(host.MaskName("a b"), "a b");
        EXPECT_EQ(host.MaskName("ab\xB0"), "");  // a lead byte without its trail shows nothing
    }

    UnwireHandlerHooks();
    EXPECT_EQ(HandlerHostSlot().Installed(), nullptr);
    // The null host: no stage, no box, nothing blocked.
    EXPECT_EQ(TheHandlerHost().CurrentStage(), 0);
    bool ran = false;
    TheHandlerHost().ShowMessageThen("x", [&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(Noted("HandlerHost"));
}

// The server's battle-side event 50/11 turns on the main window's fast practice, which the scene update
// reads when it times the practice pointer actions.
TEST(HandlerHostWiring, TheBattleSideEvent11TurnsOnFastPractice) {
    Made<TForm1> form;
    WireHandlerHooks(*form);
    EXPECT_FALSE(ArtsFastPracticeOn());
    EXPECT_TRUE(DispatchGuarded(50, std::string{char(11)}));
    EXPECT_EQ(form->fastPractice, 1);
    EXPECT_TRUE(ArtsFastPracticeOn());
    UnwireHandlerHooks();
}

// The server ends the connection of the own character (message 5): the handler shows its own box, so
// the link loss its disconnect brings shows nothing more in the game stage; before the game it says the
// link broke. The message comes through the routing table on the controller's tick, the loss from the
// socket the handler closes.
TEST(HandlerHostWiring, TheLinkLossAfterTheServerEndedTheConnectionShowsNoSecondBoxInTheGame) {
    for (const bool inGame : {true, false}) {
        SCOPED_TRACE(inGame ? "game" : "login");
        WireFakeLink link;
        make<Tzor_Commute>(link.Factory());
        TestStageHost host;
        std::vector<std::string> boxes;
        int closed = 0;
        host.showMessageThen = [&](const std::string& text, std::function<void()>) { boxes.push_back(text); };
        host.closeMainWindow = [&] { ++closed; };
        Made<TForm1> form;
        WireHandlerHooks(*form);
        {
            Made<Tzor_StageCtrl> stage;
            stage->gatewayAddress = "127.0.0.1";
            stage->gatewayPort = 1;
            stage->LeaveStage();  // splash -> login
            stage->ConnectAndLogin("acc", "pw");
            link.first->CompleteConnect();
            ASSERT_TRUE(the<Tzor_Commute>().Connected());
            if (inGame) {
                stage->LeaveStage();  // login -> new character
                stage->LeaveStage();  // -> game
                ASSERT_EQ(stage->currentStage, Tzor_StageCtrl::Game);
            }
            std::string end;
            bytes::PutI32(end, stage->ownCharacterId);
            end.push_back(char(4));  // the password was wrong
            Tzor_CommuteTestView(the<Tzor_Commute>()).Queue(5, end);
            stage->Tick();
            EXPECT_EQ(stage->endedByServer, 1);
            EXPECT_FALSE(the<Tzor_Commute>().Connected());
            // The handler's own box found no message window and quit at once.
            EXPECT_EQ(closed, 1);
            if (inGame) EXPECT_TRUE(boxes.empty()) << boxes.front();
            else EXPECT_EQ(boxes, std::vector<std::string>{"网路传输中断，游戏即将结束"_gbk});
        }
        UnwireHandlerHooks();
        destroy<Tzor_MsgSender>();
    }
}
