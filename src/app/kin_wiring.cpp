#include "app/kin_wiring.h"

#include "handlers/apprentice_messages.h"
#include "handlers/hq_messages.h"
#include "hud/zor_commandform_rules.h"

void WireKin() {
    // A failed layout asks again the way the command panel's layout command does.
    TheHeadquartersHooks().startLayout = [] {
        if (auto& start = TheSocialCommandServices().startHeadquartersLayout) start();
    };
}

void UnwireKin() {
    TheHeadquartersHooks() = HeadquartersHooks{};
    TheApprenticeState() = ApprenticeState{};
}
