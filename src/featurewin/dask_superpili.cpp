/*
 * Replaces the mode and the whole entry list together, merging nothing, then shows the window.
 */
#include "featurewin/dask_superpili.h"

#include "base/global.h"
#include "ui/form_instance.h"

TDask_SuperPiLi::~TDask_SuperPiLi() { forget<TDask_SuperPiLi>(this); }

void TDask_SuperPiLi::Fill(uint8_t aMode, std::vector<BeltBagEntry> aEntries) {
    mode = aMode;
    entries = std::move(aEntries);
    visible = true;
}
