#pragma once
// The stall sub-codes of message 189: 21..33 serve the street stall, 41..58 the portable stall (59 and
// 60 change nothing). Each handler takes the whole body, sub-code first. Both keep the own stall stock,
// the bag, the stall windows, the stalls on the map and the shout lines in step with the server; the
// portable stall also its money and rental time. A field cut short, a kind, slot or owner id outside
// its range ends the message where it stands, keeping what was applied before.
#include <cstdint>
#include <string>

// Label colour of stall kinds 1..10; 0 for any other kind.
uint16_t StallKindColour(uint8_t kind);

void HandleStreetStallMessage(const std::string& body);
void HandlePortableStallMessage(const std::string& body);
