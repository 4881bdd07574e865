#include "app/social_wiring.h"

#include "account/list_fills.h"
#include "base/filelog.h"
#include "base/global.h"
#include "hud/zor_commandform.h"
#include "hud/zor_commandform_rules.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "world/zor_directory.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

void WireSocialCommands() {
    TheOrgManagerHooks().openWindow = [](std::string_view window, int32_t mode) { cmdrules::OpenWindow(window, mode); };
    // The pointer carrying a firework (picture 44) sets it off where it is clicked.
    if (auto* cursor = find<Tzor_Cursor>())
        cursor->hooks.launchFirework = [] {
            const auto* c = find<Tzor_Cursor>();
            if (auto* panel = find<Tzor_CommandForm>(); panel && c) panel->LaunchFirework(c->arg1, c->arg2, c->argByte);
        };
    // The sect name prompts 1..4 of the list window answer into the panel's sect callbacks.
    TheListFillSources().sectNameAnswer = [](int32_t request, bool ok, const std::string& name) {
        auto* panel = find<Tzor_CommandForm>();
        if (!panel) return;
        switch (request) {
            case 1: return panel->WarnSectMember(ok, name);
            case 2: return panel->UnwarnSectMember(ok, name);
            case 3: return panel->AskSectTitle(ok, name);
            case 4: return panel->AskSectSuccessor(ok, name);
            default: return;
        }
    };
}

// Empties only what WireSocialCommands set: the windows the panel opens and the services' other facts
// are wired once at start-up and must outlast the game stage (a hand-over enters it again).
void UnwireSocialCommands() {
    TheOrgManagerHooks().openWindow = nullptr;
    TheListFillSources().sectNameAnswer = nullptr;
    if (auto* cursor = find<Tzor_Cursor>()) cursor->hooks.launchFirework = nullptr;
}
