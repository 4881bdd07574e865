#pragma once
// Installs the society slice as the core's door to it (world/society_services.h).
void WireSociety();
