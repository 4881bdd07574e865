#include "app/org_wiring.h"

#include "base/global.h"
#include "handlers/org_messages.h"
#include "shell/zor_gameset.h"

// Stays in app/: the organisation messages (handlers/) ask the game options (shell/), which sit above them.
void WireOrganisations() {
    TheOrgWindowHooks().acceptMergeRequests = [] {
        const auto* options = find<Tzor_GameSet>();
        return options && options->Option(73) != 0;
    };
}
