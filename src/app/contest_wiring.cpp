#include "app/contest_wiring.h"
#include "app/tournament_windows_wiring.h"  // the tournament windows

void WireContest() {
    WireContestTournaments();
    WireTournamentWindows();  // the tournament windows
    WireContestDuels();
    WireContestFieldEvents();
    WireContestEventSwitches();
    WireContestRewards();
}

void UnwireContest() {
    UnwireContestTournaments();
    UnwireTournamentWindows();  // the tournament windows
    UnwireContestDuels();
    UnwireContestFieldEvents();
    UnwireContestEventSwitches();
    UnwireContestRewards();
}
