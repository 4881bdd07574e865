#pragma once
// Rules of the rule tables that the battle start reads.
#include <cstdint>

// The weather of a battle: snow of strength 3 for battle kind 3 on the battlegrounds 5625..5640, none
// (0) elsewhere.
int32_t BattleWeatherKind(uint8_t battleKind, int32_t battleground);
