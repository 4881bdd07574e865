#pragma once
// The shipyard's windows with the game stage: the supply window's editors find the row clicked last and
// check the row left, and the new ship, supply, building panel and ship item windows close when the
// stage ends.
void AttachShipyardWindows();
void DetachShipyardWindows();
