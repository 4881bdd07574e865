#include "app/contest_wiring.h"

void WireContest() {
    WireContestTournaments();
    WireContestDuels();
    WireContestFieldEvents();
    WireContestEventCounters();
    WireContestEventSwitches();
    WireContestRewards();
}

void UnwireContest() {
    UnwireContestTournaments();
    UnwireContestDuels();
    UnwireContestFieldEvents();
    UnwireContestEventCounters();
    UnwireContestEventSwitches();
    UnwireContestRewards();
}
