// The number lottery's messages and prize window: the draw follows the client's animation option, and
// the lottery keeper's results service opens the prize window, and the exchange menu claims what the
// prize window has chosen. The service rows go through the
// services' open and isOpen slots: the prize window answers here, every other window goes on to the
// wiring that was there before.
#include <functional>

#include "app/service_open_chain.h"
#include "base/global.h"
#include "features/lotteries/b_num_exchange.h"
#include "features/lotteries/b_num_prize.h"
#include "featurewin/npc_services.h"
#include "handlers/number_lottery.h"
#include "shell/zor_gameset.h"

void WireNumberLottery();
void UnwireNumberLottery();

namespace {

ServiceOpenLink otherOpen;
ServiceIsOpenLink otherIsOpen;

}  // namespace

void WireNumberLottery() {
    TheNumberLotteryHooks().drawAnimationOn = [] {
        auto* options = find<Tzor_GameSet>();
        return !options || options->LottoDrawAnimation != 0;
    };
    // The exchange menu claims for the period and kind chosen in the prize window.
    ExchangeHooks().claimTarget = [](LottoClaimTarget& target) {
        const auto* prizes = find<TB_Num_Gift_Form>();
        if (!prizes) return false;
        const int32_t period = prizes->ChosenPeriod();
        if (period < 0 || period > 0xFFFF) return false;
        target.period = static_cast<uint16_t>(period);
        target.kind = prizes->ClaimKind;
        return true;
    };
    ServiceHooks& h = TheServiceHooks();
    otherOpen.Wire(h.open, [](ServiceWindow w, int32_t arg) {
        if (w != ServiceWindow::LotteryResults) {
            otherOpen.Next(w, arg);
            return;
        }
        TB_Num_Gift_Form::OpenWindow();
        TB_Num_Gift_Form::ShowWindow();
    });
    otherIsOpen.Wire(h.isOpen, [](ServiceWindow w) {
        if (w == ServiceWindow::LotteryResults) return find<TB_Num_Gift_Form>() != nullptr;
        return otherIsOpen.Next(w);
    });
}

void UnwireNumberLottery() {
    TheNumberLotteryHooks() = NumberLotteryHooks{};
    ExchangeHooks() = LottoExchangeHooks{};
    ServiceHooks& h = TheServiceHooks();
    otherOpen.Unwire(h.open);
    otherIsOpen.Unwire(h.isOpen);
}
