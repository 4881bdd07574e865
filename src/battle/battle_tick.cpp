#include "battle/kesh_fight.h"

uint8_t TKesh_Fight::UpdateTick() { return frozen ? 1 : 0; }
