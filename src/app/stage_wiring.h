#pragma once
// The stage controller's and the main window's wiring: the stage host, the window manager's routing of
// presses, and the main window's reach into the client options.
#include "app/main_form.h"

// Makes the main window's stage host (kept by the form) and installs it in StageHostSlot(); wires the
// pointer pictures and the clipboard onto the form's display, the account hooks of the login windows and
// the window manager's routing of presses (WireStageInput). Before the stage controller is made.
void WireStage(TForm1& form);
// The main window reaches the client options through these: made at the first view set-up, saved with
// the per-character files at shutdown.
// Shutdown's per-character save, for a character that reached the game. A save that fails (a full disk,
// a read-only data folder) leaves the old files, and one line of the error log says which file and why.
void SaveCharacterFilesAtExit();
// The window manager's key and mouse routing, and its press that leaves the splash (any key or button).
void WireStageInput();
