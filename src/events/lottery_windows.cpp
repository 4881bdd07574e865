// The number lottery's windows: NPC service 99 opens the ticket window (the service's effect stays until
// the window closes), and the lottery keeper's results service the prize window.
#include "events/lottery_windows.h"

#include "base/global.h"
#include "events/session_window.h"
#include "events/b_num_lottery.h"
#include "events/b_num_picker.h"
#include "events/b_num_prize.h"
#include "ui/zor_menuhandler.h"
#include "world/window_openers.h"

void AttachLotteryWindows() {
    TheWindowOpeners().Register(ServiceWindow::LotteryTickets, [](int32_t) {
        TB_SelectNumForm::Open();
        ShowTicketWindow();
    });
    TheWindowOpeners().Register(
        ServiceWindow::LotteryResults,
        [](int32_t) {
            TB_Num_Gift_Form::OpenWindow();
            TB_Num_Gift_Form::ShowWindow();
        },
        [] { return find<TB_Num_Gift_Form>() != nullptr; });
}

// The window and the picker are only hidden while the game runs; they go with the session, the worker
// stopped first, so no global is left pointing into a window manager that is gone.
void DetachLotteryWindows() {
    TheWindowOpeners().Unregister({ServiceWindow::LotteryTickets, ServiceWindow::LotteryResults});
    FreeSessionWindow<TB_SelectNumForm>();
    FreeSessionWindow<TB_SelectNumPop>();
}
