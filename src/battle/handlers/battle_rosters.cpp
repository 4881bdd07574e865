#include "battle/handlers/battle_rosters.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/global.h"
#include "battle/deployment.h"
#include "battle/pace_sources.h"
#include "battle/field_codec.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/unit_behaviour.h"
#include "battle/handlers/battle_joins.h"
#include "battle/handlers/battle_players.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

constexpr int32_t UnitIdBase = 100000000, UnitIdStep = 100000;
constexpr int32_t KindCount = 65536;  // the NPC number index
constexpr int32_t RidableKind = 38179, EscortKind = 38520;
constexpr size_t OverrideBytes = 30;
constexpr int32_t ShiftX = 81, ShiftY = 91;

bool RsIsOwnerKind(int32_t kind) { return kind == 60236 || kind == 60237; }

// One record of either roster, as far as its form carries it.
struct RsRecord {
    int32_t id = 0;
    uint8_t camp = 0, row = 0, column = 0, facing = 0;
    int32_t life = 0;
    int16_t label = 0;
    uint16_t mask = 0;
    uint8_t aboard = 0;
    int32_t ownerId = 0;
    std::optional<int32_t> maxLife;  // the long positioned form with its flag 1
};

int32_t RsOwnId() {
    auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

// A record's position is kept without the view offset (the drawing adds it); a roster that comes after
// the view has moved (a field smaller than the screen is shifted at the first frame) would otherwise stand
// its records off their cells by that offset.
void RsSetPositions(TKesh_Fight& f, Human& h) {
    const BattleCell& cell = f.Cell(h.row, h.column);
    h.screenX = h.targetX = cell.screenX - f.viewX - ShiftX;
    h.screenY = h.targetY = cell.screenY - f.viewY - ShiftY;
}

// The fighter's linked unit is a ridable one (its mount index names a unit of kind 38179).
bool RsOnRidableUnit(const TKesh_Fight& f, const Human& h) {
    return h.mountIndex >= 0 && h.mountIndex < TKesh_Fight::UnitCount &&
           f.units[static_cast<size_t>(h.mountIndex)].kind == RidableKind;
}

// A record that arrives with no life left is down at once; it never stood on the field, so it has no
// footprint to take off.
void RsMarkDownOnArrival(TKesh_Fight& f, Human& h) {
    if (!h.inUse || h.life > 0 || h.defeated) return;
    h.life = 0;
    h.defeated = 1;
    h.gauge = 0;
    h.actionState = 0;
    f.outcomeRequest = 1;
}

// The unit slot of a unit id; RangeError past the units table.
int32_t RsUnitSlot(int32_t id) {
    const int32_t slot = (id % UnitIdBase) / UnitIdStep;
    if (slot < 0 || slot >= TKesh_Fight::UnitCount) throw RangeError();
    return slot;
}

int32_t RsUnitKind(int32_t id) {
    const int32_t kind = id % UnitIdStep;
    if (kind >= KindCount) throw RangeError();
    return kind;
}

void RsCheckCell(uint8_t row, uint8_t column) {
    if (row > TKesh_Fight::HighestCell || column > TKesh_Fight::HighestCell) throw RangeError();
}

// The NPC record's name, looks, life and footprint bytes for a unit of the kind.
void RsFillFromNpc(TKesh_Fight& f, int32_t slot, Human& u) {
    u.npcRecord = BattleNpcIndex(u.kind);
    const NpcBattleValues r = BattleNpcValuesAt(u.npcRecord).value_or(NpcBattleValues{});
    u.maxLife = r.maxLife;
    u.footprintCode = r.footprint;
    u.footprintValue = static_cast<uint8_t>(r.footprint % 10);
    u.footprintShape = static_cast<uint8_t>(r.footprint / 10);
    f.SetUnitFootprintSize(slot);
}

std::string RsNpcName(const Human& u) {
    if (u.labelNumber != 0) return BattleObjectName(static_cast<uint16_t>(u.labelNumber));
    const std::optional<NpcBattleValues> npc = BattleNpcValuesAt(u.npcRecord);
    return npc ? npc->name : std::string();
}

void RsOwnerTableLife(Human& u) {
    if (!RsIsOwnerKind(u.kind) || u.ownerId == 0) return;
    if (const std::optional<int32_t> life = ListedMaxLife(u.ownerId))
        u.maxLife = *life;
}

// The life a mode-11 hero starts with, for heroes 1..36; 0 and a number past the heroes change nothing.
std::optional<int32_t> RsHeroLife(uint8_t hero) {
    if (hero == 0 || hero > 36) return std::nullopt;
    if (hero <= 12) return 40000;
    if (hero <= 24) return 30000;
    switch (hero) {
        case 28: return 12000;
        case 29: return 15000;
        case 31: return 18000;
        case 32: return 21000;
        case 25: case 26: case 27: case 30: case 33: return 20000;
        default: return 50000;  // 34..36
    }
}

// Reads one record of the positioned roster; RangeError when the record does not hold its fields.
RsRecord RsReadPositioned(std::string_view body, size_t at, size_t size, bool longForm) {
    bytes::Cursor c(body.substr(0, std::min(body.size(), at + size)), at);
    RsRecord r;
    r.id = c.I32();
    r.camp = c.U8();
    r.row = c.U8();
    r.column = c.U8();
    r.facing = c.U8();
    r.life = c.I32();
    r.label = c.I16();
    r.mask = longForm ? c.U16() : c.U8();
    r.aboard = c.U8();
    r.ownerId = c.I32();
    c.Require();
    if (longForm) {
        const uint8_t flag = c.U8();
        const int32_t value = c.I32();
        c.Require();
        if (flag == 1) r.maxLife = value;
    }
    RsCheckCell(r.row, r.column);
    return r;
}

// What every placed player of the positioned roster takes from its record and the scene character:
// identity, looks, camp, cell.
BattlePlayerLooks RsPlacePlayer(TKesh_Fight& f, Human& h, const RsRecord& r, uint8_t listIndex) {
    BattlePlayerLooks looks = BattlePlacePlayer(f, h, r.id, r.camp, r.life, listIndex);
    h.kind = r.id;
    h.row = r.row;
    h.column = r.column;
    h.facing = r.facing;
    return looks;
}

void RsOwnPositioned(TKesh_Fight& f, const RsRecord& r) {
    Human& me = f.fighters[0];
    RsPlacePlayer(f, me, r, static_cast<uint8_t>(f.random.Draw(250)));
    me.labelNumber = r.label;
    me.carried = r.aboard;
    if (me.carried) me.row = me.column = 0;
    if (RsOnRidableUnit(f, me)) me.carried = 1;
    me.ownerId = r.ownerId;
    RsSetPositions(f, me);
    if (f.battleKind == 28) me.partyMember = BattlePartyMember(r.id) ? 1 : 0;
    me.drawState = f.keptOwnRecord.drawState;
    me.drawState2 = f.keptOwnRecord.drawState2;
    me.defeated = 0;
    RsMarkDownOnArrival(f, me);
}

// Modes 13 and 11: the fighter's class from the scene controller's lists and the life that goes with it.
// They are the lists the pace message (213) reads too: one list, so the class the roster gives and the
// move range the pace gives never disagree.
void RsApplyClass(TKesh_Fight& f, Human& h, int32_t id) {
    const BattlePaceSources& lists = TheBattlePaceSources();
    if (f.battleKind == 13) {
        const auto it = std::find_if(lists.mode13Classes.begin(), lists.mode13Classes.end(),
                                     [id](const BattlePaceSources::ClassEntry& e) { return e.characterId == id; });
        if (it != lists.mode13Classes.end()) {
            const auto cls = static_cast<uint8_t>(it->classNumber);
            if (cls < 1 || cls > 23) throw RangeError();
            h.heroIndex = cls;
            if (const auto hero = Mode13Hero(cls))
                h.maxLife = hero->life;
            h.classExtra = it->extra;
        }
    } else if (f.battleKind == 11) {
        const auto it = std::find_if(lists.mode11Heroes.begin(), lists.mode11Heroes.end(),
                                     [id](const BattlePaceSources::Hero& e) { return e.characterId == id; });
        if (it != lists.mode11Heroes.end()) h.heroIndex = static_cast<uint8_t>(it->hero);
        h.innerPower = 1000;
        if (const std::optional<int32_t> life = RsHeroLife(h.heroIndex)) h.life = h.maxLife = *life;
    }
}

void RsOtherPositioned(TKesh_Fight& f, const RsRecord& r, size_t k) {
    int32_t slot = -1;
    for (int32_t i = 1; i < TKesh_Fight::FighterCount; ++i)
        if (!f.fighters[static_cast<size_t>(i)].inUse) {
            slot = i;
            break;
        }
    if (slot < 0) return;
    Human& h = f.fighters[static_cast<size_t>(slot)];
    const BattlePlayerLooks looks = RsPlacePlayer(f, h, r, static_cast<uint8_t>(k));
    if (!looks.man && f.battleKind != 12) h.life = 0;
    h.maxLife = std::max(looks.maxLife, h.life);
    h.labelNumber = r.label;
    RsApplyClass(f, h, r.id);
    BattleSetStatuses(h, r.mask);
    BattleCopySceneStatuses(f, slot);
    h.carried = r.aboard;
    if (h.carried) h.row = h.column = 0;
    if (RsOnRidableUnit(f, h)) h.carried = 0;
    h.ownerId = r.ownerId;
    h.defeated = 0;
    RsSetPositions(f, h);
    if (r.maxLife) h.maxLife = *r.maxLife;
    RsMarkDownOnArrival(f, h);
    if (h.life > 0) f.AddFootprint(h.row, h.column, 0, h.camp, 0);
}

void RsUnitPositioned(TKesh_Fight& f, const RsRecord& r) {
    const int32_t slot = RsUnitSlot(r.id);
    const int32_t kind = RsUnitKind(r.id);
    Human& u = f.units[static_cast<size_t>(slot)];
    if (u.inUse) return;
    u.id = r.id;
    u.kind = kind;
    u.inUse = 1;
    u.camp = r.camp;
    f.NoteCampNumber(r.camp);
    u.row = r.row;
    u.column = r.column;
    u.facing = r.facing;
    if (RsIsOwnerKind(kind) && r.facing == 255) {
        u.facingDefaulted = 1;
        u.facing = f.fighters[0].facing;
    } else if (f.battleKind == 7 && kind >= 22074 && kind <= 22108 && r.facing == 0) {
        u.facing = 3;
    }
    RsSetPositions(f, u);
    u.life = r.life;
    RsFillFromNpc(f, slot, u);
    u.labelNumber = r.label;
    BattleSetStatuses(u, r.mask);
    u.carried = r.aboard;
    u.ownerId = r.ownerId;
    if (r.maxLife) u.maxLife = *r.maxLife;
    if (u.ownerId > 0 && u.ownerId < 2 * UnitIdBase)
        for (int32_t i = 0; i < TKesh_Fight::FighterCount; ++i)
            if (f.fighters[static_cast<size_t>(i)].id == u.ownerId) {
                u.ownerIndex = i;
                break;
            }
    if (kind == RidableKind) u.carried = u.ownerId != f.fighters[0].id ? 1 : 0;
    if (kind == EscortKind && u.ownerIndex >= 0 && u.ownerIndex < TKesh_Fight::FighterCount)
        u.maxLife = f.fighters[static_cast<size_t>(u.ownerIndex)].maxLife;
    RsOwnerTableLife(u);
    u.defeated = 0;
    u.name = BattleCutName(RsNpcName(u));
    RsMarkDownOnArrival(f, u);
    const std::string& override = f.unitNameOverrides[static_cast<size_t>(slot)];
    if (!override.empty()) u.name = BattleCutName(override.substr(0, OverrideBytes));
    if (u.life > 0) f.AddFootprint(u.row, u.column, u.footprintShape, u.camp, 0);
    if (BattleSetUnitBehaviour(f, slot)) u.behaviour = f.behaviourProfiles[static_cast<size_t>(slot)];
}

void RsAfterRoster(TKesh_Fight& f) {
    if (auto* screen = find<TKesh>()) screen->battleInfoReady = true;
    f.UpdateUnitCounts();
    f.CountCampMembers();
    f.mergeNeeded = f.rangeRefresh = f.outcomeRequest = f.fightersMoved = 1;
}

// Both rosters open with two head bytes (the 16-bit count, or the count and the camp); the records fill
// the rest of the body.
constexpr size_t HeadBytes = 2;

// The record size of n records behind the head; RangeError for no records.
size_t RsRecordSize(std::string_view body, size_t n) {
    if (n == 0) throw RangeError();
    return (body.size() - HeadBytes) / n;
}

}  // namespace

