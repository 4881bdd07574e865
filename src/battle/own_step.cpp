// The own fighter's step, once per sub-tick: it walks, arrives, picks up what lies on the arrival cell
// (the server decides: the client asks or refuses at once), keeps its record in step with the role,
// raises the ready signal for the command panel and repeats the last command. The other fighters walk
// and arrive here too; the tournaments' timed items end here.
#include "battle/own_step.h"

#include <algorithm>
#include <cstdlib>

#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/movement.h"
#include "battle/target_flags.h"
#include "battle/team_fighters.h"
#include "battle/unit_motion.h"
#include "battle/zone_records.h"
#include "features/events/hero_table.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_items.h"
#include "player/zor_role.h"

namespace {

constexpr int32_t FootX = 81, FootY = 91;  // a record is drawn this far up and left of its cell's point
// The slack is inclusive and holds on both axes: with a target of 400, a screen position from 390
// to 410 has arrived and 411 has not.
constexpr int32_t ArrivalSlack = 10;
constexpr uint8_t SpectatorEntry = 6;
constexpr uint8_t PickUpRequest = 228, MountIdle = 226, Confusion = 214, ActionReport = 222;
constexpr int32_t RidableKind = 38179;
constexpr int32_t CarriedItemLimit = 300;
constexpr uint32_t SpectatorCentringMs = 3000;
constexpr int32_t LifeCode = 24, InnerPowerCode = 27;  // the role's qi (the battle's life) and inner force
constexpr size_t ConfusionStatus = 10;
constexpr uint8_t ConfusedCamp = 3, ConfusedAction = 11;
constexpr uint8_t TeamPickUpByte = 2;  // the cell's item byte the team battle's pick-up carries

// Both ends belong to the range, so 9601 and 9603 themselves pass a check for 9601 to 9603.
bool OsIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
bool OsOneOf(int32_t v, std::initializer_list<int32_t> list) { return std::find(list.begin(), list.end(), v) != list.end(); }

bool OsTigerTally(int32_t item) { return OsIn(item, 40421, 40425) || OsIn(item, 33731, 33733); }
bool OsHeadquartersBattle(const TKesh_Fight& f) {
    return f.battleKind == 12 && OsIn(f.setup.battleNumber, 9601, 9603);
}
bool OsZoneBattle(const TKesh_Fight& f) { return OsOneOf(f.battleKind, {5, 11, 13, 15}) || OsHeadquartersBattle(f); }

// Team battle messages go on the transport as they stand.
void OsQueue(std::string m) {
    // With no transport present the message is dropped without a notice.
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::move(m));
}

// The record stands on its cell again: drawn from the cell's point, its arc over.
void OsSettle(TKesh_Fight& f, Human& h) {
    // The screen position is rebuilt from the cell, which removes whatever the arrival slack left
    // over: a cell at 500 with the view at 100 puts the record at 500 - 100 - 81 = 319. If the row
    // and column lie outside the grid, the record still comes to rest but keeps its last screen
    // position. Only the walking state 1 is cleared; another action state stays.
    h.atRest = 1;
    h.arcKind = 0;
    if (h.actionState == 1) h.actionState = 0;
    if (const BattleCell* cell = f.CellAt(h.row, h.column)) {
        h.screenX = h.restX = cell->screenX - f.viewX - FootX;
        h.screenY = h.restY = cell->screenY - f.viewY - FootY;
    }
}

bool OsArrived(const Human& h) {
    // The subtraction is done in 64 bits, so far-apart coordinates cannot overflow it.
    return std::abs(int64_t{h.screenX} - h.targetX) <= ArrivalSlack && std::abs(int64_t{h.screenY} - h.targetY) <= ArrivalSlack;
}

void OsWalk(TKesh_Fight& f, int32_t i) {
    // The path is followed before the step, so the step and the arc work with the waypoint this
    // call has settled on.
    BattleFollowPath(f, 1, static_cast<uint8_t>(i));
    f.StepTowardWaypoint(1, i);
    f.UpdateArc(1, i);
}

