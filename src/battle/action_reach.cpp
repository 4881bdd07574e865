#include "battle/kesh_fight.h"

void TKesh_Fight::ComputeActionReach(uint8_t, uint8_t) {}
uint8_t TKesh_Fight::ReachForLevel(uint16_t, uint8_t) { return 0; }
