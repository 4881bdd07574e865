#include "battle/unit_renderer.h"

// Until the giant units are built their effects do not play.
void BattleDrawFireEffect(int32_t, int32_t, int32_t) {}
void BattleDrawSmokeEffect(bool, int32_t, int32_t, int32_t) {}
void BattleDrawWoodEffect(int32_t, int32_t, int32_t) {}
void BattleDrawGiantEffects() {}
