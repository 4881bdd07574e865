#pragma once
// What the number-lottery messages ask of the draw animation, its picks list and the prize exchange
// menu. The handler of type 151 and the prize window call these; the draw's own files define them.
#include <array>
#include <cstdint>
#include <string_view>

#include "features/lotteries/lotto_records.h"

// A draw result to animate: the draw window and its picks list are opened afresh (windows left hidden
// by an earlier draw are replaced), shown and started, and the period and the seven numbers (six drawn
// and the special number) are handed over. The caller asks for the period's purchases itself.
void StartLottoDraw(uint16_t period, const std::array<uint8_t, 7>& numbers, const LottoPrizeInfo&);

// True while the draw window exists and is visible: own purchases then go to the picks list.
bool LottoDrawVisible();

// Own purchases of one kind (1..5) for the picks list: at most count records, read while `records`
// holds a whole record of the kind; no prize counts are read, kind 6 and others are ignored.
void FillPicksList(uint8_t kind, uint16_t count, std::string_view records);

// The exchange menu: made and registered when absent, then filled from the exchange amounts and shown
// modal. Opened by the server's amounts and by the prize window's claim chooser.
void OpenLottoExchangeMenu();
