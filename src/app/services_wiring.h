#pragma once
// Wires the NPC services, the battle preparation and the pet mirrors to the subsystems that answer them.

void WireServices();
