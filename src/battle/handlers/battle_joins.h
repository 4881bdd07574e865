#pragma once
// Players joining a running battle (219) and fighters and units moved to other camps (214).
#include <cstdint>
#include <string>

class TKesh_Fight;

// Both take the body after the type byte (position 1 is its first byte). A record past the body or a slot
// outside its table is a RangeError, and the records before it stay applied.
void BattleFightersJoin(TKesh_Fight& fight, const std::string& body);
void BattleCampAssignments(TKesh_Fight& fight, const std::string& body);
// Statuses 21..27 of a fighter taken from its character on the scene.
void BattleCopySceneStatuses(TKesh_Fight& fight, int32_t slot);
