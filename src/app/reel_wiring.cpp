// The zodiac band follows the shell's draw-animation option: what the events slice reads of the shell.
#include "app/reel_wiring.h"

#include "base/global.h"
#include "events/windows/zodiac_draw.h"
#include "shell/zor_gameset.h"

void WireReels() {
    // The zodiac band follows the client's draw-animation option, which the shell's options hold.
    TheZodiacHooks().animationOn = [] {
        auto* options = find<Tzor_GameSet>();
        return !options || options->LottoDrawAnimation != 0;
    };
}

void UnwireReels() {
    TheZodiacHooks().animationOn = nullptr;
}
