#pragma once
// The street and portable stall windows in the running client: opening them from the bag and the
// shortcut bar, closing the street stall's windows on map entry and state reset, and what the windows
// ask of the own character and the scene.
void WireStalls();
void UnwireStalls();
// The street stall needs a trade-skill level; true when its stock window opened (else the notice says why).
bool OpenStreetStall();
