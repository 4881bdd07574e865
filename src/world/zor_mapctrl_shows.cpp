// The map controller's screen shows: ground fireworks and the wedding show.
#include <array>

#include "base/frametick.h"
#include "base/global.h"
#include "media/zor_graph.h"
#include "platform/surface.h"
#include "world/shows/cash_gift.h"
#include "world/shows/show_random.h"
#include "world/shows/sky_lanterns.h"
#include "world/zor_mapctrl.h"

namespace {

constexpr int16_t ShowSteps = 75;
constexpr std::array<std::array<int32_t, 2>, 5> LaunchPoints = {{{100, 100}, {600, 250}, {300, 150}, {530, 380}, {350, 300}}};

}  // namespace

void Tzor_MapCtrl::StartFireworks(int32_t x, int32_t y, uint8_t colourKind, uint8_t burstKind) {
    fireworkSlots.Start(viewX + x, viewY + y, colourKind, burstKind, TheShowRandom());
}

void Tzor_MapCtrl::UpdateFireworks() {
    if (fireworkShowOn == 0 || fireworkShowCounter < 1) return;
    // A show still launching stays on: the tick runs before the overlays launch, so a short show
    // (counter 65 or 70) started with no burst in the air would otherwise end before its first burst.
    if (!fireworkSlots.Update(FrameTick) && fireworkShowCounter >= ShowSteps) fireworkShowOn = 0;
}

void Tzor_MapCtrl::DrawFireworks(platform::Surface& back) { fireworkSlots.Draw(viewX, viewY, back); }

void Tzor_MapCtrl::LaunchRandomFirework() {
    if (fireworkFirstLaunch) {
        StartFireworks(100, 100, 5, 2);
        fireworkFirstLaunch = 0;
        return;
    }
    const auto r = static_cast<uint8_t>(1 + TheShowRandom().Next(5));
    static constexpr std::array<uint8_t, 5> Colours = {5, 2, 3, 1, 4};
    const size_t i = static_cast<size_t>(fireworkShowCounter % 5 + 5) % 5;
    StartFireworks(LaunchPoints[i][0], LaunchPoints[i][1], Colours[i], i == 0 ? 2 : r);
}

void Tzor_MapCtrl::LaunchThemedFirework(uint8_t theme) {
    static constexpr std::array<std::array<uint8_t, 2>, 3> Themes = {{{2, 3}, {4, 5}, {1, 4}}};
    if (theme < 1 || theme > 3) return;
    const size_t i = static_cast<size_t>(fireworkShowCounter % 5 + 5) % 5;
    const auto& [p, q] = Themes[theme - 1u];
    StartFireworks(LaunchPoints[i][0], LaunchPoints[i][1], i < 3 ? p : q, 2);
}

void Tzor_MapCtrl::ResetWeddingBanner() { wedding.Reset(); }

void Tzor_MapCtrl::DrawWeddingBanner(platform::Surface& back) {
    wedding.Frame(&back, FrameTick, [this] { LaunchWeddingText(); });
    // Left alone the show would stay on and a second wedding would show nothing: it ends after its last
    // phase has left the screen.
    if (wedding.Finished()) weddingShowOn = 0;
}

void Tzor_MapCtrl::LaunchWeddingText() {
    // the text fireworks belong to the windows above; they spell the wish at this view
    if (auto& text = Hooks().weddingText) text(viewX, viewY);
}

bool Tzor_MapCtrl::ShowsStepWhenDrawn() const {
    return fireworkShowOn != 0 || weddingShowOn != 0 || find<TDask_LetCashGift>() != nullptr;
}

void Tzor_MapCtrl::DrawShows(platform::Surface& back) {
    if (fireworkShowOn && fireworkShowCounter < ShowSteps) {
        if (fireworkTheme >= 1 && fireworkTheme <= 3) LaunchThemedFirework(fireworkTheme);
        else LaunchRandomFirework();
        if (FrameTick - lastLaunchStepTick > 300) {
            ++fireworkShowCounter;
            lastLaunchStepTick = FrameTick;
        }
    }
    if (fireworkShowOn) DrawFireworks(back);
    if (auto* lanterns = find<Tfyx_AirLightManager>()) lanterns->DrawTexts(back);
    // The money shower falls over the lit scene, unlit like the labels: its gifts land as ground items and
    // it goes once all have landed.
    const platform::PixelView v = back.View();
    if (!v.Empty()) {
        Tzor_PlainPic target;
        target.Borrow(static_cast<uint16_t*>(v.pixels), v.width, v.height, v.pitch);
        RunCashGiftShower(target, viewX, viewY, FrameTick);
    }
    if (weddingShowOn == 0) {
        wedding.phase1Done = 0;
        wedding.phase2Done = 0;
        ResetWeddingBanner();
    } else {
        DrawWeddingBanner(back);
    }
}

void Tzor_MapCtrl::StartCelebration(int32_t step, bool withWedding) {
    fireworkShowCounter = static_cast<int16_t>(step);
    fireworkTheme = 0;
    fireworkShowOn = 1;
    if (step == 0) fireworkFirstLaunch = 1;
    if (withWedding) weddingShowOn = 1;
}
