#include "events/lantern_links.h"

#include "base/global.h"
#include "events/windows/dask_stitchqa.h"
#include "world/shows/char_fire.h"
#include "world/shows/cash_gift.h"
#include "world/shows/guess_lights.h"

void WireFireworks() {
    // A lantern click waits while the timed quiz shows a riddle.
    TheGuessLightHooks().riddleShowing = [] { return find<TDask_StitchQA>() != nullptr; };
}

void UnwireFireworks() {
    TheGuessLightHooks().riddleShowing = nullptr;
    destroy<TDask_GuessLightHandler>();
    destroy<TDask_LetCashGift>();
    TheCharFireSlots().Clear();
}
