#include "app/leftover_slots_wiring.h"

#include <cstdint>

#include "account/feature_choice_child.h"
#include "app/children_items_wiring.h"
#include "base/global.h"
#include "hud/zor_controlform.h"
#include "petwin/rald_inputeditform.h"
#include "player/zor_role.h"
#include "world/children/child_manager.h"
#include "world/vosk_draw.h"

namespace {

TDask_ChildMan* OwnChild() {
    auto* kids = find<TDask_ChildManager>();
    return kids ? kids->ownChild : nullptr;
}

}  // namespace

void WireLeftoverSlots() {
    // The family messages keep the expected birth only while a pregnancy runs; the pregnancy time alone
    // also holds the date a new one becomes possible, so it cannot tell a pregnancy by itself.
    Tzor_ControlForm::panelValues.pregnant = [] {
        const auto* role = find<Tzor_Role>();
        return role && (role->dueTime != 0 || role->pregnancy != 0);
    };
    ThePetMoneyHooks().commerceLevel = [] {
        const auto* role = find<Tzor_Role>();
        return role ? int32_t{role->commerceLevel} : 0;
    };

    ChildListHooks& child = TheChildListHooks();
    child.hasOwnChild = [] { return OwnChild() != nullptr; };
    child.guardianId = [] {
        const auto* kids = find<TDask_ChildManager>();
        return kids && kids->ownChild ? kids->guardianId : 0;
    };
    child.workState = [] {
        const TDask_ChildMan* own = OwnChild();
        return own ? own->state : uint8_t{0};
    };
    // Only the own child's items count; the purchase limit asks for the stacks whose uses byte is 200.
    child.countItems = [](uint16_t item) {
        const auto* kids = find<TDask_ChildManager>();
        return kids && kids->ownChild ? kids->CountItems(item, 200) : 0;
    };
    child.startWorkHighlight = [] {
        if (auto* draw = find<TVosk_Draw>()) {
            draw->childPickMode = true;
            draw->childPicked = false;
            draw->childActivity = -1;
            draw->pickedWorkKind = -1;
        }
    };
    child.workTargetPicked = [] { ChildWorkPickCallback()(); };
    child.setWorkKind = [](int32_t kind) {
        if (auto* kids = find<TDask_ChildManager>()) kids->workKind = static_cast<uint8_t>(kind);
    };
    child.keepInnerForceRefill = [](int32_t level) {
        if (auto* kids = find<TDask_ChildManager>()) kids->innerForceThreshold = level;
    };
}

void UnwireLeftoverSlots() {
    Tzor_ControlForm::panelValues.pregnant = nullptr;
    ThePetMoneyHooks().commerceLevel = nullptr;
    ChildListHooks& child = TheChildListHooks();
    child.hasOwnChild = nullptr;
    child.guardianId = nullptr;
    child.workState = nullptr;
    child.countItems = nullptr;
    child.startWorkHighlight = nullptr;
    child.workTargetPicked = nullptr;
    child.setWorkKind = nullptr;
    child.keepInnerForceRefill = nullptr;
}
