#pragma once
// The leader's walk order to the members of its walking group.
#include <string>

// Type 28: u16 x, u16 y. Obeyed only by a member that does not lead its group; a short body raises
// RangeError.
void HandleWalkOrder(const std::string& body);
