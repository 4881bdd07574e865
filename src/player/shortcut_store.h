#pragma once
// The saved shortcut pages as the options keep them: pages 1..50 of eight ten-byte entries, read and
// written in place. Callers pass a page and entry inside that range over storage of the full size.
#include <cstdint>
#include <vector>

#include "player/zor_role.h"

ShortcutSlot ReadSavedShortcut(const std::vector<uint8_t>& store, int32_t page, int32_t entry);
void WriteSavedShortcut(std::vector<uint8_t>& store, int32_t page, int32_t entry, const ShortcutSlot& slot);
// The role's saved pages grown to their full size, or null when the options keep none.
std::vector<uint8_t>* SavedShortcutStore();
