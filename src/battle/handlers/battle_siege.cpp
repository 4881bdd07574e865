#include "battle/handlers/battle_siege.h"

#include <algorithm>
#include <string_view>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/global.h"
#include "battle/battle_frame.h"
#include "battle/field_codec.h"
#include "battle/kesh_fight.h"
#include "battle/siege_records.h"
#include "battle/structures.h"
#include "battle/unit_behaviour.h"
#include "features/vosk_kbuildingnpc.h"
#include "battle/handlers/battle_messages.h"
#include "player/npc_data.h"
#include "world/housing_services.h"

namespace {

constexpr size_t HitRecord = 5, ObjectRecord = 6, DamageRecord = 5;
constexpr uint8_t Destroyed = 2, Damaged = 1, Intact = 0;
constexpr uint8_t StageHeavy = 4, StageLight = 3;
constexpr uint8_t CaptureShown = 2;
constexpr int32_t StartHits = 35;
constexpr size_t NpcMaxLifeAt = 37;  // the NPC record's maximum life (int32)

bool Between(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

// The zone battles, where a building's activity belongs to the server's zone rules.
bool IsZoneMode(const TKesh_Fight& f) {
    const uint8_t m = f.battleKind;
    return m == 5 || m == 11 || m == 13 || m == 15 || (m == 12 && Between(f.setup.battleNumber, 9601, 9603));
}

// The headquarters sieges whose layout the battle loads itself: (battle number mod 100) x 2.
bool LoadsOwnLayout(int32_t battle) {
    return Between(battle, 9601, 9610) || Between(battle, 9701, 9705) || Between(battle, 9711, 9713);
}

[[noreturn, gnu::noinline, gnu::cold]] void OutsideTable() { throw RangeError(); }

// The slot an id names in a table of `slots` records; an id naming no slot ends the message there.
inline size_t SlotOf(int32_t id, int32_t slots) {
    // In 32 bits: the id is one, and the slot of any id fits.
    const int32_t slot = id % SiegeFirstId / 100'000;
    if (slot < 0 || slot >= slots) OutsideTable();
    return static_cast<size_t>(slot);
}

// Raises the range-refresh flag when the message ends, also when a bad record ends it early: what it
// applied before that record stands, and so must the flag that tells the tick.
struct RefreshOnExit {
    TKesh_Fight& fight;
    ~RefreshOnExit() { fight.rangeRefresh = 1; }
};

void SetLayoutState(TVosk_KBuildingNPC* layout, int32_t record, uint8_t state) {
    if (layout) layout->SetItemState(record, state);
}

// 235: the host flag, then every building's activity (zone battles) and every unit's behaviour state
// start afresh.
void NpcHost(TKesh_Fight& f, std::string_view body) {
    f.computingClient = BattleReadBool(body);
    if (IsZoneMode(f)) {
        const int32_t count = std::clamp(f.siegeBuildingCount, 0, SiegeBuildingSlots);
        for (int32_t i = 0; i < count; ++i) f.siegeBuildings[static_cast<size_t>(i)].activity = 0;
    }
    const int32_t units = std::min<int32_t>(f.usedUnits, TKesh_Fight::UnitCount);
    for (int32_t j = 0; j < units; ++j) {
        Human& u = f.units[static_cast<size_t>(j)];
        if (!u.inUse) continue;
        u.targetIndex = -1;
        u.targetTable = 0;
        u.actionKind = 0;
        u.actionByte = 0;
    }
}

// One building's new hits. The list message (240) sets hits only; the hit message (242) also runs the
// capture points' show, counts the key buildings and raises the range refresh.
void ApplyHits(TKesh_Fight& f, TVosk_KBuildingNPC* layout, size_t slot, uint8_t h, bool hitMessage) {
    SiegeBuilding& b = f.siegeBuildings[slot];
    const auto record = static_cast<int32_t>(slot);
    b.hits = h;
    const bool capture = SiegeIsCapturePoint(b.kind);
    if (hitMessage && capture) {
        b.captureStep = 0;
        TheHousingServices().SetSiegeFlash(0);
        b.activity = CaptureShown;
    }
    if (Between(b.kind, 45023, 45028)) {
        if (Between(h, 1, 12)) SetLayoutState(layout, record, StageHeavy);
        else if (Between(h, 13, 25)) SetLayoutState(layout, record, StageLight);
    } else if (b.kind == 45029 && Between(h, 1, 15)) {
        SetLayoutState(layout, record, StageLight);
    }
    // A capture point is taken, never destroyed, by its hits.
    if (h >= 1 || (hitMessage && capture)) return;
    b.state = Destroyed;
    if (hitMessage && SiegeIsKeyBuilding(b.kind) && f.keyBuildingsLeft >= 1) --f.keyBuildingsLeft;
    SiegeOpenFootprint(f, b.anchorRow, b.anchorColumn, b.rowCount, b.columnCount);
    SetLayoutState(layout, record, b.state);
    if (hitMessage) f.rangeRefresh = 1;
}

// This client's building unit for 240: the first unit of a building kind, or for the 41391..41399
// buildings the first unit whatever its kind.
bool CarriesListedBuilding(const SiegeBuilding& b, const Human& u) {
    return Between(b.kind, 41391, 41399) || (Between(u.kind, 44003, 44999) && u.kind != 44008);
}

// 240: the building list from the headquarters layout, then the first hits.
void BuildingList(TKesh_Fight& f, std::string_view body) {
    const uint8_t camp = BattleFieldByte(body, 0);
    RefreshOnExit refresh{f};
    auto* layout = find<TVosk_KBuildingNPC>();
    if (layout && LoadsOwnLayout(f.setup.battleNumber)) layout->LoadLayout((f.setup.battleNumber % 100) * 2);
    // A layout longer than the table keeps the buildings the table holds.
    SiegeFillBuildingList(f, layout, SiegeBuildingSlots, camp, CarriesListedBuilding);
    const size_t records = body.size() / HitRecord;
    for (size_t k = 0; k < records; ++k) {
        const size_t at = 1 + k * HitRecord;
        const int32_t id = bytes::GetI32(body, at);
        const uint8_t h = bytes::At(body, at + 4);
        const size_t slot = SlotOf(id, SiegeBuildingSlots);
        if (f.siegeBuildings[slot].buildingId == id) ApplyHits(f, layout, slot, h, false);
    }
}

// 241: the siege slot of this client's building unit.
void SiegeSlot(TKesh_Fight& f, std::string_view body) {
    f.siegeSlot = BattleReadWord(body);
    f.mergeNeeded = 0;
}

// 242: hits of standing buildings.
void BuildingHits(TKesh_Fight& f, std::string_view body) {
    auto* layout = find<TVosk_KBuildingNPC>();
    const size_t records = body.size() / HitRecord;
    for (size_t k = 0; k < records; ++k) {
        const size_t at = k * HitRecord;
        const int32_t id = bytes::GetI32(body, at);
        const uint8_t h = bytes::At(body, at + 4);
        const size_t slot = SlotOf(id, SiegeBuildingSlots);
        const SiegeBuilding& b = f.siegeBuildings[slot];
        if (b.present && b.buildingId == id) ApplyHits(f, layout, slot, h, true);
    }
}

// 243: what a building does and where. The server names the building by its slot; the rest of the id is
// not compared.
void BuildingActivity(TKesh_Fight& f, std::string_view body) {
    const size_t slot = SlotOf(BattleFieldInt32(body, 0), SiegeBuildingSlots);
    const uint8_t activity = BattleFieldByte(body, 4), row = BattleFieldByte(body, 5), column = BattleFieldByte(body, 6);
    SiegeBuilding& b = f.siegeBuildings[slot];
    if (!b.present) return;
    b.activity = activity;
    b.targetRow = row;
    b.targetColumn = column;
}

// 250: battlefield objects as the server has them. An object set without life is destroyed, but its
// cells stay as the battle set them up.
void ObjectsSet(TKesh_Fight& f, std::string_view body) {
    RefreshOnExit refresh{f};
    const size_t records = body.size() / ObjectRecord;
    for (size_t k = 0; k < records; ++k) {
        const size_t at = k * ObjectRecord;
        const size_t slot = SlotOf(BattleFieldInt32(body, at), BattleStructureCapacity);
        const uint8_t look = BattleFieldByte(body, at + 4), life = BattleFieldByte(body, at + 5);
        BattleStructure& o = f.structures[slot];
        o.inUse = 1;
        o.look = look;
        o.durability = life;
        o.state = life >= 1 ? Intact : Destroyed;
    }
}

int32_t NpcMaxLife(int32_t npcRecord) {
    return static_cast<int32_t>(BattleNpcU32(BattleNpcRecord(npcRecord), NpcMaxLifeAt));
}

// 251: battlefield objects damaged. At half its maximum life or below an object shows its damage; at no
// life it is destroyed and, unless it is the key object or a gate-class object (100..199), opens its
// cells.
void ObjectsDamaged(TKesh_Fight& f, std::string_view body) {
    const size_t records = body.size() / DamageRecord;
    for (size_t k = 0; k < records; ++k) {
        const size_t at = k * DamageRecord;
        const int32_t id = BattleFieldInt32(body, at);
        const uint8_t life = BattleFieldByte(body, at + 4);
        BattleStructure& o = f.structures[SlotOf(id, BattleStructureCapacity)];
        if (!o.inUse || o.id != id) continue;
        if (NpcMaxLife(o.npcRecord) / 2 >= life) o.state = Damaged;
        o.durability = life;
        if (life >= 1) continue;
        o.state = Destroyed;
        if (o.classCode == 107) f.structure107Destroyed = true;
        else if (!Between(o.classCode, 100, 199)) SiegeOpenFootprint(f, o.row, o.column, o.rowsCovered, o.columnsCovered);
    }
}

}  // namespace

void SiegeFillBuildingList(TKesh_Fight& f, TVosk_KBuildingNPC* layout, int32_t limit, uint8_t camp,
                           SiegeCarrierTest carries) {
    const int32_t count = layout ? std::clamp(layout->RecordCount(), 0, std::min(limit, SiegeBuildingSlots)) : 0;
    const auto* npcs = find<Tzor_NpcData>();
    // A list shorter than the last one leaves no building of the last one behind.
    for (int32_t i = count; i < std::clamp(f.siegeBuildingCount, 0, SiegeBuildingSlots); ++i)
        f.siegeBuildings[static_cast<size_t>(i)].present = 0;
    f.siegeBuildingCount = count;
    const int32_t units = std::min<int32_t>(f.usedUnits, TKesh_Fight::UnitCount);
    for (int32_t i = 0; i < count; ++i) {
        const HeadquartersPiece& piece = layout->working[static_cast<size_t>(i)];
        SiegeBuilding& b = f.siegeBuildings[static_cast<size_t>(i)];
        b.present = 1;
        b.kind = piece.kind;
        b.code = piece.code;
        b.state = piece.state;
        b.buildingId = SiegeIdOf(i, b.code);
        b.dataIndex = npcs ? npcs->FindNpcDataIndex(b.kind) : 0;
        b.hits = StartHits;
        b.ownerCamp = camp;
        if (!SiegeIsUnitBuilding(b.kind)) continue;
        for (int32_t j = 0; j < units; ++j) {
            Human& u = f.units[static_cast<size_t>(j)];
            if (!carries(b, u)) continue;
            f.siegeUnitKind = static_cast<uint16_t>(u.kind);
            b.buildingId = SiegeIdOf(f.siegeSlot, b.code);
            u.ownerId = b.buildingId;
            u.ownerIndex = f.siegeSlot;
            break;
        }
    }
}

void BattleSiege(TKesh_Fight& fight, uint8_t type, const std::string& body) {
    switch (type) {
    case 235: return NpcHost(fight, body);
    case 240: return BuildingList(fight, body);
    case 241: return SiegeSlot(fight, body);
    case 242: return BuildingHits(fight, body);
    case 243: return BuildingActivity(fight, body);
    case 250: return ObjectsSet(fight, body);
    case 251: return ObjectsDamaged(fight, body);
    default: return;
    }
}
