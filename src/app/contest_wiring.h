#pragma once
// What the type-169 contest handlers reach above their layer: one wiring function per family of
// sub-codes, each in its own file, joined here.
void WireContest();
void UnwireContest();
void WireContestDuels(), UnwireContestDuels();  // contest_duels_wiring.cpp
void WireContestFieldEvents(), UnwireContestFieldEvents();  // contest_field_events_wiring.cpp
void WireContestEventSwitches(), UnwireContestEventSwitches();  // contest_event_switches_wiring.cpp
void WireContestRewards(), UnwireContestRewards();  // contest_rewards_wiring.cpp
