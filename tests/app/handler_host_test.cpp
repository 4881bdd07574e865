// The handlers' host as the client wires it: installed from the wiring to the unwiring, reaching the main
// window, and the steps whose owners are not built yet noted as not wired.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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
