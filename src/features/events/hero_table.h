#pragma once
// The hero rosters of the NPC tournaments: battle mode 11 fields heroes 1..36, battle mode 13 heroes
// 1..23. A fighter names its hero by a 1-based index; the battle reads the hero's type (which commands it
// may use), its reach, its skill and, in mode 13, the inner power and life it starts with.
#include <cstdint>
#include <string>

struct HeroRecord {
    uint16_t figure = 0;  // 0: the fighter keeps its own figure
    uint8_t type = 0;     // 1 attack, 2 defence, 3..5 the three hidden-weapon kinds, 6 healer
    uint8_t reach = 0;    // cells
    uint8_t moveRange = 0;
    int32_t skill = 0;  // the skill every command button offers the hero at level 100
    int32_t innerPower = 0, life = 0;  // mode 13's start values (mode 11 takes its own)
};

class HeroTable {
public:
    static constexpr int32_t Mode11Count = 36, Mode13Count = 23;
    // Modes 11 and 13 field heroes; every other mode has no table.
    static bool HasHeroes(uint8_t mode) { return mode == 11 || mode == 13; }
    // The hero of the mode's table; null for a mode without heroes or an index outside its table.
    static const HeroRecord* Find(uint8_t mode, int32_t index);
    // The same for an index the battle's own data must hold: RangeError outside the table.
    static const HeroRecord& At(uint8_t mode, int32_t index);
    // --- names ---
    // The hero's name (GBK), shown as its title over the fighter; empty outside the mode's table.
    static const std::string& Name(uint8_t mode, int32_t index);
};
