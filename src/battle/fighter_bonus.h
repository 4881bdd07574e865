#pragma once
// The rising "+value" the server puts over one fighter of the battle screen: the fighter, the value's
// text, whether it shows and since when.
#include <cstdint>
#include <string>

struct FighterBonus {
    int32_t fighterId = 0;
    std::string text;
    bool shown = false;
    uint32_t tick = 0;
};
FighterBonus& TheFighterBonus();
