#include "battle/unit_renderer.h"

// Until the renderer is built a participant is not drawn and keeps its requested action and colours.
void BattleDrawField(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
int32_t BattleFigureAction(int32_t requested, int32_t) { return requested; }
int32_t BattleUnitRecolour(int32_t, int32_t) { return 0; }
