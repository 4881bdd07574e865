#include "app/sect_windows_wiring.h"

#include <string_view>

#include "account/feature_choice_master.h"
#include "base/global.h"
#include "world/org_state.h"
#include "world/scene_events/vosk_objects.h"
#include "world/zor_directory.h"

void WireSectWindows() {
    // The sect standing that other features ask about. A position in the main sects' table is its
    // first recorded holder whatever the position asked for.
    TheEventWorldHooks().holdsSectPosition = [](int32_t sect, int32_t id, int32_t) {
        const auto* sects = find<Tzor_FactionManager>();
        return sects && sects->IsFirstPlace(sect, id);
    };
    TheMasterChoiceHooks().sectTrainee = [] { return TheOrgState().traineeFlag == 1; };
}

void UnwireSectWindows() {
    TheMasterChoiceHooks().sectTrainee = nullptr;
    TheEventWorldHooks().holdsSectPosition = nullptr;
}
