#include "app/feature_choice_wiring.h"

#include "account/feature_choice_items.h"
#include "account/feature_choice_master.h"
#include "base/global.h"
#include "account/feature_choice_list.h"
#include "shell/zor_stagectrl.h"

void WireFeatureChoices() {
    // The modes the feature-choice window does not lay out itself come to the list window's fills.
    TheFeatureChoiceHooks().otherMode = [](int32_t mode, std::string_view data) { ShowOtherFeatureChoice(mode, data); };
    TheFeatureChoiceSources().gatewayAddress = [] {
        const auto* stage = find<Tzor_StageCtrl>();
        return stage ? stage->gatewayAddress : std::string();
    };
    TheMasterChoiceHooks().markDuelWaiting = [] {
        if (auto* stage = find<Tzor_StageCtrl>()) stage->sparWaiting = 1;
    };
}

void UnwireFeatureChoices() {
    TheFeatureChoiceHooks().otherMode = nullptr;
    TheFeatureChoiceSources().gatewayAddress = nullptr;
    TheMasterChoiceHooks().markDuelWaiting = nullptr;
}
