#pragma once
// Installs the crafts slice as the core's door to it (world/crafts_services.h).
void WireCrafts();
