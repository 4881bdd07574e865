#include "app/sea_effects_wiring.h"

#include "base/global.h"
#include "sea/sea_effects.h"
#include "shell/zor_gameset.h"

void WireSeaEffects() {
    // The options' picture-digit switch (option 31), shared with the battle's damage numbers.
    TheSeaEffectHooks().pictureDigits = [] {
        const auto* options = find<Tzor_GameSet>();
        return options && options->Option(31) != 0;
    };
}

void UnwireSeaEffects() { TheSeaEffectHooks().pictureDigits = nullptr; }
