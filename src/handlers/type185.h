#pragma once
// Type 185 carries the scheduled carriages and boats (sub-codes 0 to 11), the master-and-apprentice
// messages, the safe box and memory points, scene events, and three codes of its own: the own
// character's anti-poison states (45), the sect member lists (46) and the result of expelling a
// trainee (47).
#include <string>

void HandleApprenticeAndCartMessage(const std::string& body);
