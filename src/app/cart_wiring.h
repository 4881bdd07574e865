#pragma once
// The carriages and ferries in the running client: the vehicle messages, the map entry's clean-up, the
// riding buttons of the game stage, the alight question and what other subsystems ask of the ride.

void WireCarts();
void UnwireCarts();
