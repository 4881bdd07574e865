// The overlay pass of the battle frame: names, hero titles, bars, markers and panels over the participants.
#include "base/global.h"
#include "battle/battle_frame.h"
#include "battle/kesh.h"
#include "battle/overlays.h"

void WireBattleOverlays() {
    TheBattleFrameHooks().overlays = [] {
        if (TKesh* screen = find<TKesh>()) screen->DrawOverlays();
    };
}

void UnwireBattleOverlays() {
    TheBattleFrameHooks().overlays = nullptr;
    TheOverlayHooks() = OverlayHooks{};
}
