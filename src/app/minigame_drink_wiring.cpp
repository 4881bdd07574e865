/*
 * Lets event games read the control panel's values through a hook, looked up on each call.
 */
#include "app/minigame_drink_wiring.h"

#include <array>

#include "base/global.h"
#include "games/minigames/dask_event.h"
#include "hud/zor_controlform.h"

void WireEventGames() {
    TheDaskEventHooks().eventValues = [] {
        // Stays all zeros without a panel; each value keeps its low 16 bits.
        std::array<uint16_t, 3> values{};
        if (const auto* panel = find<Tzor_ControlForm>())
            for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<uint16_t>(panel->GameValues[i]);
        return values;
    };
}

void UnwireEventGames() { TheDaskEventHooks().eventValues = nullptr; }
