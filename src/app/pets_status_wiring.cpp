/*
 * Gives the pet windows their forbidden-word check and registers the pet form's opener under its
 * class name.
 */
#include "app/pets_status_wiring.h"

#include <string>

#include "app/chat_wiring.h"
#include "base/global.h"
#include "base/filelog.h"
#include "hud/zor_commandform_rules.h"
#include "pets/windows/fyx_petform.h"

void WirePetStatus() {
    ThePetWindowHooks().hasForbiddenWord = [](const std::string& text) { return HasForbiddenWordNow(text); };

    TheSocialCommandServices().openWindow.Register("Tfyx_PetForm", [](int32_t) { Tfyx_PetForm::OpenInstance(); });
}

void UnwirePetStatus() {
    // WirePets fills this same struct, so the reset takes away its word check as well.
    ThePetWindowHooks() = PetWindowHooks{};
    TheSocialCommandServices().openWindow.Unregister("Tfyx_PetForm");
}
