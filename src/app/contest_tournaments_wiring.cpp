#include "app/contest_wiring.h"

void WireContestTournaments() {}
void UnwireContestTournaments() {}
