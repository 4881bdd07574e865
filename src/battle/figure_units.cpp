#include "battle/unit_renderer.h"

// Until the figure units are built a double is not drawn and a building stands where it is placed.
void BattleDrawDouble(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void BattleBuildingOffset(int32_t, int32_t&, int32_t&) {}
