#pragma once
// The prize machines' openers: the slot-machine NPC's click and NPC service 160 open the prize-group
// choice; the service slots chain onto the wiring in place before.
void WireMachines(), UnwireMachines();  // machines_wiring.cpp
