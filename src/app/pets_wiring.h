#pragma once
// Installs the pets slice's door for the core.
void WirePets();
