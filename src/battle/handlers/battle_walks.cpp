#include "battle/handlers/battle_walks.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "battle/formations.h"
#include "battle/kesh_fight.h"
#include "battle/mounts.h"
#include "battle/movement.h"
#include "battle/handlers/battle_messages.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "world/own_character.h"
#include "world/zor_scene.h"

namespace {

constexpr uint8_t FighterWalk = 211;
// The walk's body: the id (4 bytes), the destination row and column, then the move style, which only
// a body of exactly this length carries.
constexpr size_t StyledBodyLength = 7;
// The sprite stands this far above and left of its cell's screen point.
constexpr int32_t StandShiftX = 81, StandShiftY = 91;
constexpr uint8_t WalkingAction = 1;
constexpr uint8_t FighterTable = 1, UnitTable = 2;
// The contest request whose sub-code tells the server the guardian came home.
constexpr uint8_t GuardianHomeCommand = 17;
constexpr int16_t GuardianHomeOutcome = 11;
// The first battle array art's pattern number: array arts 4127..4130 lay patterns 1..4.
constexpr int32_t ArrayArtBase = 4126;
constexpr size_t PortalNoticeBytes = 32, EscapeNoticeBytes = 28;

struct WkCell {
    int32_t row = 0, column = 0;
};

// The destination, which must be a cell of the grid: a row or column past it ends the message before
// the walker is touched.
WkCell WkDestination(const std::string& body) {
    const WkCell to{BattleFieldByte(body, 4), BattleFieldByte(body, 5)};
    if (to.row > TKesh_Fight::HighestCell || to.column > TKesh_Fight::HighestCell) throw RangeError();
    return to;
}

bool WkOn(const Human& h, int32_t row, int32_t column) { return h.row == row && h.column == column; }

void WkQueue(std::string message) {
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::move(message));
}

// ---- the own fighter's special cells ----

// Scenes 1750 and 1751: each camp's portal to the supply field.
bool WkOnSupplyPortal(const Human& own) {
    const auto* scene = find<Tzor_SceneCtrl>();
    const int32_t number = scene ? scene->sceneNumber : 0;
    if (number != 1750 && number != 1751) return false;
    if (own.camp == 0) return false;
    if (own.camp == 1) return WkOn(own, 117, 113);
    if (own.camp == 2) return WkOn(own, 38, 67);
    return WkOn(own, 70, 54);
}

// Battle 9601 of mode 13: the line each camp escapes over.
bool WkOnEscapeLine(const TKesh_Fight& fight, const Human& own) {
    if (fight.battleKind != 13 || fight.setup.battleNumber != 9601) return false;
    if (own.column < 61 || own.column > 70) return false;
    return (own.camp == 1 && own.row == 85) || (own.camp == 2 && own.row == 27);
}

// Mode 11: the own player stands on his camp's guardian cell while holding the other camp's guardian.
bool WkBringsGuardianHome(const TKesh_Fight& fight, const Human& own, int32_t ownId) {
    if (fight.battleKind != 11 || own.kind != ownId) return false;
    if (own.camp == 1)
        return WkOn(own, fight.guardianCell1.row, fight.guardianCell1.column) && own.kind == fight.guardianHolder2;
    if (own.camp == 2)
        return WkOn(own, fight.guardianCell2.row, fight.guardianCell2.column) && own.kind == fight.guardianHolder1;
    return false;
}

// Every walk of another player is the moment the own fighter's cell is looked at: where it stands now
// (its own walk is its own, not the message's) may ask the server for the cell's action.
void WkCheckOwnCell(TKesh_Fight& fight) {
    const Human& own = fight.fighters[0];
    const int32_t ownId = OwnCharacterId();
    if (WkOnSupplyPortal(own)) {
        if (own.kind == ownId) WkQueue(std::string{char(49), char(28), char(5)});
        else notices::Notice(CutGbkWhole(own.name + "传送至补给场"_gbk, PortalNoticeBytes), 0);
    }
    if (WkOnEscapeLine(fight, own)) {
        if (own.kind == ownId) WkQueue(std::string{char(155), char(27)});
        else notices::Notice(CutGbkWhole(own.name + "逃离战场"_gbk, EscapeNoticeBytes), 0);
    }
    if (WkBringsGuardianHome(fight, own, ownId)) {
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendContestCommand(GuardianHomeCommand, {});
        fight.resultCode = GuardianHomeOutcome;
    }
}

// ---- the walk ----

