#pragma once
// Installs the society slice as the core's door to it (world/society_services.h) and names its windows
// to the command panel; the unwiring takes both back.
void WireSociety();
void UnwireSociety();
