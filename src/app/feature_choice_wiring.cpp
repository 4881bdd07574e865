/*
 * Lets the feature-choice code read the gateway address and mark a waiting duel on the stage
 * controller.
 */
#include "app/feature_choice_wiring.h"

#include "account/feature_choice_items.h"
#include "account/feature_choice_master.h"
#include "base/global.h"
#include "shell/zor_stagectrl.h"

void WireFeatureChoices() {
    TheFeatureChoiceSources().gatewayAddress = [] {
        // Looked up at each call, so a missing stage yields an empty address instead of a stale
        // pointer.
        const auto* stage = find<Tzor_StageCtrl>();
        return stage ? stage->gatewayAddress : std::string();
    };
    TheMasterChoiceHooks().markDuelWaiting = [] {
        if (auto* stage = find<Tzor_StageCtrl>()) stage->sparWaiting = 1;
    };
}

void UnwireFeatureChoices() {
    TheFeatureChoiceSources().gatewayAddress = nullptr;
    TheMasterChoiceHooks().markDuelWaiting = nullptr;
}
