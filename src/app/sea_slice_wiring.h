#pragma once
// Installs the sea slice as the core's door to it (world/sea_services.h).
void WireSeaSlice();
