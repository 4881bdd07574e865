#pragma once
// The ship control window's wiring: what the ship manager, the pointer, the command panel, the battle
// screen and the private-talk window ask of it, and the dialogs it asks for.
class Tzor_Cursor;

void WireShipControl();
void UnwireShipControl();
// The aimed shot of pointer mode 46 takes its gun, elevation and cannon class from the window.
void WireShipControlCursor(Tzor_Cursor& cursor);
