/*
 * Registers the NPC dialogue under its service window key, with one function to open it for a kind
 * and one to tell whether it is open, and removes that entry on unwiring.
 */
#include "app/hq_siege_wiring.h"

#include "base/global.h"
#include "featurewin/dask_npctalk.h"
#include "society/windows/zor_orgrankform.h"
#include "hud/zor_commandform_rules.h"
#include "world/headquarters_names.h"
#include "world/window_openers.h"

void WireHqSiege() {
    TheWindowOpeners().Register(ServiceWindow::HqNpcTalk, [](int32_t kind) { OpenNpcTalk(kind, {}); },
                                [] { return find<TDask_NpcTalk>() != nullptr; });
}

void UnwireHqSiege() {
    TheWindowOpeners().Unregister({ServiceWindow::HqNpcTalk});
}
