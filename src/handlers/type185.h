#pragma once
// Type 185 carries the scheduled carriages and boats (sub-codes 0 to 11), the master-and-apprentice
// messages, the safe box and memory points, scene events, and three codes of its own: the own
// character's anti-poison states (45), the sect member lists (46) and the result of expelling a
// trainee (47).
#include <string>

#include "base/hook.h"

struct Type185Hooks {
    // The carriages and boats take the whole body, sub-code first.
    Hook<void(const std::string& body)> cartMessage{"Type185Hooks.cartMessage"};
};
Type185Hooks& TheType185Hooks();

void HandleApprenticeAndCartMessage(const std::string& body);
