#pragma once
// Type 189 carries a sub-code in its first body byte: resource zones and the advanced life skills,
// repair by another player, the servant and the furnace, the stalls, the pass code, exchange codes,
// five-element beads and small changes of the player's role. DispatchType189 sends each sub-code to
// its routine and handles the small ones itself; unlisted sub-codes are dropped.
#include <string>

void DispatchType189(const std::string& body);
