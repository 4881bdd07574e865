#include "sea/windows/ship_windows_session.h"

#include "base/global.h"
#include "sea/windows/ferry_panel.h"
#include "sea/windows/ship_crew_job.h"
#include "sea/windows/ship_invite.h"
#include "ui/zor_cursor.h"

void AttachShipWindows() {
    // An abandoned pick of a player to invite brings the invitation window back.
    if (auto* cursor = find<Tzor_Cursor>())
        cursor->hooks.showInviteAboard = [] {
            if (auto* invite = find<TDask_InvitManGetOnShip>()) invite->ShowAgain();
        };
}

void DetachShipWindows() {
    if (auto* cursor = find<Tzor_Cursor>()) cursor->hooks.showInviteAboard = nullptr;
    // Windows of a voyage or journey that is over with the game stage.
    CloseFerryPanel();
    if (auto* invite = find<TDask_InvitManGetOnShip>()) invite->Close();
    if (auto* jobs = find<TDask_AllotWork>()) jobs->Close();
}