void BattleReadRoster(const std::string& body) {
    auto* fight = find<TKesh_Fight>();
    if (!fight) return;
    TKesh_Fight& f = *fight;
    bytes::Cursor head(body);
    const uint16_t n = head.U16();
    head.Require();
    const size_t size = RsRecordSize(body, n);
    const bool longForm = size != 20;
    f.ShowEventPlaceName();
    const int32_t own = RsOwnId();
    for (size_t k = 0; k < n; ++k) {
        const RsRecord r = RsReadPositioned(body, HeadBytes + k * size, size, longForm);
        if (r.id >= UnitIdBase) RsUnitPositioned(f, r);
        else if (r.id == own && own != 0) RsOwnPositioned(f, r);
        else RsOtherPositioned(f, r, k);
    }
    RsAfterRoster(f);
}

void BattleReadCampRoster(const std::string& body) {
    auto* fight = find<TKesh_Fight>();
    if (!fight) return;
    TKesh_Fight& f = *fight;
    bytes::Cursor head(body);
    const uint8_t n = head.U8();
    const uint8_t camp = head.U8();
    head.Require();
    const size_t size = RsRecordSize(body, n);
    const bool longForm = size != 11;
    const int32_t own = RsOwnId();
    for (size_t k = 0; k < n; ++k) {
        const size_t at = HeadBytes + k * size;
        bytes::Cursor c(std::string_view(body).substr(0, std::min(body.size(), at + size)), at);
        RsRecord r;
        r.id = c.I32();
        r.life = c.I32();
        r.label = c.I16();
        r.mask = longForm ? c.U16() : c.U8();
        c.Require();
        if (r.id >= UnitIdBase) {
            const int32_t slot = RsUnitSlot(r.id);
            const int32_t kind = RsUnitKind(r.id);
            Human& u = f.units[static_cast<size_t>(slot)];
            if (u.inUse) continue;
            u.inUse = 1;
            u.listIndex = static_cast<uint8_t>(k);
            u.id = r.id;
            u.kind = kind;
            u.life = r.life;
            RsFillFromNpc(f, slot, u);
            u.labelNumber = r.label;
            u.name = BattleCutName(BattleObjectName(static_cast<uint16_t>(r.label)));
            BattleSetStatuses(u, r.mask);
            RsOwnerTableLife(u);
            u.defeated = 0;
            u.camp = camp;
            f.NoteCampNumber(camp);
            continue;
        }
        int32_t slot = 0;
        if (r.id != own || own == 0) {
            slot = -1;
            for (int32_t i = 1; i < TKesh_Fight::FighterCount && slot < 0; ++i) {
                const Human& h = f.fighters[static_cast<size_t>(i)];
                if (!h.inUse || h.id == r.id) slot = i;
            }
            if (slot < 0) continue;
        }
        Human& h = f.fighters[static_cast<size_t>(slot)];
        const BattlePlayerLooks looks = BattlePlacePlayer(f, h, r.id, camp, r.life, static_cast<uint8_t>(k));
        h.labelNumber = r.label;
        h.defeated = 0;
        if (slot != 0) {
            if (!looks.man) h.life = 0;
            h.maxLife = std::max(h.maxLife, h.life);
            BattleSetStatuses(h, r.mask);
            BattleCopySceneStatuses(f, slot);
        }
    }
    if (auto* screen = find<TKesh>()) screen->battleInfoReady = true;
    f.UpdateUnitCounts();
    f.CountCampMembers();
    f.mergeNeeded = f.rangeRefresh = f.outcomeRequest = 1;
}
