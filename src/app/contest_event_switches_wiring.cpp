#include "app/contest_wiring.h"

void WireContestEventSwitches() {}
void UnwireContestEventSwitches() {}
