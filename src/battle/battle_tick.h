#pragma once
// The battle tick's own steps; the gauge, the action animation and the own fighter's step are the
// fight's members it calls.
#include <cstdint>

// One sub-tick of a bouncing text's height: with the counter c before it advances, the text rises fast,
// falls back, rises again and settles.
int32_t BattleBounceStep(uint8_t c);
