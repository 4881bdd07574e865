// The number lottery's messages and prize window: the draw follows the client's animation option, and
// the lottery keeper's results service opens the prize window, and the exchange menu claims what the
// prize window has chosen.
#include <functional>

#include "base/global.h"
#include "events/b_num_exchange.h"
#include "events/b_num_prize.h"
#include "events/handlers/number_lottery.h"
#include "shell/zor_gameset.h"
#include "world/window_openers.h"

void WireNumberLottery();
void UnwireNumberLottery();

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
    TheWindowOpeners().Register(
        ServiceWindow::LotteryResults,
        [](int32_t) {
            TB_Num_Gift_Form::OpenWindow();
            TB_Num_Gift_Form::ShowWindow();
        },
        [] { return find<TB_Num_Gift_Form>() != nullptr; });
}

void UnwireNumberLottery() {
    TheNumberLotteryHooks() = NumberLotteryHooks{};
    ExchangeHooks() = LottoExchangeHooks{};
    TheWindowOpeners().Unregister({ServiceWindow::LotteryResults});
}
