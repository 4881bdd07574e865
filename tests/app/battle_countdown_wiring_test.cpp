// A battle of mode 12 starting through the client's wiring answers a waiting countdown confirmation with
// Cancel; with nothing waiting it answers nothing.
#include <gtest/gtest.h>

#include <optional>

#include "account/zor_dialogs.h"
#include "app/handler_wiring.h"
#include "app/main_form.h"
#include "base/global.h"
#include "battle/kesh.h"
#include "ui/zor_menuhandler.h"

TEST(BattleCountdownWiring, BattleStartCancelsTheWaitingCountdownConfirmation) {
    Made<TForm1> form;
    WireHandlerHooks(*form);
    {
        Made<Tzor_MenuHandler> windows;
        Made<TDask_OKCancelForm> confirm;
        windows->AddForm(&*confirm);
        std::optional<bool> answer;
        int32_t answered = 0;
        const auto ask = [&] {
            confirm->AskWithId(9, "go?", [&](bool ok, int32_t) { answer = ok, ++answered; }, 30);
        };
        ask();
        ASSERT_TRUE(confirm->visible);
        ASSERT_TRUE(TheBattleScreenHooks().cancelConfirmation);
        TheBattleScreenHooks().cancelConfirmation();
        EXPECT_EQ(answer, std::optional<bool>(false));
        TheBattleScreenHooks().cancelConfirmation();  // already answered: nothing more
        EXPECT_EQ(answered, 1);
        windows->RemoveForm(&*confirm);
    }
    TheBattleScreenHooks().cancelConfirmation();  // no dialog at all
    UnwireHandlerHooks();
    EXPECT_FALSE(TheBattleScreenHooks().cancelConfirmation);
}