void OsOwnArrival(TKesh_Fight& f, Human& own) {
    own.atRest = 1;
    const uint8_t mode = f.battleKind;
    if (mode == 19) {
        // In mode 19 the cell reached is reported before the pick-up rules run, so the arrival
        // message is queued ahead of a pick-up message for the same cell.
        std::string m{static_cast<char>(209), 12};
        m += Tzor_MsgSender::PackWord(own.row) + Tzor_MsgSender::PackWord(own.column);
        OsQueue(std::move(m));
    }
    if (const BattleCell* cell = f.CellAt(own.row, own.column); cell && cell->item != 0) BattlePickUpRules(f, cell->item);
    OsSettle(f, own);
    own.jumpRemaining = 0;
    BattleZoneCellArrival(own.row, own.column, own.camp);
    BattleZoneRefreshSeeThrough();
    f.fightersMoved = 1;
    // The listed modes raise no outcome request on arrival; in the others each own arrival does.
    if (!OsOneOf(mode, {5, 11, 13, 15, 19})) f.outcomeRequest = 1;
}

// The marks of the range highlight, all taken off the used grid.
void OsClearMarks(TKesh_Fight& f) {
    for (int32_t row = 0; row <= f.highestCell; ++row)
        for (int32_t column = 0; column <= f.highestCell; ++column)
            if (BattleCell* cell = f.CellAt(row, column)) cell->moveMark = cell->targetMark = cell->areaMark = 0;
}

// Runs on each sub-tick in which the own fighter stands still, including the one in which it has
// just arrived. Phase 1 is tested before phase 0, so the opening takes two such steps: the first
// centres the view, the next marks the move range. From phase 2 on, neither block runs again.
void OsAtRest(TKesh_Fight& f, Human& own) {
    const bool spectator = f.setup.typeByte == SpectatorEntry;
    if (f.startPhase == 1) {
        OsClearMarks(f);
        BattleMarkMoveRange(f, own.row, own.column, own.camp, 0, own.moveRange);
        f.startPhase = 2;
    }
    if (f.startPhase == 0) {
        if (!spectator) {
            f.pointerX = 400;
            f.pointerY = 300;
        }
        f.CentreViewOnSelf(own.screenX, own.screenY);
        f.startPhase = 1;
    }
    // A spectator's view is held on the own record while the battle clock is below 3000 ms. The
    // first step at or past that sets the flag, and the view is then left alone.
    if (OsZoneBattle(f) && spectator && !f.spectatorCentred) {
        if (f.battleClock.Elapsed() < SpectatorCentringMs) f.CentreViewOnSelf(own.screenX, own.screenY);
        else f.spectatorCentred = true;
    }
    if (f.roleChanged) {
        // The flag is cleared before the syncing because SyncOwnStatus may raise it again to ask
        // for another try; clearing it afterwards would lose that request.
        f.roleChanged = false;
        f.SyncOwnLife();
        f.SyncOwnStatus();
    }
    const TKesh* kesh = find<TKesh>();
    // A missing battle screen counts as no dialogue running.
    if (f.IsReadyToAct() && f.stripShown == 0 && f.selectedCommand == 0 && !spectator && !(kesh && kesh->dialogueRunning))
        f.stripReopenRequest = true;
    if (own.mountIndex >= 0 && own.mountIndex < TKesh_Fight::UnitCount) {
        const Human& mount = f.units[static_cast<size_t>(own.mountIndex)];
        if (mount.kind == RidableKind) {
            // The rider's commands go to the horse: the strip stays shut, and an idle horse is announced once
            // per answer.
            f.stripReopenRequest = false;
            if (!f.ownActionPending && mount.actionState == 0) {
                BattleSendCommand(MountIdle, 0, 0);
                f.ownActionPending = true;
            }
        }
    }
    f.RepeatLastCommand();
}

// The three checks run in sequence rather than as alternatives, so walking, arriving and the
// resting work can all fall into one sub-tick.
void OsOwnStep(TKesh_Fight& f) {
    Human& own = f.fighters[0];
    const int32_t oldX = own.screenX, oldY = own.screenY;
    if (!own.atRest) OsWalk(f, 0);
    if (!own.atRest && OsArrived(own)) OsOwnArrival(f, own);
    if (own.atRest) OsAtRest(f, own);
    // Old minus new: a move from 300 to 306 gives -6. It is taken last, so the snap onto the cell
    // at arrival is included.
    f.ownDeltaX = oldX - own.screenX;
    f.ownDeltaY = oldY - own.screenY;
}

