#include "player/effect_tables.h"

#include "platform/files.h"

bool TEffectTBManager::Load(const std::filesystem::path& file) { return platform::ReadWholeFile(file, bytes); }

bool TDayLoginItemTBManager::Load(const std::filesystem::path& file) { return platform::ReadWholeFile(file, bytes); }
