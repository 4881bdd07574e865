#pragma once
// The equipment the tournaments hand out as prizes, which no other prize (a wedding gift) may hand on.
#include <array>
#include <cstdint>

// The equipment of the three tournament prize sets (0 is no item); no other prize may hand them on.
inline constexpr std::array<std::array<uint16_t, 30>, 3> TournamentPrizeItems{{
    {12020, 11025, 12021, 14013, 15016, 12044, 11024, 12023, 27003, 18031, 13061, 11197, 11198, 18136, 18137},
    {12170, 11173, 12172, 14090, 15114, 12174, 11175, 12176, 27172, 18111, 13100, 11195, 11196, 18134, 18135},
    {12169, 11172, 12171, 14089, 15113, 12173, 11174, 12175, 27171, 18110, 13099, 11193, 11194, 18132, 18133,
     14830, 15830, 12844, 18836, 12845, 12846, 11835, 27845, 13830, 11836, 11837, 11838, 18837, 18838, 12847},
}};
inline bool IsTournamentPrizeItem(uint16_t item) {
    if (item == 0) return false;
    for (const auto& row : TournamentPrizeItems)
        for (uint16_t i : row)
            if (i == item) return true;
    return false;
}
