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

    TheSocialCommandServices().openWindow.Register("Tfyx_PetForm", [](int32_t) { Tfyx_PetForm::OpenInstance(); });
}

void UnwirePetStatus() {
    ThePetWindowHooks() = PetWindowHooks{};
    TheSocialCommandServices().openWindow.Unregister("Tfyx_PetForm");
}
