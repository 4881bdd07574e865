#include "battle/kesh_fight.h"

void TKesh_Fight::ExecuteCommand(bool) {}
void TKesh_Fight::ChooseSubCommand() {}
void TKesh_Fight::ShowMoveRange() {}
void TKesh_Fight::SetLightnessClass() {}
void TKesh_Fight::ReturnReservedHiddenWeapons() {}
void TKesh_Fight::CheckSummonPictureEnd() {}
