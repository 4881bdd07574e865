#include "app/pets_wiring.h"

#include <string>

#include "app/chat_wiring.h"
#include "base/global.h"
#include "hud/zor_commandform_rules.h"
#include "pets/handlers/pet_trade_messages.h"
#include "pets/pets_slice.h"
#include "pets/windows/fyx_petform.h"
#include "player/pet_services.h"
#include "shell/zor_gameset.h"

namespace {

constexpr int AcceptPetTradesOption = 74;

bool AcceptPetTrades() {
    const auto* options = find<Tzor_GameSet>();
    return options && options->Option(AcceptPetTradesOption) != 0;
}

}  // namespace

void WirePets() {
    PetServicesSlot().Install(&ThePetsSlice());
    RegisterPetsWindows();
    // The options live in the shell and the forbidden words in the chat's wiring, both above the slice.
    TheSocialCommandServices().petTradeOption = AcceptPetTrades;
    ThePetTradeMessageHooks().acceptTrades = AcceptPetTrades;
    ThePetWindowHooks().hasForbiddenWord = [](const std::string& text) { return HasForbiddenWordNow(text); };
}

void UnwirePets() {
    ThePetWindowHooks() = PetWindowHooks{};
    ThePetTradeMessageHooks() = PetTradeMessageHooks{};
    TheSocialCommandServices().petTradeOption = nullptr;
    UnregisterPetsWindows();
    PetServicesSlot().Install(nullptr);
}
