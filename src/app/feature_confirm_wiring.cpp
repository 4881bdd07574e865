/*
 * Joins the feature confirmations to the camp battle, the pet-away fact, the sea headquarters menu
 * and private chat. The handlers look up their window or fact source when called, so wiring can
 * precede both.
 */
#include "app/feature_confirm_wiring.h"

#include <functional>

#include "account/dask_form.h"
#include "account/feature_confirm.h"
#include "sea/windows/holy_beast.h"
#include "account/list_actions.h"
#include "base/global.h"
#include "featurewin/npc_services.h"
#include "hud/zor_controlform.h"
#include "world/window_openers.h"
#include "world/zor_npc.h"

void WireFeatureConfirm() {
    Tzor_NPCManager::Hooks().startEventBattle = [](int32_t kind, int32_t x, int32_t y, int32_t flag) {
        // The argument order changes here: the hook delivers y before flag, the call passes flag
        // before y. The kind is narrowed to 16 bits.
        AttackCampNpc(static_cast<uint16_t>(kind), x, flag, y);
    };
    // The pet merchant's scroll asks what the pet stable's own checks ask.
    TheFeatureConfirmHooks().petAway = [] {
        // With no fact source installed the pet counts as not away.
        auto& fact = TheServiceHooks().fact;
        return fact && fact(ServiceFact::PetAway) != 0;
    };
    TheWindowOpeners().Register(ServiceWindow::SeaHqMenuChoice, [](int32_t line) {
        // A choice arriving without the list window is dropped.
        if (auto* list = find<TDask_Form>()) ChooseSeaBaseService(*list, line);
    });
    // A player named in a list window becomes the control panel's private-chat target.
    TheWindowOpeners().Register(ServiceWindow::PrivateChat, [](int32_t id) {
        if (auto* panel = find<Tzor_ControlForm>()) panel->SetTalkTarget(id);
    });
}

void UnwireFeatureConfirm() {
    Tzor_NPCManager::Hooks().startEventBattle = nullptr;
    TheFeatureConfirmHooks().petAway = nullptr;
    TheWindowOpeners().Unregister({ServiceWindow::SeaHqMenuChoice, ServiceWindow::PrivateChat});
}
