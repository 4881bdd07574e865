#pragma once
// Type 151, sub-codes 31..50: the number lottery's purchases, period events, results, own purchases,
// claims, prize information and exchange amounts. The handler keeps nothing between messages: it
// writes the ticket window's period state, the carried money and the control panel's exchange amounts
// and fills the prize window, the draw and the exchange menu.
#include <string>

#include "base/hook.h"

struct NumberLotteryHooks {
    // The client option that shows a draw result as an animation (on by default); off, or no answer,
    // broadcasts the result at once.
    Hook<bool()> drawAnimationOn{"NumberLotteryHooks.drawAnimationOn"};
};
NumberLotteryHooks& TheNumberLotteryHooks();

// The whole body, its sub-code first; sub-codes outside 31..42 do nothing.
void HandleNumberLottery(const std::string& body);
// Type 188 sub-code 78: the period whose prizes are items.
void HandleItemPrizePeriod(const std::string& body);
