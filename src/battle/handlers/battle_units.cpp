#include "battle/handlers/battle_units.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "battle/battle_files.h"
#include "battle/field_codec.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/mounts.h"
#include "battle/movement.h"
#include "battle/unit_behaviour.h"
#include "battle/handlers/battle_messages.h"
#include "battle/handlers/battle_pace.h"
#include "battle/handlers/battle_players.h"
#include "player/npc_data.h"
#include "world/zor_followers.h"
#include "world/zor_manmanager.h"

namespace {

constexpr int32_t UnitIdStep = 100'000;
constexpr int32_t NpcIndexEntries = 65'536;
// Ids from 200,000,000 on belong to siege buildings and field objects, never to a fighter.
constexpr int32_t OwnerIdLimit = 200'000'000;
constexpr int32_t ShiftX = 81, ShiftY = 91;
// A join body shorter than this names the unit and nothing more.
constexpr size_t JoinHead = 5;
// Where the NPC record keeps what a joining unit takes from it.
constexpr size_t NpcNameAt = 2, NpcNameBytes = 20, NpcFaceAt = 23, NpcFigureAt = 25, NpcLifeAt = 33,
                 NpcMaxLifeAt = 37, NpcShapeAt = 54;
constexpr size_t CartRecord = 7;

constexpr int32_t RidableKind = 38179, EscortKind = 38520;
constexpr int32_t SnakeKingKind = 40243, BlueFeatherKind = 60360, TwelveNineKind = 60443;
constexpr uint8_t OwnFacing = 255;

bool UnIn(int32_t v, int32_t first, int32_t last) { return v >= first && v <= last; }
bool UnLedKind(int32_t kind) { return kind == 60236 || kind == 60237; }
bool UnMountKind(int32_t kind) { return UnIn(kind, 40117, 40122) || UnLedKind(kind); }

// A 16-bit field: 0 when the body does not hold both bytes.
int16_t UnField16(std::string_view body, size_t at) {
    if (at >= body.size()) return 0;
    return static_cast<int16_t>(BattleReadWord(body.substr(at)));
}

// The units-table slot and the NPC kind of a unit id. Both come from the server: an id below the unit
// ids (a player's, or a body too short to hold an id), a slot past the table or a kind past the NPC
// number index ends the message before the slot is touched.
struct UnitRef {
    int32_t slot = 0, kind = 0;
};
UnitRef UnRef(int32_t id) {
    if (id < FirstUnitId) throw RangeError("not a unit id: " + std::to_string(id));
    const int64_t slot = UnitSlotOfId(id);
    if (slot < 0 || slot >= TKesh_Fight::UnitCount) throw RangeError("unit slot " + std::to_string(slot));
    const int32_t kind = id % UnitIdStep;
    if (kind < 0 || kind >= NpcIndexEntries) throw RangeError("unit kind " + std::to_string(kind));
    return {static_cast<int32_t>(slot), kind};
}

// The NPC record index of a kind, as the number index holds it (0 for a kind without a record).
int32_t UnRecordIndex(int32_t kind) {
    const auto* table = find<Tzor_NpcData>();
    if (!table || static_cast<size_t>(kind) >= table->NpcNumberIndex.size()) return 0;
    return table->NpcNumberIndex[static_cast<size_t>(kind)];
}

std::string UnNpcName(int32_t index) {
    const std::string_view r = BattleNpcRecord(index);
    const size_t length = std::min<size_t>(static_cast<uint8_t>(r[NpcNameAt]), NpcNameBytes);
    return BattleCutName(std::string(r.substr(NpcNameAt + 1, length)));
}

// Identity and NPC data of a joining unit; names and life only for an NPC unit, a cart takes its own.
Human& UnTakeIdentity(TKesh_Fight& f, int32_t id, const UnitRef& ref, bool withNameAndLife) {
    Human& u = f.units[static_cast<size_t>(ref.slot)];
    u.inUse = 1;
    u.id = id;
    u.kind = ref.kind;
    u.npcRecord = UnRecordIndex(ref.kind);
    const std::string_view r = BattleNpcRecord(u.npcRecord);
    u.figure = static_cast<int16_t>(BattleNpcU16(r, NpcFigureAt));
    u.face = static_cast<int16_t>(BattleNpcU16(r, NpcFaceAt));
    if (withNameAndLife) {
        u.name = f.namedUnitKind != 0 && u.kind == f.namedUnitKind ? BattleCutName(f.namedUnitName)
                                                                     : UnNpcName(u.npcRecord);
        u.life = static_cast<int32_t>(BattleNpcU32(r, NpcLifeAt));
        u.maxLife = static_cast<int32_t>(BattleNpcU32(r, NpcMaxLifeAt));
    }
    const auto shape = static_cast<uint8_t>(r[NpcShapeAt]);
    u.footprintCode = shape;
    u.footprintValue = static_cast<uint8_t>(shape % 10);
    u.footprintShape = static_cast<uint8_t>(shape / 10);
    f.SetUnitFootprintSize(ref.slot);
    return u;
}

void UnPlace(Human& u, uint8_t row, uint8_t column) {
    u.row = u.destinationRow = row;
    u.column = u.destinationColumn = column;
}

void UnSetScreen(TKesh_Fight& f, Human& u) {
    const BattleCell& cell = f.Cell(u.row, u.column);
    u.screenX = u.targetX = cell.screenX - ShiftX - f.viewX;
    u.screenY = u.targetY = cell.screenY - ShiftY - f.viewY;
}

// The first start cell of the camp, rows outer; false when the field has none for it.
bool UnStartCell(TKesh_Fight& f, uint8_t camp, uint8_t& row, uint8_t& column) {
    const int32_t last = std::min<int32_t>(f.highestCell, TKesh_Fight::HighestCell);
    for (int32_t r = 0; r <= last; ++r)
        for (int32_t c = 0; c <= last; ++c) {
            const TKesh_Fight::DeployCell* d = f.Deploy(r, c);
            if (!d || d->usable == 0 || d->campArea != camp || !BattleIsOpenLineCell(f, r, c)) continue;
            row = static_cast<uint8_t>(r);
            column = static_cast<uint8_t>(c);
            return true;
        }
    return false;
}

int32_t UnOwnerSlot(const TKesh_Fight& f, int32_t ownerId) {
    const int32_t used = std::min<int32_t>(f.usedFighters, TKesh_Fight::FighterCount);
    for (int32_t i = 0; i < used; ++i)
        if (f.fighters[static_cast<size_t>(i)].id == ownerId) return i;
    return -1;
}

// The owner fighter a rule needs; an owner missing from the fighters ends the message.
Human& UnOwner(TKesh_Fight& f, const Human& u) {
    if (u.ownerIndex < 0 || u.ownerIndex >= TKesh_Fight::FighterCount) throw RangeError("unit without owner");
    return f.fighters[static_cast<size_t>(u.ownerIndex)];
}

void UnClearLinks(Human& u) {
    u.ownerIndex = -1;
    u.targetIndex = -1;
    u.targetTable = 0;
    u.carried = 0;
}

void UnFastPace(const TKesh_Fight& f, Human& u) {
    if ((f.battleKind == 14 && UnIn(u.kind, 60718, 60723)) || (f.battleKind == 24 && UnIn(u.kind, 60681, 60695)))
        u.actionInterval = 1;
}

Tzor_Man* UnSceneOwner(int32_t ownerId) {
    auto* men = find<Tzor_ManManager>();
    return men ? men->FindMan(ownerId) : nullptr;
}

// A cart is named after the owner's cart while the scene shows one, else after its NPC record.
std::string UnCartName(const Human& u) {
    const Tzor_Man* owner = UnSceneOwner(u.ownerId);
    if (owner && owner->cargo) return BattleCutName(owner->cargo->GetName());
    return UnNpcName(u.npcRecord);
}

void UnRefreshBehaviour(TKesh_Fight& f, int32_t slot) {
    BattleSetUnitBehaviour(f, slot);
    f.units[static_cast<size_t>(slot)].behaviour = f.behaviourProfiles[static_cast<size_t>(slot)];
}

void UnJoined(TKesh_Fight& f) {
    f.UpdateUnitCounts();
    f.fightersMoved = f.outcomeRequest = f.rangeRefresh = 1;
}

void UnArrivalEffects(TKesh_Fight& f, int32_t kind) {
    TKesh* screen = find<TKesh>();
    if (kind == SnakeKingKind) {
        notices::Notice("「万毒蛇王现身！」"_gbk, 0);
        if (screen) battlefiles::LoadSnakePictures(*screen, &f);
    } else if (kind == BlueFeatherKind) {
        notices::Notice("「蓝凤凰:那来的中原野蛮人，竟敢伤我门人！」"_gbk, 0);
    } else if (kind == TwelveNineKind) {
        if (screen) battlefiles::LoadTwelve9Picture(*screen);
    }
}

void UnModeRules(const TKesh_Fight& f, Human& u) {
    UnFastPace(f, u);
    if (f.battleKind != 13) return;
    if (UnIn(u.kind, 58088, 58097)) {
        u.life = u.maxLife = 15000;
        u.moveRange = 5;
        u.attackRange = 5;
    } else if (UnIn(u.kind, 58128, 58135)) {
        u.life = u.maxLife = u.kind == 58130 ? 70000 : u.kind <= 58129 ? 90000 : 50000;
        u.moveRange = 6;
        u.attackRange = 7;
    }
}

void NpcUnitJoins(TKesh_Fight& f, std::string_view body) {
    const int32_t id = BattleFieldInt32(body, 0);
    const UnitRef ref = UnRef(id);
    Human& u = UnTakeIdentity(f, id, ref, true);
    UnArrivalEffects(f, ref.kind);
    u.defeated = 0;
    if (body.size() < JoinHead) return;

    u.camp = BattleFieldByte(body, 4);
    f.NoteCampNumber(u.camp);
    const uint8_t row = BattleFieldByte(body, 5), column = BattleFieldByte(body, 6);
    // The unit never holds a cell off the field: such a message ends before the unit moves.
    if (row > TKesh_Fight::HighestCell || column > TKesh_Fight::HighestCell) throw RangeError("unit cell");
    UnPlace(u, row, column);
    // The developer trace of a joining unit, when the local setting turns the battle trace on.
    BattleDebugLog("npc:" + std::to_string(id) + "  " + std::to_string(row) + "  " + std::to_string(row));

    u.facing = BattleFieldByte(body, 7);
    if (UnLedKind(u.kind) && u.facing == OwnFacing) {
        u.facingDefaulted = 1;
        u.facing = f.fighters[0].facing;
    }
    u.statusSlots.fill(0);
    if (f.battleKind == 7 && UnIn(u.kind, 22074, 22108)) u.facing = 3;
    u.actionInterval = BattleFieldByte(body, 8);
    u.moveRange = BattleFieldByte(body, 9);
    u.ownerId = BattleFieldInt32(body, 10);
    UnModeRules(f, u);

    if (UnMountKind(u.kind)) {
        const Tzor_Man* owner = UnSceneOwner(u.ownerId);
        u.name = owner && owner->horse ? BattleCutName(owner->horse->GetName()) : UnNpcName(u.npcRecord);
        u.life = BattleFieldInt32(body, 14);
    }

    if ((row == 0 && column == 0) || UnIn(u.kind, 39035, 39037) || u.kind == 42102) {
        uint8_t r = 0, c = 0;
        if (UnStartCell(f, u.camp, r, c)) {
            UnPlace(u, r, c);
            BattleSendCommand(227, 1, ref.slot);
        }
    }

    UnClearLinks(u);
    if (u.ownerId > 0 && u.ownerId < OwnerIdLimit) u.ownerIndex = UnOwnerSlot(f, u.ownerId);
    BattleAttachUnitToOwner(f, ref.slot);
    // A ridable unit stands on its rider's cell now; its report must name that cell.
    UnPlace(u, u.row, u.column);
    if (u.kind == EscortKind) u.life = u.maxLife = UnOwner(f, u).maxLife;
    if (UnLedKind(u.kind) && u.ownerId != 0)
        for (const auto& entry : TheBattlePaceSources().cartLives)
            if (entry.ownerId == u.ownerId) u.maxLife = entry.maxLife;

    UnSetScreen(f, u);
    if (u.kind == RidableKind && u.ownerId == f.fighters[0].id) f.CentreViewOnSelf(u.screenX, u.screenY);
    if (f.battleKind == 14 && f.setup.battleNumber == 1736808 && (u.kind == 19076 || u.kind == 19077))
        u.statusSlots[8] = 1;

    f.StopIdleCountdown(u.camp);
    UnRefreshBehaviour(f, ref.slot);
    UnJoined(f);
}

void CartJoins(TKesh_Fight& f, std::string_view body) {
    const int32_t id = BattleFieldInt32(body, 0);
    const UnitRef ref = UnRef(id);
    Human& u = UnTakeIdentity(f, id, ref, false);
    u.defeated = 0;
    if (body.size() < JoinHead) return;

    u.actionInterval = BattleFieldByte(body, 4);
    u.moveRange = BattleFieldByte(body, 5);
    u.ownerId = BattleFieldInt32(body, 6);
    u.lifeGrade = UnField16(body, 10);
    u.life = BattleFieldInt32(body, 12);
    u.behaviourClass = BattleFieldByte(body, 16);
    u.maxLife = u.lifeGrade * 50 + 100;
    u.name = UnCartName(u);
    UnFastPace(f, u);

    UnClearLinks(u);
    if (u.ownerId != 0) {
        u.ownerIndex = UnOwnerSlot(f, u.ownerId);
        if (u.ownerIndex == 0) f.fighters[0].cartUnit = ref.slot;
    }
    const Human& owner = UnOwner(f, u);
    u.camp = owner.camp;

    // Camps above 2 share camp 2's start cells.
    uint8_t r = 0, c = 0;
    const bool placed = UnStartCell(f, std::min<uint8_t>(u.camp, 2), r, c);
    if (placed) UnPlace(u, r, c);
    const BattleCell* from = f.CellAt(owner.row, owner.column);
    const BattleCell& to = f.Cell(u.row, u.column);
    u.facing = from ? TKesh_Fight::DirectionTo(to.screenX, to.screenY, from->screenX, from->screenY, owner.facing)
                    : owner.facing;
    // The report carries the facing, so it goes once the cart faces away from its owner.
    if (placed && u.ownerIndex == 0) BattleSendCommand(227, 1, ref.slot);

    UnSetScreen(f, u);
    UnRefreshBehaviour(f, ref.slot);
    UnJoined(f);
}

void BehaviourMode(TKesh_Fight& f, std::string_view body) {
    const int32_t id = BattleFieldInt32(body, 0);
    const UnitRef ref = UnRef(id);
    Human& u = f.units[static_cast<size_t>(ref.slot)];
    // A free slot holds no unit whose profile could be rebuilt.
    if (!u.inUse) return;
    if (u.id == id) u.behaviourClass = BattleFieldByte(body, 4);
    UnRefreshBehaviour(f, ref.slot);
}

void CartsRefreshed(TKesh_Fight& f, std::string_view body) {
    const size_t n = body.size() / CartRecord;
    for (size_t k = 0; k < n; ++k) {
        const size_t at = k * CartRecord;
        const int32_t id = BattleFieldInt32(body, at);
        const UnitRef ref = UnRef(id);
        Human& u = f.units[static_cast<size_t>(ref.slot)];
        if (!u.inUse || u.id != id) continue;
        u.lifeGrade = UnField16(body, at + 4);
        u.behaviourClass = BattleFieldByte(body, at + 6);
        u.name = UnCartName(u);
        u.maxLife = u.lifeGrade * 50 + 100;
        UnRefreshBehaviour(f, ref.slot);
    }
}

}  // namespace

void BattleUnitsJoin(TKesh_Fight& fight, uint8_t type, const std::string& body) {
    switch (type) {
    case 233: NpcUnitJoins(fight, body); return;
    case 234: CartJoins(fight, body); return;
    case 247: BehaviourMode(fight, body); return;
    case 248: CartsRefreshed(fight, body); return;
    default: return;
    }
}
