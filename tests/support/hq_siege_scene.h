#pragma once
// The headquarters map 9606 (the first headquarters) of the practice world: a way back to the open country
// 1000, the guard whose click steps his event so that the server answers with the siege-time dialogue,
// a second guard, the keeper, whose click is answered with the siege times (the leader's guard dialogue,
// the schedule for the others), and the travelling merchant whose click opens the NPC shop on its merchant action (36). Written by the
// data kit and read by the road tests, so both hold the same scene.
#include <cstdint>
#include <string>
#include <vector>

#include "support/event_writer.h"
#include "support/table_writer.h"

namespace fixtures {

constexpr int32_t HqSiegeMap = 9606;
constexpr uint16_t HqGuardNpc = 1010, HqMerchantNpc = 39014;
// The scene's events: 0 the way out, 1 the guard, 2 the merchant, 3 the keeper of the siege times.
constexpr int32_t HqExitEvent = 0, HqGuardEvent = 1, HqMerchantEvent = 2, HqKeeperEvent = 3;
constexpr uint16_t HqGuardSlot = 1, HqMerchantSlot = 2, HqKeeperSlot = 3;
constexpr int32_t HqMerchantAction = 36;
// Where the open country's door puts a character (48-pixel cells), and the door's cell there.
constexpr int32_t HqEntryCellX = 10, HqEntryCellY = 12;

// The packed world map: a paved yard, nothing blocked; it goes into pic\\MapMrg8.mrg.
std::string HqSiegeYard();
constexpr int32_t HqSiegeMapArchive = 8;
std::vector<ObjectSpec> HqSiegeObjects();
std::string HqSiegeTables();
// The NPC records of the guard and the merchant.
std::vector<NpcSpec> HqSiegeNpcs();

}  // namespace fixtures
