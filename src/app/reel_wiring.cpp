// The zodiac band follows the shell's draw-animation option, and the reel service clears a role flag
// through the NPC services: what the events slice reads of the shell.
#include "app/reel_wiring.h"

#include "base/global.h"
#include "events/windows/zodiac_draw.h"
#include "featurewin/npc_services.h"
#include "player/zor_role.h"
#include "shell/zor_gameset.h"

void WireReels() {
    // The reel machine's service clears the role's variant-5 flag (player state the NPC services reach).
    TheServiceHooks().clearSlotVariant5 = [] {
        if (auto* role = find<Tzor_Role>()) role->SetSlotPrizeFlag(0);
    };
    // The zodiac band follows the client's draw-animation option, which the shell's options hold.
    TheZodiacHooks().animationOn = [] {
        auto* options = find<Tzor_GameSet>();
        return !options || options->LottoDrawAnimation != 0;
    };
}

void UnwireReels() {
    TheServiceHooks().clearSlotVariant5 = nullptr;
    TheZodiacHooks().animationOn = nullptr;
}
