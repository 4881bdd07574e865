#pragma once
// The martial-arts manager and the effect picture cache: made with the display, before the login.
#include <cstdint>

// Makes the manager (its tables and archives from the data root) and the picture cache with the budget
// of the memory tier, and wires the manager to the stage controller's self-created arts.
void MakeMartialArts(int32_t memoryTier);
void DestroyMartialArts();
