/*
 * Keeps the kind and drops a shower was started with and marks it as launched.
 */
#include "featurewin/dask_letcashgift.h"

#include "base/global.h"
#include "ui/form_instance.h"

TDask_LetCashGift::~TDask_LetCashGift() { forget<TDask_LetCashGift>(this); }

void TDask_LetCashGift::Launch(uint8_t aKind, std::vector<std::array<uint16_t, 3>> aDrops) {
    kind = aKind;
    drops = std::move(aDrops);
    launched = true;
}
