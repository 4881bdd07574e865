#include "app/hq_siege_wiring.h"

#include "base/global.h"
#include "featurewin/dask_npctalk.h"
#include "crafts/windows/stall_forms.h"
#include "society/windows/zor_orgrankform.h"
#include "crafts/handlers/stall_messages.h"
#include "hud/zor_commandform_rules.h"
#include "player/role_stalls.h"
#include "world/headquarters_names.h"
#include "world/window_openers.h"

namespace {

void RefreshPortableStockLine(const StallEntry& entry, int32_t mode, bool onlyVisible) {
    auto* w = find<TK_StallInOutItemForm>();
    if (w && (!onlyVisible || w->visible)) w->RefreshEntry(entry, mode);
}

}  // namespace

void WireHqSiege() {
    TheStallStockHooks().refreshPortableEntry = RefreshPortableStockLine;

    TheWindowOpeners().Register(ServiceWindow::HqNpcTalk, [](int32_t kind) { OpenNpcTalk(kind, {}); },
                                [] { return find<TDask_NpcTalk>() != nullptr; });
}

void UnwireHqSiege() {
    TheWindowOpeners().Unregister({ServiceWindow::HqNpcTalk});
    TheStallStockHooks().refreshPortableEntry = nullptr;
}
