#include "app/window_wiring.h"

#include "account/dask_form.h"
#include "account/zor_password.h"
#include "account/zor_talkform.h"
#include "account/zor_textinput.h"
#include "app/main_form.h"
#include "base/global.h"
#include "media/mainrole.h"
#include "net/zor_comm.h"
#include "platform/surface.h"
#include "ui/zor_dlgbutton.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

void WireWindowServices() {
    ChannelButtonServices& c = Tzor_DlgButton::services;
    c.fullChannelSet = [] {
        auto* commute = find<Tzor_Commute>();
        return commute && commute->RestrictedMode();
    };
    // The main window sets two of its three edition flags at creation, so the limit holds in practice.
    c.editionLimit = [] {
        auto* form = find<TForm1>();
        return form && (form->edition[0] || form->edition[1] || form->edition[2]);
    };

    // The NPC's figure standing in the portrait box: frame 0, facing 5, kind 2.
    TheTalkFormHooks().drawFigure = [](int32_t figure, int32_t x, int32_t y, const UiRect& clip) {
        if (auto* composer = find<Tmainrole>())
            composer->DrawFigureToSurface(x, y, 0, PicRect{clip.left, clip.top, clip.right, clip.bottom},
                                          platform::BackSurface().View(), 0, 5, 2, figure);
    };

    TheTextInputSources().nearbyNames = [] {
        std::vector<std::string> names;
        auto* men = find<Tzor_ManManager>();
        auto* players = find<Tzor_PlayerManager>();
        if (!men || !players) return names;
        for (int32_t id : men->ListNearbyIds()) {
            const int32_t index = players->IndexOfId(id);
            if (const Tzor_Player* p = index >= 0 ? players->GetPlayer(index) : nullptr) names.push_back(p->name);
        }
        return names;
    };

    // The server list keeps the chosen address until the move request carries it away.
    Tzor_DeleteRoleForm::takeServerAddress = [] {
        auto* list = find<TDask_Form>();
        if (!list) return std::string();
        std::string address = std::move(list->serverMoveAddress);
        list->serverMoveAddress.clear();
        return address;
    };
}

void UnwireWindowServices() {
    Tzor_DlgButton::services.fullChannelSet = nullptr;
    Tzor_DlgButton::services.editionLimit = nullptr;
    TheTalkFormHooks().drawFigure = nullptr;
    TheTextInputSources().nearbyNames = nullptr;
    Tzor_DeleteRoleForm::takeServerAddress = nullptr;
}
