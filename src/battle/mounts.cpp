/*
 * Keeps a ridable unit and its rider consistent by linking them, copying cell, facing and position
 * from one to the other, and parting them. It also directs captured units to their goal and takes
 * them out of the battle at an exit. A link is a pair of table indices, one on each record, with
 * -1 for none, so attaching and detaching edit both sides. All state lives in the fight passed in,
 * where fighter 0 is the own fighter.
 */
#include "battle/mounts.h"

#include <algorithm>
#include <string>

#include "base/gbk.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "battle/kesh_fight.h"

namespace {

constexpr int32_t RidableKind = 38179;
constexpr int32_t CapturedFirst = 40116, CapturedLast = 40122;
// The participant's picture stands this far up and left of its cell's screen position.
constexpr int32_t FootOffsetX = 81, FootOffsetY = 91;
// The escape text takes four of these bytes in GBK, so a name of up to 20 bytes leaves the notice
// whole.
constexpr size_t EscapeNoticeBytes = 24;
constexpr size_t ConfusionSlot = 10;

Human* MtUnit(TKesh_Fight& fight, int32_t unit) {
    if (unit < 0 || unit >= TKesh_Fight::UnitCount) return nullptr;
    return &fight.units[static_cast<size_t>(unit)];
}

Human* MtFighter(TKesh_Fight& fight, int32_t fighter) {
    if (fighter < 0 || fighter >= TKesh_Fight::FighterCount) return nullptr;
    return &fight.fighters[static_cast<size_t>(fighter)];
}

// Flag and kind must both agree. An escape clears the flag, so an escaped unit no longer passes.
bool MtCaptured(const Human& u) { return u.captured && u.kind >= CapturedFirst && u.kind <= CapturedLast; }

// The offset of a participant standing on the cell, for the view at rest: the cell's screen position
// less the picture's foot offset and the view offset. False for a cell outside the grid.
bool MtOffsetOnCell(TKesh_Fight& fight, int32_t row, int32_t column, int32_t& x, int32_t& y) {
    const BattleCell* cell = fight.CellAt(row, column);
    if (!cell) return false;
    // For example, a cell at screenX 500 with viewX 100 gives 500 - 81 - 100 = 319.
    x = cell->screenX - FootOffsetX - fight.viewX;
    y = cell->screenY - FootOffsetY - fight.viewY;
    return true;
}

}  // namespace

void BattleDetachUnit(TKesh_Fight& fight, int32_t unit) {
    Human* u = MtUnit(fight, unit);
    if (!u) return;
    Human& own = fight.fighters[0];
    if (u->ownerId == own.id) {
        int32_t x = 0, y = 0;
        // Tested before anything is written: a mount outside the grid keeps its link, and the own
        // fighter stays mounted.
        if (!MtOffsetOnCell(fight, u->row, u->column, x, y)) return;
        // The flag changes sides here: attaching had set it on the own fighter, and now the mount
        // carries it instead.
        u->carried = 1;
        own.carried = 0;
        own.gauge = u->gauge;
        own.row = u->row;
        own.column = u->column;
        own.facing = u->facing;
        // The drawn position is the mount's current one, while the target is the resting point of
        // its cell; the two differ when the mount is between cells.
        own.screenX = u->screenX;
        own.screenY = u->screenY;
        own.targetX = x;
        own.targetY = y;
        fight.AddFootprint(own.row, own.column, 0, own.camp, 1);
    }
    if (u->ownerIndex != -1) {
        Human* rider = MtFighter(fight, u->ownerIndex);
        if (!rider) return;
        rider->mountIndex = -1;
    }
    u->ownerIndex = -1;
    u->ownerId = 0;
}

void BattleSyncLinkedUnit(TKesh_Fight& fight, int32_t fighter) {
    Human* f = MtFighter(fight, fighter);
    if (!f || f->mountIndex == -1) return;
    Human* mount = MtUnit(fight, f->mountIndex);
    if (!mount || mount->kind != RidableKind) return;
    int32_t x = 0, y = 0;
    if (!MtOffsetOnCell(fight, f->row, f->column, x, y)) return;
    mount->row = f->row;
    mount->column = f->column;
    mount->facing = f->facing;
    // Only the target is set and the drawn position is left alone, unlike in
    // BattleSyncOwnFromUnit, which sets both.
    mount->targetX = x;
    mount->targetY = y;
    mount->actionState = 1;
    mount->atRest = 0;
}

