#include "app/invitation_wiring.h"

#include "account/feature_choice_child.h"
#include "base/global.h"
#include "society/windows/dask_invitations.h"
#include "society/windows/dask_viewchild.h"
#include "handlers/child_messages.h"
#include "hud/zor_commandform_system.h"

void WireInvitations() {
    TheSystemCommandServices().openSendInvitation = [] { TDask_SendInvitation::OpenInstance(); };

    ChildMessageHooks& c = TheChildMessageHooks();
    c.viewChildOpen = [] { return find<TDask_ViewChild>() != nullptr; };
    // The shared list window remembers whether the player asked to visit (1) or to take back (2).
    c.showChildren = [](std::string_view text) { TDask_ViewChild::ShowInstance(NurseryAction(), text); };
    c.showVisitors = [](std::string_view text) {
        if (auto* view = find<TDask_ViewChild>()) view->SetVisitTimes(text);
    };
}

void UnwireInvitations() {
    TheSystemCommandServices().openSendInvitation = nullptr;
    ChildMessageHooks& c = TheChildMessageHooks();
    c.viewChildOpen = nullptr;
    c.showChildren = nullptr;
    c.showVisitors = nullptr;
}
