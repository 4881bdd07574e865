#pragma once
// The own character's reach into the options, the windows, the pointer, the battle and the request
// builders (player/role_host.h), installed with the bag's wiring and taken out at shutdown.
void InstallRoleHost();
void UninstallRoleHost();
