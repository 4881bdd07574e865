/*
 * Fills slots of lower layers with lambdas, so those layers can ask for the clay figure or open
 * the stunt-point window without knowing the forms behind them. Each lambda looks its form up at
 * the moment of the call, and UnwireCharPanel takes back both registrations. The two open
 * functions work on the live forms directly and do not depend on the wiring.
 */
#include "app/char_panel_wiring.h"

#include <functional>

#include "artwin/rald_exchangepoint.h"
#include "artwin/rald_okcancelform.h"
#include "artwin/zor_infoform.h"
#include "artwin/zor_infoform2.h"
#include "account/feature_confirm.h"
#include "base/global.h"
#include "battle/kesh_fight.h"
#include "hud/shortcut_use.h"
#include "hud/zor_commandform_combat.h"
#include "hud/zor_controlform.h"
#include "player/zor_role.h"
#include "ui/zor_menuhandler.h"
#include "world/window_openers.h"

bool OpenCharPanelFeature(std::string_view what) {
    if (what != "Trald_OkCancelForm") return false;
    // A window that already stands counts as handled: its saved switches stay as they are and it
    // is not opened again.
    if (find<Trald_OkCancelForm>()) return true;
    Trald_OkCancelForm& w = Trald_OkCancelForm::Instance();
    // The switches are saved before Open; without a control panel the window still opens, with
    // nothing saved.
    if (const auto* panel = find<Tzor_ControlForm>()) w.SaveSwitches(panel->reinforceSwitch, panel->activeSwitch);
    w.Open(Trald_OkCancelForm::SwitchMode, 1, 0);
    return true;
}

void OpenCharacterPanel(bool merchant) {
    auto* windows = find<Tzor_MenuHandler>();
    if (!windows) return;
    // Runs before the branch, so the merchant's button resets this state as well.
    if (auto* info = find<Tzor_InfoForm>()) info->stateValue = 0;
    if (merchant) {
        if (auto* panel = find<Tzor_InfoForm2>()) {
            windows->SetFocus(panel);
            panel->Refresh();
        }
    } else if (auto* panel = find<Tzor_InfoForm>()) {
        windows->SetFocus(panel);
        panel->Refresh();
    }
}

void WireCharPanel() {
    ShortcutUse().ultimateFigure = [] {
        const auto* fight = find<TKesh_Fight>();
        return fight ? static_cast<uint16_t>(fight->clayFigure) : uint16_t{0};
    };

    TheWindowOpeners().Register(ServiceWindow::StuntPoints, [](int32_t) { Trald_ExchangePoint::OpenFromService(); },
                                [] { return find<Trald_ExchangePoint>() != nullptr; });
}

void UnwireCharPanel() {
    TheWindowOpeners().Unregister({ServiceWindow::StuntPoints});
    ShortcutUse().ultimateFigure = nullptr;
}
