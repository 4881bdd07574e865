#include "app/draw_wiring.h"

#include "base/global.h"
#include "hud/zor_controlform.h"
#include "net/msgsender.h"
#include "net/netcommon.h"
#include "shell/zor_gameset.h"
#include "shell/zor_stagectrl_helpers.h"
#include "world/flash_drawers.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

void ApplyViewOptions() {
    // Client option 89: the view keeps the character's screen position instead of centring it.
    const auto* options = find<Tzor_GameSet>();
    if (auto* map = find<Tzor_MapCtrl>()) map->followViewOption = options && options->Option(89) != 0;
}

void WireMapDrawing() {
    MapCtrlHooks& h = Tzor_MapCtrl::Hooks();
    h.ctrlKeyHeld = [] {
        auto* panel = find<Tzor_ControlForm>();
        return panel && panel->ctrlHeld;
    };
    // The character labels: the organisation rank's champion is the leader the labels name.
    ManManagerHooks& m = Tzor_ManManager::Hooks();
    m.rankLeaderId = [] {
        const auto* rank = find<Tzor_RankUnion>();
        return rank && rank->orgId > 0 ? rank->championId : 0;
    };
}
