#pragma once
// Type 189 carries a sub-code in its first body byte: resource zones and the advanced life skills,
// repair by another player, the servant and the furnace, the stalls, the pass code, exchange codes,
// five-element beads and small changes of the player's role. DispatchType189 sends each sub-code to
// its routine and handles the small ones itself; unlisted sub-codes are dropped.
#include <string>

#include "base/hook.h"

struct Type189Hooks {
    // The world-object layer takes its object list (the body after the sub-code), made first when missing.
    Hook<void(const std::string& objects)> worldObjects{"Type189Hooks.worldObjects"};
    // The street and portable stalls take their sub-codes (21..33 and 41..60) with the rest of the body.
    Hook<void(const std::string& body)> stallMessageA{"Type189Hooks.stallMessageA"};
    Hook<void(const std::string& body)> stallMessageB{"Type189Hooks.stallMessageB"};
};
Type189Hooks& TheType189Hooks();

void DispatchType189(const std::string& body);
