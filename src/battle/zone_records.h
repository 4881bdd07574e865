#pragma once
// The zone records of the zone battles: every placed piece of the headquarters layout (walls, gates,
// towers, buildings, trigger pieces) as a record of the battle state (TKesh_Fight::siegeBuildings). Set up
// from the layout when the battlefield is, they block and free their cells in the deployment map, keep
// the flags the drawing and targeting read, let towers shoot and trigger pieces fire, carry the life of
// their building unit in 35ths and answer the AI's and the reach marking's queries. Outside the zone
// battles every operation here does nothing unless its comment says otherwise.
#include <cstdint>
#include <vector>

class TKesh;
class TKesh_Fight;
class TVosk_KBuildingNPC;
class Tzor_NpcData;
struct SiegeBuilding;
struct BattleZoneState;
struct BattleZoneLink;
struct BattleZoneCover;
struct HitListZone;
enum class BattleBarredArea : uint8_t;

inline constexpr int32_t ZoneCellListLimit = 163;  // records the headquarters drawer lists per cell

// Kinds with rules of their own.
bool BattleIsTowerKind(int32_t kind);    // 45006, 45007, 45023..45027
bool BattleIsTriggerKind(int32_t kind);  // 46001..46999
// The drawn height of a piece in cells, by its kind.
uint8_t BattleZoneHeightOfKind(int32_t kind);
uint8_t BattleZoneHeight(const TKesh_Fight& fight, int32_t record);

// What set-up reads beside the battle state: the organisation building slots 3 and 4 of the stage
// controller.
struct ZoneSetUpContext {
    const TVosk_KBuildingNPC* layout = nullptr;
    const Tzor_NpcData* npcs = nullptr;
    bool buildingSlot3 = false, buildingSlot4 = false;
};
void BattleSetUpZoneRecords(TKesh_Fight& fight, const ZoneSetUpContext& context);

// A building unit's life changed to `life`: its record's life in 35ths, and the fall of the building.
// `layout` may be null (the layout's state is then left alone).
void BattleDamageZoneRecord(TKesh_Fight& fight, TVosk_KBuildingNPC* layout, int32_t unit, int32_t life);

// (row, column) is record z's anchor cell and is open in the deployment map (cost 98 or less).
bool BattleZoneAreaTest(TKesh_Fight& fight, int32_t record, int32_t row, int32_t column);

// The records whose footprint covers (row, column), in table order, at most ZoneCellListLimit.
std::vector<int32_t> BattleZoneRecordsOnCell(const TKesh_Fight& fight, int32_t row, int32_t column);

// A fighter or unit of `camp` arrived on (row, column): the standing trigger pieces of other camps on
// it fire (241). The flash value of the headquarters drawer is reset through the frame hooks.
void BattleTriggerZones(TKesh_Fight& fight, int32_t row, int32_t column, uint8_t camp);
// Modes 5 and 15, computing client: each idle tower may shoot at an enemy (243).
void BattleTowersShoot(TKesh_Fight& fight);
// The merged-table index a tower shoots at, or -1.
int32_t BattleTowerChooseTarget(TKesh_Fight& fight, int32_t record);
// The nearest standing enemy piece within the unit's search radius (distance out in `distance`), or -1.
int32_t BattleNearestEnemyZone(TKesh_Fight& fight, int32_t unit, int32_t& distance);
// A standing piece of `camp` (not a trigger piece) covers the cell.
bool BattleIsOwnZoneOnCell(const TKesh_Fight& fight, int32_t row, int32_t column, uint8_t camp);

void BattleMarkZonesUnderPointer(TKesh_Fight& fight);
void BattleMarkMainBuildingArea(TKesh_Fight& fight, TKesh& screen);
void BattleRefreshZoneSeeThrough(TKesh_Fight& fight);
void BattleMarkTargetedZones(TKesh_Fight& fight, int32_t row, int32_t column);
bool BattleIsAreaItemCell(TKesh_Fight& fight, int32_t row, int32_t column);
void BattleMarkZonesInArea(TKesh_Fight& fight, int32_t row, int32_t column);
void BattleClearZonesInArea(TKesh_Fight& fight);

// The running battle's zone records as the other battle steps reach them (all work on the battle state
// in place, and do nothing or answer false/0 without one).
//
// The drawing reads and writes one record at a time through a view (hit byte, flash, state, life): the
// record keeps its own layout, so the view is a copy, and what the drawing changed is written back
// before the next record is viewed and before any other step below touches the records.
BattleZoneState* BattleZoneRecordView(int32_t zone);  // null outside the table
void BattleZoneViewFlush();
int32_t BattleZoneRecordsInUse();
bool BattleZoneRecordAreaTest(int32_t zone, int32_t row, int32_t column);
// The hit lists' reading of record z (its hit byte as the zone type, the cell it aims at).
bool BattleZoneForHitList(int32_t zone, HitListZone& out);
bool BattleZoneTouched(int32_t row, int32_t column);
// A unit's link to its zone record (false: no record in use there).
bool BattleZoneLinkOf(int32_t record, BattleZoneLink& link);
std::vector<BattleZoneCover> BattleZoneCovers();
// The set-up of the records (with the layout, the NPC data and the building slots 3 and 4 in modes 5 and
// 15) and of the blocked cells.
void BattleZoneSetUp();
void BattleZoneSetUpBlockedCells();
// The unit-table slot's new life reaches its building record.
void BattleZoneBuildingLife(int32_t unit, int32_t life);
// A fighter or unit of `camp` arrived on the cell: the trigger pieces there fire.
void BattleZoneCellArrival(int32_t row, int32_t column, uint8_t camp);
// A standing piece of `camp` covers the cell (not destroyed, of a kind outside 46001..46999).
bool BattleZoneOwnOnCell(int32_t row, int32_t column, uint8_t camp);
// The cell lies in the barred area of the battle's map (the team battle's by the own map).
bool BattleZoneInBarredArea(BattleBarredArea area, int32_t row, int32_t column);
// The row lies in the buffer zone, or in the safe zone, of a zone battle.
bool BattleZoneInBufferRow(int32_t row);
bool BattleZoneInSafeRow(int32_t row);
// The cell is an exit cell of the battle; one of the mode's special cells of the form.
bool BattleZoneExitCell(int32_t row, int32_t column);
bool BattleZoneSpecialCell(int32_t row, int32_t column, uint8_t form);
// A siege cell no click reaches (mode 5, battles 9606..9613); a gate cell of the own map (mode 19).
bool BattleZoneSiegeBlocked(int32_t row, int32_t column);
bool BattleZoneGate(int32_t row, int32_t column);
// Recomputes which records are drawn see-through.
void BattleZoneRefreshSeeThrough();
// The notices of an attack aimed into the safe zone and of leaving a zone, told to the player.
void BattleZoneNoteSafeZoneAttack(TKesh_Fight& fight, int32_t row);
void BattleZoneNoteLeave(TKesh_Fight& fight, int32_t row, int32_t column);
