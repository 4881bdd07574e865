#include "app/command_panel_answers_wiring.h"

#include <string>

#include "account/feature_confirm.h"
#include "account/list_actions.h"
#include "artwin/dask_drillwugon.h"
#include "artwin/dask_useforce.h"
#include "artwin/rald_threeturnrolewugon.h"
#include "artwin/zor_inpowerform.h"
#include "base/filelog.h"
#include "base/global.h"
#include "hud/zor_commandform.h"
#include "hud/zor_commandform_combat.h"
#include "hud/zor_commandform_system.h"
#include "hud/zor_optionsform.h"
#include "itemwin/zor_itemform.h"
#include "ui/zor_menuhandler.h"

void WireCommandPanelAnswers() {
    // The feature list's renaming lines answer as the command panel's own prompts do.
    FeatureConfirmHooks& confirm = TheFeatureConfirmHooks();
    confirm.setNewNickname = [](bool ok, const std::string& text) { cmdrules::SetNickname(ok, text); };
    confirm.sendNewName = [](bool ok, const std::string& text) {
        if (auto* panel = find<Tzor_CommandForm>()) panel->ConfirmRename(ok, text);
    };

    ListActionHooks& lists = TheListActionHooks();
    lists.rememberShortcutItem = [](uint16_t item, uint16_t value, uint8_t uses) {
        if (auto* bag = find<Tzor_ItemForm>()) {
            bag->rememberedItem = item;
            bag->rememberedValue = static_cast<int16_t>(value);
            bag->rememberedUses = uses;
        }
    };
    // The warning closed over the options window, which takes the modal state back.
    lists.specialOptionsModal = [] {
        auto* options = find<Tzor_SpecialForm>();
        auto* manager = find<Tzor_MenuHandler>();
        if (options && manager) manager->SetModal(true, options);
    };

    // The martial windows the combat commands open; the castration windows register by name elsewhere, so
    // any other name is a command the panel should not send: logged as the fault it is.
    combatcommands::Services().openWindow = [](const std::string& window) {
        if (window == "practice") return void(TDask_DrillWugon::OpenInstance());
        if (window == "inner-force share") return void(Tzor_InpowerForm::OpenInstance());
        if (window == "use inner force") {
            if (!find<TDask_UseForce>()) TDask_UseForce::OpenInstance();
            return;
        }
        if (window == "third-rebirth practice") return void(TRald_ThreeTurnRoleWugon::OpenInstance());
        LogError("command panel: no window is named " + window);
    };
}

void UnwireCommandPanelAnswers() {
    FeatureConfirmHooks& confirm = TheFeatureConfirmHooks();
    confirm.setNewNickname = nullptr;
    confirm.sendNewName = nullptr;
    TheListActionHooks().rememberShortcutItem = nullptr;
    TheListActionHooks().specialOptionsModal = nullptr;
    combatcommands::Services().openWindow = nullptr;
}
