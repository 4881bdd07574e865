#pragma once
// The login and new-character stages' windows wired onto the stage controller, the main window and the
// handlers: which windows each stage makes and frees, what the windows reach through TheAccountHooks(),
// and what the login handlers reach of the windows.
#include "shell/zor_stagectrl.h"

class TForm1;

// The stage hooks of the two stages' windows and the account hooks of the windows.
void WireLoginStage(StageHooks& hooks, TForm1& form);
// The handler hooks onto the login stage's windows (called by WireHandlerHooks).
void WireLoginHandlerHooks();
