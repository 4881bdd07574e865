#pragma once
// The contest duels' answer reads the stage controller's waiting challenge (shell/), so its slots are
// filled here (contest_duels_wiring.cpp); the rest of the contest's links live in events/contest_links.
void WireContestDuels(), UnwireContestDuels();
