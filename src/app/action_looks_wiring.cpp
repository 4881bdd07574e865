#include "app/action_looks_wiring.h"

#include "base/global.h"
#include "handlers/training_owl_messages.h"
#include "world/action_looks.h"
#include "world/scene_events/vosk_objects.h"
#include "world/zor_manmanager.h"

void WireActionLooks() {
    // The event objects stay out of reach while the own character plays its teleport action.
    TheEventWorldHooks().actionAnimation = [] {
        const auto* men = find<Tzor_ManManager>();
        const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
        return own && own->teleportFlag != 0;
    };
    TheActionLooksHooks().companionFigure = [](int32_t id) { return TheTrainingOwlState().owlMarked.contains(id); };
}

void UnwireActionLooks() {
    TheEventWorldHooks().actionAnimation = nullptr;
    TheActionLooksHooks().companionFigure = nullptr;
    ClearActionLooks();
}
