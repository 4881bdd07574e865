/*
 * Connects NPCs, window openers and the abort action to the feature lists and popups. The NPC hook
 * and the registered opener both end in the same list call, differing only in who supplies the
 * mode.
 */
#include "app/feature_lists_wiring.h"
#include "app/world_map_wiring.h"

#include <functional>

#include "base/global.h"
#include "account/feature_choice_list.h"
#include "featurewin/npc_services.h"
#include "handlers/extended_event.h"
#include "hud/fyx_airlight.h"
#include "hud/fyx_giveflower.h"
#include "pets/windows/fyx_mercenaryform.h"
#include "player/rule_tables.h"
#include "world/window_openers.h"
#include "world/zor_npc.h"

void WireFeatureLists() {
    // Mode 44's deal comes back in as the extended event the server would have sent.
    TheFeatureChoiceHooks().extendedEvent = [](const std::string& body) { HandleExtendedEvent(body); };
    Tzor_NPCManager::Hooks().openFeatureChoice = [](int32_t mode) { ShowFeatureChoiceList(0, mode, {}); };
    TheWindowOpeners().Register(ServiceWindow::FeatureChoiceList, [](int32_t mode) { ShowFeatureChoiceList(0, mode, {}); });
    AbortHooks& abort = AbortActionHooks();
    // One abort runs all four steps, whichever popup is showing.
    abort.hidePopups = [] {
        HideFlowerWindow();
        HideSkyLanternWindow();
        // The form is looked up without being created, and hidden only while visible, so an abort
        // never brings it into being.
        if (auto* w = find<Tfyx_MercenaryForm>(); w && w->visible) w->Hide();
        HideJailAndFaceWindows();
    };
}

void UnwireFeatureLists() {
    TheFeatureChoiceHooks().extendedEvent = nullptr;
    Tzor_NPCManager::Hooks().openFeatureChoice = nullptr;
    TheWindowOpeners().Unregister({ServiceWindow::FeatureChoiceList});
    AbortActionHooks().hidePopups = nullptr;
}
