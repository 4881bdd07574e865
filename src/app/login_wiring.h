#pragma once
// The login and new-character stages' windows wired onto the stage controller, the main window and the
// handlers: which windows each stage makes and frees, what the windows reach through TheAccountHooks(),
// and what the login handlers reach of the windows (the client's handler host, app/handler_host.h).
class TForm1;

// The windows of the two stages, made and registered on entering a stage and freed on leaving it (the
// stage host's steps).
void EnterLoginWindows();
void FreeLoginWindows();
void EnterNewRoleWindows();
void FreeNewRoleWindows();
// The account hooks of the windows.
void WireLoginStage(TForm1& form);
