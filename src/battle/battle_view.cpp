#include "battle/kesh_fight.h"

void TKesh_Fight::ScrollView() {}
void TKesh_Fight::CentreViewOnSelf(int32_t, int32_t) {}
void TKesh_Fight::PlayDialogue() {}
