#pragma once
// Type 184's camp fires (20..25), roasting (26..31), sand castles (90..95) and wish trees (162, 163):
// the world-object layer and the roasting window. Each routine gets the sub-code and the body after it.
#include <cstdint>
#include <string>

void HandleCampfireEvent(uint8_t sub, const std::string& rest);
