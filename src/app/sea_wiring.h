#pragma once
// The ships' wiring: the ship manager's answers to the scene, the characters, children, events, battle
// and item rows, the map entry's clean-up, and the walk request of the WSG scenes.
void WireSea();
void UnwireSea();
