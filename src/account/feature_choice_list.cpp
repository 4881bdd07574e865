#include "account/feature_choice_list.h"

#include "account/dask_form.h"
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
    if (auto* list = find<TDask_Form>(); list && ShowFeatureChoiceMode(*list, mode, data)) return;
    if (auto& other = TheFeatureChoiceHooks().otherMode) other(mode, data);
}
