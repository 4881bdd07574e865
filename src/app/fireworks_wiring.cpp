#include "app/fireworks_wiring.h"

#include "base/frametick.h"
#include "base/global.h"
#include "events/windows/dask_stitchqa.h"
#include "hud/fireworks.h"
#include "world/shows/cash_gift.h"
#include "world/shows/guess_lights.h"
#include "world/shows/particle_system.h"

namespace {

TDask_GuessLightHandler* FwLanterns() { return find<TDask_GuessLightHandler>(); }

}  // namespace

void WireFireworks() {
    TheFireworkServices().burst = [](int32_t count, int32_t area, int32_t x, int32_t y) {
        if (auto* particles = find<TParticleSystem>()) particles->Burst(x, y, area, count, FrameTick);
    };
    // A lantern click waits while the timed quiz shows a riddle.
    TheGuessLightHooks().riddleShowing = [] { return find<TDask_StitchQA>() != nullptr; };
    // A lantern's quiz asks the riddle that lantern holds, and no other lantern answers while it shows.
    StitchQuizHooks& quiz = TheStitchQuizHooks();
    quiz.lanternRecord = [](int32_t lantern) {
        auto* lanterns = FwLanterns();
        const TDask_GuessLight* l = lanterns ? lanterns->At(lantern) : nullptr;
        return l ? l->record : 0;
    };
    quiz.setLanternQuizOpen = [](bool open) {
        if (auto* lanterns = FwLanterns()) lanterns->riddleOpen = open ? 1 : 0;
    };
}

void UnwireFireworks() {
    TheFireworkServices().burst = nullptr;
    TheGuessLightHooks().riddleShowing = nullptr;
    TheStitchQuizHooks().lanternRecord = nullptr;
    TheStitchQuizHooks().setLanternQuizOpen = nullptr;
    destroy<TDask_GuessLightHandler>();
    destroy<TDask_LetCashGift>();
    TheCharFireSlots().Clear();
}
