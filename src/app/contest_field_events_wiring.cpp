#include "app/contest_wiring.h"

#include "base/global.h"
#include "battle/kesh_fight.h"
#include "hud/zor_commandform.h"

void WireContestFieldEvents() {
    // The label kind the battle-field messages give the command panel picks command 34's cell row.
    TKesh_Fight::ThePanelHooks().commandFormRow = [] {
        const auto* panel = find<Tzor_CommandForm>();
        return panel ? panel->battleLabelKind : uint8_t{0};
    };
}

void UnwireContestFieldEvents() {
    TKesh_Fight::ThePanelHooks().commandFormRow = nullptr;
}
