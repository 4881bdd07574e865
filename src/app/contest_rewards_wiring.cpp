#include "app/contest_wiring.h"

void WireContestRewards() {}
void UnwireContestRewards() {}
