#include "app/pet_trade_wiring.h"

#include <functional>
#include <utility>

#include "account/feature_confirm.h"
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/global.h"
#include "handlers/pet_trade_messages.h"
#include "hud/zor_commandform_rules.h"
#include "media/mainrole.h"
#include "petwin/fyx_petstoreform.h"
#include "petwin/fyx_pettradeform.h"
#include "petwin/tb_devilform.h"
#include "platform/surface.h"
#include "shell/zor_gameset.h"
#include "ui/form_instance.h"
#include "world/window_openers.h"

namespace {

constexpr int AcceptPetTradesOption = 74;

bool AcceptPetTrades() {
    const auto* options = find<Tzor_GameSet>();
    return options && options->Option(AcceptPetTradesOption) != 0;
}

void OpenPetStore() { FormInstance<Tfyx_PetStoreForm>().ShowStore(); }

}  // namespace

void WirePetTrade() {
    TheSocialCommandServices().petTradeOption = AcceptPetTrades;
    ThePetTradeMessageHooks().acceptTrades = AcceptPetTrades;
    ThePetTradeHooks().askNumber = [](const std::string& prompt, std::function<void(bool, int32_t)> answer) {
        if (auto* input = find<Tzor_TextInputForm>()) input->AskNumber(prompt, 0, std::move(answer));
    };
    DevilHooks& devil = TheDevilHooks();
    devil.drawFigure = [](int32_t figure, int32_t frame, int32_t x, int32_t y) {
        if (auto* composer = find<Tmainrole>())
            composer->DrawFigureToSurface(x, y, 0, PicRect{}, platform::BackSurface().View(), frame, 4, 1, figure);
    };
    devil.askText = [](const std::string& prompt, std::function<void(bool, const std::string&)> answer) {
        if (auto* input = find<Tzor_TextInputForm>()) input->AskText(prompt, std::move(answer));
    };
    devil.askOkCancel = [](const std::string& prompt, std::function<void(bool)> answer) {
        if (auto* dialog = find<Tzor_OKCancelForm>())
            dialog->AskWithId(0, prompt, [answer = std::move(answer)](bool ok, int32_t) { answer(ok); });
    };
    TheFeatureConfirmHooks().openPetStore = OpenPetStore;
    TheWindowOpeners().Register(ServiceWindow::PetStore, [](int32_t) { OpenPetStore(); });
}

void UnwirePetTrade() {
    TheWindowOpeners().Unregister({ServiceWindow::PetStore});
    TheFeatureConfirmHooks().openPetStore = nullptr;
    TheDevilHooks() = DevilHooks{};
    ThePetTradeHooks() = PetTradeHooks{};
    ThePetTradeMessageHooks() = PetTradeMessageHooks{};
    TheSocialCommandServices().petTradeOption = nullptr;
}
