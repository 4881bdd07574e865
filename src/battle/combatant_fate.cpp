#include "base/errors.h"
#include "battle/kesh_fight.h"

void TKesh_Fight::MarkUnitDefeated(int32_t, bool) {}

void TKesh_Fight::CheckOutcome() {}

void TKesh_Fight::StopIdleCountdown(uint8_t) {}
