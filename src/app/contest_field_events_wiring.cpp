#include "app/contest_wiring.h"

void WireContestFieldEvents() {}
void UnwireContestFieldEvents() {}
