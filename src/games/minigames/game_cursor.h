#pragma once
// The screen pointer as the skill games that change it use it.
#include <cstdint>
#include <string>

// Loads a cursor file of the data root into a pointer slot; false when it could not (or no pointer).
bool LoadGameCursor(int32_t slot, const std::string& file);
// Shows a pointer slot.
void ShowGameCursor(int32_t slot);
// Back to the pointer of the current pointer mode.
void RestoreDefaultCursor();
