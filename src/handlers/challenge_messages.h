#pragma once
// Type 50 sub-codes 0 to 11: a challenge to a fight from another player (0..2) and the battle-side
// events (3..11), which go to the battle's own handler while a battle runs (10 and 11 always).
#include <string>


// Sub-codes 0..11 of type 50, the whole body.
void HandleChallengeEntry(const std::string& body);
