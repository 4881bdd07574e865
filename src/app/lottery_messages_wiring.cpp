// The number lottery's draw follows the client's animation option, which the shell's options hold.
#include "base/global.h"
#include "events/handlers/number_lottery.h"
#include "shell/zor_gameset.h"

void WireNumberLottery();
void UnwireNumberLottery();

void WireNumberLottery() {
    TheNumberLotteryHooks().drawAnimationOn = [] {
        auto* options = find<Tzor_GameSet>();
        return !options || options->LottoDrawAnimation != 0;
    };
}

void UnwireNumberLottery() { TheNumberLotteryHooks() = NumberLotteryHooks{}; }
