#include "app/command_wiring.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "app/chat_wiring.h"
#include "app/main_form.h"
#include "base/global.h"
#include "hud/shortcut_use.h"
#include "hud/zor_commandform.h"
#include "hud/zor_commandform_combat.h"
#include "hud/zor_commandform_rules.h"
#include "hud/zor_controlform.h"
#include "media/zor_tpu_chin.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "shell/zor_stagectrl.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/ground_pointer.h"
#include "world/interior.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"

namespace {

void WirePanelTexts() {
    PanelValues& panel = Tzor_ControlForm::panelValues;
    // The main window keeps the input method's first four bytes ("英数" when none).
    panel.inputMethodName = [] {
        const auto* form = find<TForm1>();
        return form ? form->inputMethodName.substr(0, 4) : std::string();
    };
}

}  // namespace

void WireCommandServices() {
    WirePanelTexts();
}

void UnwireCommandServices() {
    // The shortcut holder carries slots that start-up wires for the whole run as well: only this
    // stage's own go.
    Tzor_ControlForm::panelValues.inputMethodName = nullptr;
}
