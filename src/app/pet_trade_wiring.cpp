/*
 * Answers whether the player accepts pet trades and opens the pet store on request. The command
 * services and the trade messages share one reader that asks the options at each call, so a
 * changed setting counts at once.
 */
#include "app/pet_trade_wiring.h"

#include "base/global.h"
#include "pets/handlers/pet_trade_messages.h"
#include "hud/zor_commandform_rules.h"
#include "pets/windows/fyx_petstoreform.h"
#include "shell/zor_gameset.h"
#include "ui/form_instance.h"
#include "world/window_openers.h"

namespace {

constexpr int AcceptPetTradesOption = 74;

bool AcceptPetTrades() {
    const auto* options = find<Tzor_GameSet>();
    // Without the options object trades count as refused.
    return options && options->Option(AcceptPetTradesOption) != 0;
}

void OpenPetStore() { FormInstance<Tfyx_PetStoreForm>().ShowStore(); }

}  // namespace

void WirePetTrade() {
    TheSocialCommandServices().petTradeOption = AcceptPetTrades;
    ThePetTradeMessageHooks().acceptTrades = AcceptPetTrades;
    TheWindowOpeners().Register(ServiceWindow::PetStore, [](int32_t) { OpenPetStore(); });
}

void UnwirePetTrade() {
    TheWindowOpeners().Unregister({ServiceWindow::PetStore});
    ThePetTradeMessageHooks() = PetTradeMessageHooks{};
    // Other wirings keep slots in this struct too, such as petAway, so only the own slot is
    // cleared.
    TheSocialCommandServices().petTradeOption = nullptr;
}
