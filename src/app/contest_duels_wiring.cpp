#include "app/contest_wiring.h"

void WireContestDuels() {}
void UnwireContestDuels() {}
