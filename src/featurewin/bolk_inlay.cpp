#include "featurewin/bolk_inlay.h"

#include "base/global.h"

TBolk_Inlay::~TBolk_Inlay() { forget<TBolk_Inlay>(this); }

void TBolk_Inlay::ShowStrengthenResult(uint8_t r, uint8_t l) {
    if (!strengthenPage) return;
    resultShown = true;
    result = r;
    level = l;
}
