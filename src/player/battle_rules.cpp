/*
 * Tests an inclusive range: kind 3 gives 3 on 5640, 0 on 5641.
 */
#include "player/battle_rules.h"

int32_t BattleWeatherKind(uint8_t battleKind, int32_t battleground) {
    return battleKind == 3 && battleground >= 5625 && battleground <= 5640 ? 3 : 0;
}