void BattleAttachUnitToOwner(TKesh_Fight& fight, int32_t unit) {
    Human* u = MtUnit(fight, unit);
    if (!u || u->kind != RidableKind) return;
    // The count is capped at the table size so that the loop cannot index past the fighters.
    const int32_t used = std::min<int32_t>(fight.usedFighters, TKesh_Fight::FighterCount);
    for (int32_t i = 0; i < used; ++i) {
        Human& rider = fight.fighters[static_cast<size_t>(i)];
        if (rider.kind != u->ownerId) continue;
        u->ownerIndex = i;
        rider.mountIndex = unit;
        u->row = rider.row;
        u->column = rider.column;
        // The first match wins: of two fighters with the same kind, the one with the lower index
        // gets the mount.
        break;
    }
    Human& own = fight.fighters[0];
    // The own fighter's mount takes over the move value and range, and the fighter becomes the
    // carried one. With any other owner the mount is the carried one.
    if (u->ownerId == own.id) {
        u->moveValue = own.moveValue;
        u->moveRange = own.moveRange;
        own.carried = 1;
    } else {
        u->carried = 1;
    }
}

void BattleSyncOwnFromUnit(TKesh_Fight& fight, int32_t unit) {
    const Human* u = MtUnit(fight, unit);
    if (!u) return;
    int32_t x = 0, y = 0;
    if (!MtOffsetOnCell(fight, u->row, u->column, x, y)) return;
    Human& own = fight.fighters[0];
    // Drawn position and target become equal, so no distance is left between them.
    own.screenX = own.targetX = x;
    own.screenY = own.targetY = y;
    own.row = u->row;
    own.column = u->column;
    own.facing = u->facing;
}

void BattleCancelAutoOnMount(TKesh_Fight& fight) {
    const Human& own = fight.fighters[0];
    // A nonzero confusion slot keeps automatic mode on even while riding. The test for mode 0 also
    // keeps the notice from repeating on later clicks.
    if (own.statusSlots[ConfusionSlot] != 0 || fight.automaticMode == 0) return;
    const Human* mount = own.mountIndex == -1 ? nullptr : MtUnit(fight, own.mountIndex);
    if (!mount || mount->kind != RidableKind) return;
    fight.automaticMode = 0;
    notices::Notice("自动功能取消"_gbk, 0);
}

// On every early return moved, row and column keep the caller's values, so moved has to be cleared
// before the call.
void BattlePlaceCapturedUnit(TKesh_Fight& fight, int32_t unit, uint8_t& moved, int32_t& row, int32_t& column) {
    Human* u = MtUnit(fight, unit);
    if (!u || !MtCaptured(*u) || u->escaped) return;
    // The goal must be a battlefield cell: the walk that follows takes it as one.
    const int32_t goalRow = fight.captureGoalRow, goalColumn = fight.captureGoalColumn;
    if (goalRow < 0 || goalColumn < 0 || goalRow > TKesh_Fight::HighestCell || goalColumn > TKesh_Fight::HighestCell)
        return;
    const BattleCell* cell = fight.CellAt(u->row, u->column);
    if (!cell) return;
    row = goalRow;
    column = goalColumn;
    u->targetX = cell->screenX - FootOffsetX;
    u->targetY = cell->screenY - FootOffsetY;
    u->behaviourClass = 7;
    u->targetIndex = -1;
    moved = 1;
}

void BattleCheckCapturedEscape(TKesh_Fight& fight, int32_t unit) {
    Human* u = MtUnit(fight, unit);
    // A unit with an owner stays in the battle even on an exit cell.
    if (!u || !MtCaptured(*u) || u->ownerId != 0) return;
    const TKesh_Fight::DeployCell* d = fight.Deploy(u->row, u->column);
    if (!d || d->exit != 1) return;
    // The notice line holds 24 bytes; a cut inside a double-byte character would leave half of it.
    notices::Notice(CutGbkWhole(u->name + "逃跑"_gbk, EscapeNoticeBytes), 0);
    // With the captured flag cleared, a further call returns at the top, so the notice is not
    // repeated for this unit.
    u->captured = 0;
    u->escaped = 1;
    u->present = 0;
    fight.UpdateUnitCounts();
    fight.CountCampMembers();
    fight.changeFlags = {1, 1, 1};
}
