#include "app/org_wiring.h"

#include <string>

#include "account/feature_confirm.h"
#include "base/global.h"
#include "handlers/org_messages.h"
#include "shell/zor_gameset.h"
#include "world/zor_directory.h"

void WireOrganisations() {
    TheOrgWindowHooks().acceptMergeRequests = [] {
        const auto* options = find<Tzor_GameSet>();
        return options && options->Option(73) != 0;
    };
    // The expelled member's name is the remembered target name the organisation messages show for a
    // player outside the directory, as a rank change sent by name is.
    TheFeatureConfirmHooks().keepExpelledName = [](const std::string& name) {
        if (auto* orgs = find<Tzor_OrgManager>()) orgs->rankChangeName = name;
    };
}
