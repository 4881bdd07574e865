#include "app/fireworks_wiring.h"

#include "base/frametick.h"
#include "base/global.h"
#include "events/windows/dask_stitchqa.h"
#include "handlers/rest_event_messages.h"
#include "hud/fireworks.h"
#include "world/shows/cash_gift.h"
#include "world/shows/guess_lights.h"
#include "world/shows/particle_system.h"

namespace {

TDask_GuessLightHandler* FwLanterns() { return find<TDask_GuessLightHandler>(); }

void FwRemoveLanterns() { destroy<TDask_GuessLightHandler>(); }

}  // namespace

void WireFireworks() {
    TheFireworkServices().burst = [](int32_t count, int32_t area, int32_t x, int32_t y) {
        if (auto* particles = find<TParticleSystem>()) particles->Burst(x, y, area, count, FrameTick);
    };
    RestEventHooks& h = TheRestEventHooks();
    h.lanternsExist = [] { return FwLanterns() != nullptr; };
    h.createLanterns = [] {
        if (!FwLanterns()) make<TDask_GuessLightHandler>();
    };
    h.removeLanterns = FwRemoveLanterns;
    h.setLanternQuestions = [](std::string_view records) {
        if (auto* lanterns = FwLanterns()) lanterns->SetRecords(records);
    };
    h.hideLantern = [](uint8_t lantern) {
        if (auto* lanterns = FwLanterns()) lanterns->Deactivate(lantern);
    };
    h.setLanternQuestion = [](uint8_t lantern, uint16_t record) {
        if (auto* lanterns = FwLanterns()) lanterns->SetRecord(lantern, record);
    };
    h.currentLantern = [] {
        const auto* lanterns = FwLanterns();
        return lanterns ? static_cast<int32_t>(lanterns->currentLantern) : 0;
    };
    h.showLanternAnswer = [](uint8_t lantern, int32_t winner, uint16_t prize) {
        if (auto* lanterns = FwLanterns()) lanterns->SetSolved(lantern, winner, prize);
    };
    // A lantern click waits while the timed quiz shows a riddle.
    TheGuessLightHooks().riddleShowing = [] {
        auto& open = TheRestEventHooks().quizOpen;
        return open && open();
    };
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
    RestEventHooks& h = TheRestEventHooks();
    h.lanternsExist = nullptr;
    h.createLanterns = nullptr;
    h.removeLanterns = nullptr;
    h.setLanternQuestions = nullptr;
    h.hideLantern = nullptr;
    h.setLanternQuestion = nullptr;
    h.currentLantern = nullptr;
    h.showLanternAnswer = nullptr;
    TheGuessLightHooks().riddleShowing = nullptr;
    TheStitchQuizHooks().lanternRecord = nullptr;
    TheStitchQuizHooks().setLanternQuizOpen = nullptr;
    destroy<TDask_GuessLightHandler>();
    destroy<TDask_LetCashGift>();
    TheCharFireSlots().Clear();
}
