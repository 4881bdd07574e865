#pragma once
// The shipyard's windows judge a ship's name by the stage helpers' name rule, which lives with the
// message handlers above the sea slice; this glue hands it to them and attaches the windows.
void WireShipyardWindows();
void UnwireShipyardWindows();
