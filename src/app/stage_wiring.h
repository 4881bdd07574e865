#pragma once
// The stage controller's and the main window's hooks into windows, the scene, the options and the
// network builders.
#include "shell/main_form.h"
#include "shell/zor_stagectrl.h"


StageHooks MakeStageHooks(TForm1& form);
// The main window reaches the client options through these: made at the first view set-up, saved with
// the per-character files at shutdown.
OptionsHooks MakeOptionsHooks();
// Shutdown's per-character save, for a character that reached the game. A save that fails (a full disk,
// a read-only data folder) leaves the old files, and one line of the error log says which file and why.
void SaveCharacterFilesAtExit();
// The window manager hands presses to the stage (the splash leaves on any key or button).
void WireStageInput(StageHooks& hooks);
