#pragma once
// The entertainment-coin exchange: a click on a prize of the list "娱乐币兑换" asks for an amount within
// what the coins, the free slots and the free load allow, and the answer sends the exchange.
#include <cstdint>

class TDask_Form;

// The exchange list's click handler, set on the list after it is filled.
void InstallCoinExchangeHandler(TDask_Form& list);
void ChooseCoinPrize(TDask_Form& list, int32_t line);
// The largest amount of prize `line` (1-based) the client allows now; 0 with the refusal shown.
int32_t CoinPrizeLimit(int32_t line);
void AnswerCoinPrizeAmount(bool ok, int32_t number, int32_t tag);
