#pragma once
// Installs the crafts slice as the core's door to it (world/crafts_services.h). The door is installed at
// start-up by the client itself, which alone knows both the core and the slice, so this stays here.
void WireCrafts();
