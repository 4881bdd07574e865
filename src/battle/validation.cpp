#include "battle/kesh_fight.h"

bool TKesh_Fight::ValidateCommand() { return false; }
bool TKesh_Fight::PrepareHiddenWeapon(int32_t, int32_t) { return false; }
int32_t TKesh_Fight::FindHiddenWeapon(int32_t, uint16_t&, uint8_t&, uint8_t&, uint16_t&) { return 2; }
bool TKesh_Fight::IsZoneBattle() const { return false; }
bool TKesh_Fight::KnowsUltimateSkill() const { return false; }
bool TKesh_Fight::IsKillCountMap() const { return false; }
