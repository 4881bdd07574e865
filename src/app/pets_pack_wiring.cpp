/*
 * Answers the command services' question whether the own pet is away, looking the pet up anew at
 * each call.
 */
#include "app/pets_pack_wiring.h"

#include "base/global.h"
#include "hud/zor_commandform_rules.h"
#include "media/mainrole.h"
#include "pets/windows/fyx_petform.h"
#include "pets/windows/mirv_petskillform.h"
#include "pets/windows/rald_inputeditform.h"
#include "pets/windows/rald_petbankform.h"
#include "pets/windows/rald_petlifeskillform.h"
#include "platform/surface.h"
#include "player/pet_items.h"
#include "player/pets.h"
#include "world/zor_followers.h"
#include "world/zor_manmanager.h"

namespace {

// Null without a manager, an own character or a pet. The character keeps ownership, so the pointer
// is for immediate use.
Tfyx_Pet* OwnCompanion() {
    auto* men = find<Tzor_ManManager>();
    Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    return own ? own->pet.get() : nullptr;
}

}  // namespace

void WirePetsPack() {
    // Out on an errand, out playing or practising: the pet windows wait for it to come back.
    TheSocialCommandServices().petAway = [] {
        const Tfyx_Pet* companion = OwnCompanion();
        if (!companion) return false;
        // Flags 1 to 6 are checked and index 0 is left out; a single set flag is enough to count
        // as away.
        for (size_t k = 1; k <= 6; ++k)
            if (companion->errandFlags[k]) return true;
        return companion->OutPlaying() || companion->resting != 0;
    };
}

void UnwirePetsPack() {
    TheSocialCommandServices().petAway = nullptr;
}
