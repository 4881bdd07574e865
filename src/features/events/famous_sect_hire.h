#pragma once
// The famous sects a player may hire on the kill-count maps: 20 entries, each a sect name and the
// martial-art number its hired fighters use. On those maps the battle names a hired fighter by its sect
// instead of the skill caption it shows.
#include <array>
#include <cstdint>
#include <string>

struct FamousSectHireEntry {
    std::string name;    // GBK
    int32_t number = 0;  // 0: the entry is not filled
};

class FamousSectHireTable {
public:
    static constexpr int32_t Count = 20;
    // The table the events keep; every entry empty until it is filled.
    static std::array<FamousSectHireEntry, Count>& Entries();
    // The first filled entry whose number is `number`; null when none is.
    static const FamousSectHireEntry* FindByNumber(int32_t number);
};
