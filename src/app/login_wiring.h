#pragma once
// The login and new-character stages' windows wired onto the stage controller and the main window: which
// windows each stage makes and frees, and what the windows reach through TheAccountHooks(). What the login
// handlers reach of the windows is the client's handler host (app/handler_host.h).
#include "shell/zor_stagectrl.h"

class TForm1;

// The stage hooks of the two stages' windows and the account hooks of the windows.
void WireLoginStage(StageHooks& hooks, TForm1& form);
