#pragma once
// The shipyard's windows: the new ship window, the supply window, the ship-building panel and the ship
// item window, and what the ship messages, the ship control window, the channel pop-up and the editors
// ask of them.
void WireShipyardWindows();
void UnwireShipyardWindows();
