/*
 * Lets the system command panel open the invitation sending window through a hook, which unwiring
 * clears.
 */
#include "app/invitation_wiring.h"

#include "base/global.h"
#include "society/windows/dask_invitations.h"
#include "hud/zor_commandform_system.h"

void WireInvitations() {
    TheSystemCommandServices().openSendInvitation = [] { TDask_SendInvitation::OpenInstance(); };
}

void UnwireInvitations() {
    TheSystemCommandServices().openSendInvitation = nullptr;
}
