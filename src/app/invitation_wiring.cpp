#include "app/invitation_wiring.h"

#include "account/feature_choice_child.h"
#include "base/global.h"
#include "society/windows/dask_invitations.h"
#include "society/windows/dask_readinvit.h"
#include "society/windows/dask_viewchild.h"
#include "handlers/child_messages.h"
#include "handlers/wedding_messages.h"
#include "hud/zor_commandform_system.h"

void WireInvitations() {
    WeddingHooks& w = TheWeddingHooks();
    w.invitationsOpen = [] { return find<TDask_RcvInvit>() != nullptr; };
    // A delivery report while the list is open fills that list anew: there is only ever one.
    w.showInvitations = [](std::string_view names) { TDask_RcvInvit::ShowInstance(names); };
    w.updateInvitations = [](std::string_view names) {
        if (auto* list = find<TDask_RcvInvit>()) list->AddFailedRecipients(names);
    };
    w.invitationOpen = [] { return find<TDask_ReadInvit>() != nullptr; };
    w.showInvitation = [](std::string_view body) { TDask_ReadInvit::ShowInstance(body); };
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
    WeddingHooks& w = TheWeddingHooks();
    w.invitationsOpen = nullptr;
    w.showInvitations = nullptr;
    w.updateInvitations = nullptr;
    w.invitationOpen = nullptr;
    w.showInvitation = nullptr;
    TheSystemCommandServices().openSendInvitation = nullptr;
    ChildMessageHooks& c = TheChildMessageHooks();
    c.viewChildOpen = nullptr;
    c.showChildren = nullptr;
    c.showVisitors = nullptr;
}
