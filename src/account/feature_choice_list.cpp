#include "account/feature_choice_list.h"

#include "account/dask_form.h"
#include "account/feature_choice_items.h"
#include "base/global.h"

FeatureChoiceHooks& TheFeatureChoiceHooks() {
    static FeatureChoiceHooks hooks;
    return hooks;
}

bool FeatureChoiceShowsNothing(int32_t mode) { return mode <= 0 || mode == 30 || mode == 31 || mode > 46; }

void ShowFeatureChoiceList(int32_t, int32_t mode, std::string_view data) {
    if (FeatureChoiceShowsNothing(mode)) return;
    if (mode == 44) {
        if (auto& event = TheFeatureChoiceHooks().extendedEvent) event(DealCardText());  // the dealt text starts with its sub-code, 115
        return;
    }
    auto* list = find<TDask_Form>();
    if (!list) return;
    // The crystal, storage, guardian-offering and server-move modes are the list window's item fills.
    if (!ShowFeatureChoiceMode(*list, mode, data)) ShowItemFeatureChoice(*list, mode, data);
}
