#include "app/hq_siege_wiring.h"

#include "base/global.h"
#include "featurewin/dask_npctalk.h"
#include "society/windows/org_fight_days.h"
#include "crafts/windows/stall_forms.h"
#include "society/windows/zor_orgrankform.h"
#include "handlers/rest_event_messages.h"
#include "crafts/handlers/stall_messages.h"
#include "handlers/type189.h"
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
    Type189Hooks& stalls = TheType189Hooks();
    stalls.stallMessageA = [](const std::string& body) { HandleStreetStallMessage(body); };
    stalls.stallMessageB = [](const std::string& body) { HandlePortableStallMessage(body); };
    TheStallStockHooks().refreshPortableEntry = RefreshPortableStockLine;

    RestEventHooks& rest = TheRestEventHooks();
    rest.showOrgFightDays = [](std::string_view data) { OpenOrgFightSchedule(data); };
    rest.setOrgFightDays = [](std::string_view data) { OpenOrgFightBooking(data); };
    rest.showOrgRanks = [](std::string_view data) { OpenOrgRanking(data); };

    TheWindowOpeners().Register(ServiceWindow::HqNpcTalk, [](int32_t kind) { OpenNpcTalk(kind, {}); },
                                [] { return find<TDask_NpcTalk>() != nullptr; });
}

void UnwireHqSiege() {
    TheWindowOpeners().Unregister({ServiceWindow::HqNpcTalk});
    RestEventHooks& rest = TheRestEventHooks();
    rest.showOrgRanks = nullptr;
    rest.setOrgFightDays = nullptr;
    rest.showOrgFightDays = nullptr;
    TheStallStockHooks().refreshPortableEntry = nullptr;
    Type189Hooks& stalls = TheType189Hooks();
    stalls.stallMessageB = nullptr;
    stalls.stallMessageA = nullptr;
}
