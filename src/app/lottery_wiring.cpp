// The number lottery's ticket window: NPC service 99 opens it (the service's effect stays until the window
// closes), and its computer-pick tab asks for the ticket count through the shared number dialog.
#include "app/lottery_wiring.h"

#include <functional>
#include <utility>

#include "account/zor_textinput.h"
#include "base/global.h"
#include "events/b_num_lottery.h"
#include "events/b_num_picker.h"
#include "ui/zor_menuhandler.h"
#include "world/window_openers.h"

namespace {

// The window and the picker are only hidden while the game runs; they go with the wiring, the worker
// stopped first, so no global is left pointing into a window manager that is gone.
template <class W> void FreeWindow() {
    if (W* w = find<W>()) {
        if (auto* manager = find<Tzor_MenuHandler>()) manager->RemoveForm(w);
        delete w;  // its destructor clears the global
    }
}

}  // namespace

void WireLottery() {
    TheWindowOpeners().Register(ServiceWindow::LotteryTickets, [](int32_t) {
        TB_SelectNumForm::Open();
        ShowTicketWindow();
    });
    TheNumLotteryHooks().askNumber = [](const std::string& prompt, std::function<void(bool, int32_t)> answer) {
        if (auto* input = find<Tzor_TextInputForm>()) input->AskNumber(prompt, 0, std::move(answer));
    };
}

void UnwireLottery() {
    TheWindowOpeners().Unregister({ServiceWindow::LotteryTickets});
    TheNumLotteryHooks().askNumber = nullptr;
    FreeWindow<TB_SelectNumForm>();
    FreeWindow<TB_SelectNumPop>();
}
