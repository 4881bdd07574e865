#include "app/contest_wiring.h"

void WireContestEventCounters() {}
void UnwireContestEventCounters() {}
