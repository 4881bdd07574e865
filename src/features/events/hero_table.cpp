#include "features/events/hero_table.h"

#include <array>

#include "base/errors.h"
#include "features/events/npc_hero_roles.h"
#include "text/consttexts.h"

namespace {

// Mode 11: twelve attackers, twelve defenders, three heroes for each hidden-weapon kind (whose skills
// are the ones that throw that kind's bound weapon) and three healers. The figures are those the role
// choice shows; the move ranges widen from the attackers (4) to the throwers (8), the healers move 2.
// The reach is what the tournament's own reach rule gives them: 5 for heroes 30 and 33..36, else 7.
constexpr std::array<HeroRecord, HeroTable::Mode11Count> Mode11 = {{
    {10178, 1, 7, 4, 2107, 0, 0}, {10369, 1, 7, 4, 2613, 0, 0}, {10534, 1, 7, 4, 2930, 0, 0},
    {10177, 1, 7, 4, 3306, 0, 0}, {10071, 1, 7, 4, 3827, 0, 0}, {10101, 1, 7, 4, 3926, 0, 0},
    {10328, 1, 7, 4, 3957, 0, 0}, {10515, 1, 7, 4, 2107, 0, 0}, {10114, 1, 7, 4, 2613, 0, 0},
    {10330, 1, 7, 4, 2930, 0, 0}, {10366, 1, 7, 4, 3306, 0, 0}, {10021, 1, 7, 4, 3827, 0, 0},
    {10390, 2, 7, 6, 1101, 0, 0}, {10533, 2, 7, 6, 1200, 0, 0}, {10102, 2, 7, 6, 1500, 0, 0},
    {10009, 2, 7, 6, 2202, 0, 0}, {10086, 2, 7, 6, 2300, 0, 0}, {10532, 2, 7, 6, 2500, 0, 0},
    {10233, 2, 7, 6, 2600, 0, 0}, {10506, 2, 7, 6, 2702, 0, 0}, {10241, 2, 7, 6, 2801, 0, 0},
    {10066, 2, 7, 6, 3004, 0, 0}, {10398, 2, 7, 6, 3200, 0, 0}, {10066, 2, 7, 6, 3402, 0, 0},
    {10140, 3, 7, 8, 2509, 0, 0}, {10416, 3, 7, 8, 2509, 0, 0}, {10240, 3, 7, 8, 2509, 0, 0},
    {10216, 4, 7, 8, 3309, 0, 0}, {10217, 4, 7, 8, 3309, 0, 0}, {10171, 4, 5, 8, 3309, 0, 0},
    {10359, 5, 7, 8, 3833, 0, 0}, {10155, 5, 7, 8, 3833, 0, 0}, {10411, 5, 5, 8, 3833, 0, 0},
    {10134, 6, 5, 2, 3900, 0, 0}, {10157, 6, 5, 2, 3909, 0, 0}, {10358, 6, 5, 2, 3910, 0, 0},
}};

// Mode 13: the close fighters (1..9, 13..19, 22, 23) reach 2 cells, the throwers (10..12) 6 and the
// healers (20, 21) 4; the move ranges are the tournament's. The fighters keep their own figures.
constexpr std::array<HeroRecord, HeroTable::Mode13Count> Mode13 = {{
    {0, 1, 2, 4, 2107, 300, 3000}, {0, 1, 2, 4, 2613, 300, 3000}, {0, 1, 2, 4, 2930, 300, 3000},
    {0, 1, 2, 4, 3306, 300, 3000}, {0, 1, 2, 4, 3827, 300, 3000}, {0, 2, 2, 4, 1101, 200, 4000},
    {0, 2, 2, 4, 1200, 200, 4000}, {0, 2, 2, 5, 1500, 200, 4000}, {0, 2, 2, 5, 2202, 200, 4000},
    {0, 3, 6, 6, 2509, 400, 2500}, {0, 4, 6, 3, 3309, 400, 2500}, {0, 5, 6, 3, 3833, 400, 2500},
    {0, 1, 2, 4, 3926, 300, 3000}, {0, 1, 2, 4, 3957, 300, 3000}, {0, 1, 2, 4, 2107, 300, 3000},
    {0, 1, 2, 4, 2613, 300, 3000}, {0, 2, 2, 4, 2300, 200, 4000}, {0, 2, 2, 5, 2500, 200, 4000},
    {0, 2, 2, 4, 2600, 200, 4000}, {0, 6, 4, 6, 3900, 500, 2200}, {0, 6, 4, 6, 3909, 500, 2200},
    {0, 1, 2, 6, 2930, 300, 3000}, {0, 2, 2, 6, 2702, 200, 4000},
}};

// --- names ---
// Mode 11 is the hero-role tournament: its heroes carry the hero-role names. Mode 13's heroes are named
// by their types above.
constexpr const char* Mode13Names[HeroTable::Mode13Count] = {
    "青锋", "赤刃", "白虹", "紫电", "玄霜", "铁山", "石岩", "铜关", "金城", "飞羽", "流火", "惊雷",
    "苍狼", "猛虎", "烈豹", "雄鹰", "坚岩", "厚土", "重岳", "灵芝", "百草", "孤星", "寒铁",
};
const ConstTextTable Mode13NameTable(Mode13Names, 1);

}  // namespace

const std::string& HeroTable::Name(uint8_t mode, int32_t index) {
    static const std::string None;
    if (!Find(mode, index)) return None;
    return mode == 11 ? NpcHeroRoleNames[index - 1] : Mode13NameTable[index];
}

const HeroRecord* HeroTable::Find(uint8_t mode, int32_t index) {
    if (mode == 11 && index >= 1 && index <= Mode11Count) return &Mode11[static_cast<size_t>(index - 1)];
    if (mode == 13 && index >= 1 && index <= Mode13Count) return &Mode13[static_cast<size_t>(index - 1)];
    return nullptr;
}

const HeroRecord& HeroTable::At(uint8_t mode, int32_t index) {
    const HeroRecord* hero = Find(mode, index);
    if (!hero) throw RangeError();
    return *hero;
}
