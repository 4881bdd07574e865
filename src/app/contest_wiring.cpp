/*
 * Runs the contest's separate wirings in one fixed order and undoes them in that same order, not
 * in reverse. The tournament windows are attached before they are wired and detached before they
 * are unwired.
 */
#include "app/contest_wiring.h"
#include "app/tournament_windows_wiring.h"  // the tournament windows
#include "events/tournament_openers.h"

void WireContest() {
    AttachTournamentWindows();
    WireTournamentWindows();  // the tournament windows
    WireContestDuels();
    WireContestFieldEvents();
    WireContestEventSwitches();
    WireContestRewards();
}

void UnwireContest() {
    DetachTournamentWindows();
    UnwireTournamentWindows();  // the tournament windows
    UnwireContestDuels();
    UnwireContestFieldEvents();
    UnwireContestEventSwitches();
    UnwireContestRewards();
}
