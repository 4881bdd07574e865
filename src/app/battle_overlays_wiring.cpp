// The overlay pass of the battle frame: names, hero titles, bars, markers and panels over the participants.
#include "base/global.h"
#include "battle/battle_frame.h"
#include "battle/kesh.h"
#include "battle/overlays.h"
#include "features/events/hero_table.h"

void WireBattleOverlays() {
    TheBattleFrameHooks().overlays = [] {
        if (TKesh* screen = find<TKesh>()) screen->DrawOverlays();
    };
    TheOverlayHooks().heroName = [](uint8_t mode, int32_t index) { return HeroTable::Name(mode, index); };
}

void UnwireBattleOverlays() {
    TheBattleFrameHooks().overlays = nullptr;
    TheOverlayHooks() = OverlayHooks{};
}
