#pragma once
// Installs the housing slice as the core's door to it (world/housing_services.h).
void WireHousing();
void UnwireHousing();