void OsOtherStep(TKesh_Fight& f, int32_t i) {
    Human& h = f.fighters[static_cast<size_t>(i)];
    if (h.atRest) return;
    // Set again on each walking step; OsSettle puts it back to 0 on arrival.
    h.actionState = 1;
    OsWalk(f, i);
    if (!OsArrived(h)) return;
    OsSettle(f, h);
    BattleZoneCellArrival(h.row, h.column, h.camp);
    f.fightersMoved = 1;
}

void OsTimedItems(TKesh_Fight& f) {
    const std::string* const names[] = {&"狂暴丹"_gbk, &"铁甲丸"_gbk, &"不平衡慢跑鞋"_gbk};
    for (int32_t k = 0; k < 3; ++k) {
        TKesh_Fight::TimedItem& t = f.timedItems[static_cast<size_t>(k)];
        if (!t.watch || t.watch->Elapsed() < static_cast<uint32_t>(BattleTimedItemMs(f, k))) continue;
        notices::Notice(t.user + "使用"_gbk + *names[k] + "结束"_gbk, 0);
        // Dropping the watch makes the end happen once: the next pass skips an entry without one.
        t.watch.reset();
        if (k == 2 && f.battleKind == 13) {
            Human& own = f.fighters[0];
            // The move range goes back to the hero table's value; if the hero is not found, it
            // stays as it is.
            if (const HeroRecord* hero = HeroTable::Find(13, own.heroIndex)) own.moveRange = hero->moveRange;
        }
    }
}

}  // namespace

OwnStepHooks& TheOwnStepHooks() {
    static OwnStepHooks hooks;
    return hooks;
}

int32_t BattleTimedItemMs(const TKesh_Fight& fight, int32_t which) {
    // Battle numbers 9601 to 9603 keep the short times even in mode 13. Item 2 thus lasts 120 s in
    // the other mode 13 battles and 30 s elsewhere; items 0 and 1 last 60 s and 30 s.
    const bool longer = fight.battleKind == 13 && !OsIn(fight.setup.battleNumber, 9601, 9603);
    if (which == 2) return longer ? 120000 : 30000;
    return longer ? 60000 : 30000;
}

// The mode picks the rule. Modes 23, 28 and 31 ask for any item, modes 11, 13 and 15 only for a
// tally, and mode 19 sends its own message if a slot is free. Mode 5 handles tallies by carried
// count, while its other items fall through to the weight rule shared with the remaining modes.
void BattlePickUpRules(TKesh_Fight& f, uint16_t item) {
    const uint8_t mode = f.battleKind;
    const bool tally = OsTigerTally(item);
    if (OsOneOf(mode, {23, 28, 31})) BattleSendCommand(PickUpRequest, 0, 0);
    if (OsOneOf(mode, {11, 13, 15}) && tally) BattleSendCommand(PickUpRequest, 0, 0);
    const Human& own = f.fighters[0];
    if (mode == 19 && TeamBattleHasFreeSlot(own.id)) {
        std::string m{static_cast<char>(209), 4};
        m += Tzor_MsgSender::PackWord(item) + Tzor_MsgSender::PackWord(own.row) + Tzor_MsgSender::PackWord(own.column);
        const BattleCell* cell = f.CellAt(own.row, own.column);
        m.push_back(static_cast<char>(cell ? cell->itemBytes[TeamPickUpByte] : 0));
        OsQueue(std::move(m));
    }
    // Without the role nothing is known of the load: no request, no notice.
    const Tzor_Role* role = find<Tzor_Role>();
    if (mode == 5 && tally) {
        // The count must stay below the limit: 299 carried items still allow a request, 300 do
        // not.
        if (f.siegeOver) notices::Notice("胜败已定,无法捡拾虎符"_gbk, 0);
        else if (role && role->CountCarriedItems(false) < CarriedItemLimit) BattleSendCommand(PickUpRequest, 0, 0);
        else notices::Notice("空间不足"_gbk, 0);
        return;
    }
    if (OsOneOf(mode, {11, 13, 15, 19, 23, 28, 31}) || !role) return;
    const Tzor_ItemTable* table = find<Tzor_ItemTable>();
    const int64_t weight = table ? table->WeightOf(item) : 0;
    // Reaching the maximum load exactly still fits: 50 carried plus an item of 50 passes a load of
    // 100. An item table that is absent makes the item weigh 0.
    const bool fits = int64_t{role->GetCarriedWeight()} + weight <= role->GetMaxLoad();
    const bool marker = OsIn(item, 58027, 58030);
    if (fits && !marker) BattleSendCommand(PickUpRequest, 0, 0);
    else if (!marker || OsHeadquartersBattle(f)) notices::Notice("负重不足,无法捡拾"_gbk, 0);
}

