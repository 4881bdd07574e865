#include "app/pets_status_wiring.h"

#include <string>

#include "app/chat_wiring.h"
#include "base/global.h"
#include "base/filelog.h"
#include "hud/zor_commandform_rules.h"
#include "media/mainrole.h"
#include "petwin/fyx_petform.h"
#include "platform/surface.h"

void WirePetStatus() {
    PetWindowHooks& h = ThePetWindowHooks();
    h.drawFigure = [](int32_t figure, int32_t frame, int32_t x, int32_t y) {
        if (auto* composer = find<Tmainrole>())
            composer->DrawFigureToSurface(x, y, 0, PicRect{}, platform::BackSurface().View(), frame, 5, 2, figure);
    };
    h.hasForbiddenWord = [](const std::string& text) { return HasForbiddenWordNow(text); };

    // The command panel opens other windows through the same slot: hand those on.
    SocialCommandServices& so = TheSocialCommandServices();
    so.openWindow = [previous = so.openWindow.Function()](std::string_view window, int32_t mode) {
        if (window == "Tfyx_PetForm") {
            Tfyx_PetForm::OpenInstance();
            return;
        }
        if (previous) previous(window, mode);
        else LogInfo("command panel: window " + std::string(window) + " is not built yet");
    };
}

void UnwirePetStatus() {
    ThePetWindowHooks() = PetWindowHooks{};
    TheSocialCommandServices().openWindow = nullptr;
}