// The walk of entry `slot` of the table to the cell: its footprint leaves the cell it stands on, it
// turns toward the new cell and heads for that cell's stand point; the footprint is stamped at once
// (a walker that is down leaves none), the sprite catches up while the battle runs.
void WkWalk(TKesh_Fight& fight, Human& h, uint8_t table, size_t slot, WkCell to, const std::string& body,
            uint8_t shape) {
    const WkCell from{h.row, h.column};
    // The stand point of both cells is read below; a walker off the grid has nowhere to walk from.
    BattleCell& fromCell = fight.Cell(from.row, from.column);
    BattleCell& toCell = fight.Cell(to.row, to.column);
    BattleMarkMoveRange(fight, from.row, from.column, h.camp, 0, h.moveRange);
    fight.RemoveFootprint(from.row, from.column, shape, h.camp, 1);
    if (to.row != from.row || to.column != from.column) h.gauge = 0;
    BattleMoveUnitToward(fight, 0, to.row, to.column, from.row, from.column, table, static_cast<uint8_t>(slot));
    h.facing = TKesh_Fight::DirectionTo(toCell.screenX, toCell.screenY, fromCell.screenX, fromCell.screenY, h.facing);
    h.row = static_cast<uint8_t>(to.row);
    h.column = static_cast<uint8_t>(to.column);
    h.targetX = toCell.screenX - StandShiftX - fight.viewX;
    h.targetY = toCell.screenY - StandShiftY - fight.viewY;
    if (body.size() == StyledBodyLength) {
        h.arcKind = static_cast<uint8_t>(body[6]);
        h.lift = 0;
        const double dx = static_cast<double>(h.targetX) - h.restX, dy = static_cast<double>(h.targetY) - h.restY;
        h.jumpTotal = static_cast<int32_t>(std::lround(std::sqrt(dx * dx + dy * dy)));
    }
    h.actionPhase = 0;
    h.actionState = WalkingAction;
    h.atRest = 0;
}

// A formation led by the walker (of the own camp) follows it: the pattern's five cells are taken off the
// cells' counters and laid again around the walker's cell.
void WkMoveFormation(TKesh_Fight& fight, int32_t id) {
    const Human& own = fight.fighters[0];
    const int32_t used = std::min<int32_t>(fight.unitCap, TKesh_Fight::FighterCount);
    for (int32_t i = 0; i < used; ++i) {
        Human& f = fight.fighters[static_cast<size_t>(i)];
        if (!f.inUse || f.id != id || f.arrayLaid == 0 || f.camp != own.camp) continue;
        const int32_t pattern = f.arrayLaid / 100 - ArrayArtBase;
        // A formation no pattern belongs to names no counter: the message ends.
        if (pattern < 1 || pattern > 4) throw RangeError();
        const size_t k = static_cast<size_t>(pattern - 1);
        for (const Human::ArrayCell& c : f.arrayCells) {
            // Cells of the pattern that lay beyond the field were never counted (ArrayCellUnused).
            BattleCell* cell = fight.CellAt(c.row, c.column);
            if (cell && cell->effects[k] > 0) --cell->effects[k];
        }
        BattlePlaceArrayMarks(fight, i, pattern);
        return;
    }
}

void WkFighterWalk(TKesh_Fight& fight, const std::string& body) {
    const int32_t id = BattleFieldInt32(body, 0);
    WkCheckOwnCell(fight);
    const WkCell to = WkDestination(body);
    // Slot 0 is never walked here: the server's echo of the own walk only moves the own formation.
    const int32_t used = std::min<int32_t>(fight.usedFighters, TKesh_Fight::FighterCount);
    for (int32_t i = 1; i < used; ++i) {
        Human& f = fight.fighters[static_cast<size_t>(i)];
        if (!f.inUse || f.id != id) continue;
        WkWalk(fight, f, FighterTable, static_cast<size_t>(i), to, body, 0);
        BattleSyncLinkedUnit(fight, i);
        if (!f.defeated) fight.AddFootprint(to.row, to.column, 0, f.camp, 1);
        fight.fightersMoved = 1;
        break;
    }
    WkMoveFormation(fight, id);
}

void WkUnitWalk(TKesh_Fight& fight, const std::string& body) {
    const int32_t id = BattleFieldInt32(body, 0);
    // The id names the slot whatever its range; a slot the table does not hold ends the message.
    const int64_t slot = UnitSlotOfId(id);
    if (slot < 0 || slot >= TKesh_Fight::UnitCount) throw RangeError();
    Human& u = fight.units[static_cast<size_t>(slot)];
    if (!u.inUse || u.id != id) return;
    const WkCell to = WkDestination(body);
    WkWalk(fight, u, UnitTable, static_cast<size_t>(slot), to, body, u.footprintShape);
    if (!u.defeated) fight.AddFootprint(to.row, to.column, u.footprintShape, u.camp, 1);
    fight.unitsMoved = 1;
}

}  // namespace

void BattleCombatantWalk(TKesh_Fight& fight, uint8_t type, const std::string& body) {
    if (type == FighterWalk) WkFighterWalk(fight, body);
    else WkUnitWalk(fight, body);
}