void TKesh_Fight::PickUpItem() {
    Human& own = fighters[0];
    if (own.inUse && !own.defeated) OsOwnStep(*this);
    // The used count is capped at the array size, and index 0 is left out because the own fighter
    // has just been stepped.
    const int32_t used = std::min<int32_t>(usedFighters, FighterCount);
    for (int32_t i = 1; i < used; ++i) {
        const Human& h = fighters[static_cast<size_t>(i)];
        if (!h.inUse || h.defeated) continue;
        try {
            OsOtherStep(*this, i);
        } catch (const RangeError&) {
            // A path cell outside the grid ends this fighter's step; the others go on.
        }
    }
    if (battleKind == 11 || battleKind == 13) OsTimedItems(*this);
    // The hook is asked only in mode 15, since the mode is tested first.
    if (battleKind == 15 && TheOwnStepHooks().expireRunEffect()) own.moveRange = 4;
}

void TKesh_Fight::SyncOwnLife() {
    // In these modes the role's values are not copied, so the fighter's life and inner power here
    // stay untouched.
    if (OsOneOf(battleKind, {11, 13, 15, 19})) return;
    const Tzor_Role* role = find<Tzor_Role>();
    if (!role) return;
    Human& own = fighters[0];
    own.life = static_cast<int32_t>(std::clamp<int64_t>(role->Attr(LifeCode), INT32_MIN, INT32_MAX));
    const int32_t inner = static_cast<int32_t>(std::clamp<int64_t>(role->Attr(InnerPowerCode), INT32_MIN, INT32_MAX));
    // A fall is taken at once, a rise only while healed is 0, and it then sets healed. From 80, a
    // role value of 100 is taken; a further rise to 120 is ignored while healed stays 1, but a
    // drop to 60 still goes through.
    if (inner < own.innerPower) {
        own.innerPower = inner;
    } else if (inner > own.innerPower && own.healed == 0) {
        own.healed = 1;
        own.innerPower = inner;
    }
}

void TKesh_Fight::SyncOwnStatus() {
    Human& own = fighters[0];
    // Slot 0 is never copied, and the loop stops at the shorter of the two arrays.
    if (const Tzor_Role* role = find<Tzor_Role>())
        for (size_t t = 1; t < Tzor_Role::StatusCount && t < own.statusSlots.size(); ++t)
            own.statusSlots[t] = static_cast<uint16_t>(role->statuses[t]);
    // A pending action ends the method here without asking for a retry, which also keeps the
    // confusion command from being sent twice for one answer.
    if (own.statusSlots[ConfusionStatus] == 0 || ownActionPending) return;
    if (!IsReadyToAct()) {
        // Not ready yet: the next step tries again.
        roleChanged = true;
        return;
    }
    // The camp must be saved before the next line overwrites it.
    own.homeCamp = own.camp;
    own.camp = ConfusedCamp;
    BattleSendCommand(Confusion, 0, 0);
    own.actionKind = ConfusedAction;
    own.pendingCommand = ConfusedAction;
    ownActionPending = true;
    BattleSendCommand(ActionReport, 0, 0);
    // Targeting under way, selected or still being validated, is dropped before the command is
    // finished, as the confused action has taken its place.
    if (selectedCommand != 0 || validatingCommand != 0) ClearTargeting();
    FinishCommand(true);
}
