#pragma once
// The effect and daily-login item tables that start-up loads (dat\Effect.dat, dat\DayLoginItem.dat),
// and the item-effect manager. Start-up only needs to know whether each table could be read; their
// records are read by the subsystem that uses them.
#include <filesystem>
#include <string>

class TEffectTBManager {
public:
    // False when the file is missing or cannot be read.
    bool Load(const std::filesystem::path& file);
    std::string bytes;
};

class TDayLoginItemTBManager {
public:
    bool Load(const std::filesystem::path& file);
    std::string bytes;
};

class TEffectManager {};
