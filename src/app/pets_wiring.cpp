#include "app/pets_wiring.h"

#include <string>

#include "app/chat_wiring.h"
#include "base/global.h"
#include "pets/pets_slice.h"
#include "pets/windows/fyx_petform.h"
#include "player/pet_services.h"

void WirePets() {
    PetServicesSlot().Install(&ThePetsSlice());
    RegisterPetsWindows();
    // The forbidden words live in the chat's wiring, above the slice.
    ThePetWindowHooks().hasForbiddenWord = [](const std::string& text) { return HasForbiddenWordNow(text); };
}

void UnwirePets() {
    ThePetWindowHooks() = PetWindowHooks{};
    UnregisterPetsWindows();
    PetServicesSlot().Install(nullptr);
}
