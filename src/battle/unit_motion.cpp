#include "battle/kesh_fight.h"

void TKesh_Fight::StepUnits() {}
void TKesh_Fight::StepTowardWaypoint(uint8_t, int32_t) {}
void TKesh_Fight::UpdateArc(uint8_t, int32_t) {}
void TKesh_Fight::FaceNearestEnemy(int32_t) {}
void TKesh_Fight::ChooseUnitDestination(int32_t, int32_t, int32_t) {}
void TKesh_Fight::StartOwnStep(int32_t, int32_t) {}
