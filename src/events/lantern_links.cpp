#include "events/lantern_links.h"

#include "base/frametick.h"
#include "base/global.h"
#include "events/windows/dask_stitchqa.h"
#include "hud/fireworks.h"
#include "world/shows/cash_gift.h"
#include "world/shows/guess_lights.h"
#include "world/shows/particle_system.h"

void WireFireworks() {
    TheFireworkServices().burst = [](int32_t count, int32_t area, int32_t x, int32_t y) {
        if (auto* particles = find<TParticleSystem>()) particles->Burst(x, y, area, count, FrameTick);
    };
    // A lantern click waits while the timed quiz shows a riddle.
    TheGuessLightHooks().riddleShowing = [] { return find<TDask_StitchQA>() != nullptr; };
}

void UnwireFireworks() {
    TheFireworkServices().burst = nullptr;
    TheGuessLightHooks().riddleShowing = nullptr;
    destroy<TDask_GuessLightHandler>();
    destroy<TDask_LetCashGift>();
    TheCharFireSlots().Clear();
}
