#pragma once
// The shared stage helpers' host (handlers/helper_host.h) onto what this client has of their
// neighbours: the transport, the data folder, the control panel and the display language. Steps whose
// subsystems are not built note themselves as unwired (src/app/unwired.txt).

class TForm1;

// The main window gives the name-shortening edition flags; without one names keep six bytes.
void InstallHelperHost(TForm1* form);
void UninstallHelperHost();
