#pragma once
// The scene controller's host (world/scene_host.h) onto the stage controller, the request builders,
// the pointer, the map, the event engine and the windows of this client. Installed with the scene
// handlers' wiring, uninstalled at shutdown. Steps whose subsystems are not built note themselves as
// unwired (src/app/unwired.txt).

// Installs the host and subscribes the notice line to the notices service.
void InstallSceneHost();
void UninstallSceneHost();
