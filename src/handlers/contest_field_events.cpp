/*
 * Decodes battle-event messages and writes their values straight into the running fight, the own
 * role, the scene tags and the stage-event slots, looking those objects up with find for each
 * message and testing for their absence. The Handle functions pick a routine by sub-code; the
 * routines read fields at fixed offsets, with list entries from offset 1 unless a further selector
 * byte comes first. Combatants are named by id: below FirstUnitId a fighter, above it a unit whose
 * number and kind are packed into the id. Lists are applied entry by entry, so a RangeError in the
 * middle leaves the earlier entries in force.
 */
#include "handlers/contest_field_events.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "battle/event_texts.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/unit_behaviour.h"
#include "features/events/npc_hero_roles.h"
#include "features/events/stage_events.h"
#include "battle/handlers/battle_messages.h"
#include "hud/zor_commandform.h"
#include "player/zor_role.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

using bytes::At;
using bytes::GetI32;
using bytes::GetU16;

// Also serves as the tag by which CellMarks tells its own marks from other items when it wipes the
// field.
constexpr uint16_t EventMarker = StageEvents::EventCellMarker;
// The part of the battlefield the event cell marks are cleared from, and the cell plan's side.
constexpr int32_t MarkClearSide = 151;
// Plan coordinates run from 0 to 150 but arrive as bytes, so 151 to 255 have to be refused before
// a cell is addressed.
constexpr int32_t PlanSide = 151;
// Limits in bytes, not characters: a Chinese character takes two bytes in GBK, so 30 bytes hold 15
// of them and 16 bytes hold 8.
constexpr size_t LabelBytes = 30, RankNameBytes = 16;
constexpr int32_t PlaceAction = 112901, PlaceActionLength = 10;
constexpr int32_t MarkerBattleground = 1736603;
constexpr uint16_t MarkerItem = 37283, RankMarkerItem = 58987;

// The message numbers the labels from 1, so label 1 is element 0 and label 8 the last; StatusLabel
// checks that range before indexing.
const std::array<std::string, 8>& StatusLabels() {
    static const std::array<std::string, 8> labels = {"狂暴"_gbk, "超狂暴"_gbk, "铁甲"_gbk, "超铁甲"_gbk,
                                                      "无敌"_gbk, "无状态"_gbk, "隐身"_gbk, "恢复"_gbk};
    return labels;
}

TKesh_Fight* Fight() { return find<TKesh_Fight>(); }

// Entries of `size` bytes from offset `from` to the end of the body; a cut tail is no entry.
size_t EntryCount(std::string_view body, size_t from, size_t size) {
    // The comparison comes first because the subtraction is unsigned and would wrap for an empty
    // body. A 12-byte body read from 1 in entries of 5 gives 11 / 5 = 2, and the last byte is
    // ignored.
    return body.size() > from ? (body.size() - from) / size : 0;
}

// Refuses a negative number by throwing, which ends the whole message and not just the entry. It
// also reads values and scores that are not ids.
int32_t NonNegativeId(std::string_view body, size_t at) {
    const int32_t id = GetI32(body, at);
    if (id < 0) throw RangeError();
    return id;
}

// Gives 0 when there is no role, so OwnFighter then searches for id 0.
int32_t OwnId() {
    const Tzor_Role* role = find<Tzor_Role>();
    return role ? role->id : 0;
}

// The first fighter in use with the id, null when none.
Human* FighterInUse(TKesh_Fight& f, int32_t id) {
    const int32_t i = f.FindFighterById(id);
    return i < 0 ? nullptr : &f.fighters[static_cast<size_t>(i)];
}

Human* OwnFighter(TKesh_Fight& f) { return FighterInUse(f, OwnId()); }

// The stored count is capped at the table size so that loops over it stay inside the fighters
// array.
int32_t UsedFighters(const TKesh_Fight& f) { return std::min<int32_t>(f.usedFighters, TKesh_Fight::FighterCount); }

// The merged-table entry that follows a fighter's life: the first whose player id is the id.
void MergedLife(TKesh_Fight& f, int32_t id, int32_t life) {
    const size_t n = std::min<size_t>(f.merged.size(), TKesh_Fight::MergedCount);
    for (size_t i = 0; i < n; ++i)
        if (f.merged[i].kind == id) {
            f.merged[i].life = life;
            return;
        }
}

// The life change as a standing combatant shows it; a fallen one only takes the value.
void ApplyLife(TKesh_Fight& f, Human& h, int32_t slot, bool unit, int32_t life) {
    if (h.life > 0) {
        // Both marks compare against the old life, so they must be set before h.life is
        // overwritten. An equal value sets neither, though lifeChanged is still raised below.
        if (life < h.life) h.damagedCounter = 1;
        if (life > h.life) h.healed = 1;
        // Old life minus new: 500 to 380 gives 120, and a healing from 500 to 650 gives -150. The
        // difference is taken in 64 bits because life may be any 32-bit number and a signed
        // overflow would be undefined.
        h.pendingDamage = static_cast<int32_t>(static_cast<int64_t>(h.life) - life);
        h.life = life;
        // The maximum is raised along with the life, so a standing combatant's life does not end
        // up above it.
        if (h.maxLife < life) h.maxLife = life;
        h.lifeChanged = 1;
        // Called whatever the new life is, with no test for zero here, and only once h.life holds
        // the new value.
        f.MarkUnitDefeated(slot, unit);
    }
    // A fighter at 0 that is sent 300 takes it here, without the healed mark or a pending amount.
    // A unit at 0 keeps its 0, since both branches pass it by.
    if (!unit) {
        f.lifeChanged = 1;
        h.life = life;
    }
}

// The slot comes from pointer distance, so h must be an element of f.fighters itself; a copy or an
// entry of the merged table would give a meaningless number.
int32_t FighterSlot(const TKesh_Fight& f, const Human& h) { return static_cast<int32_t>(&h - f.fighters.data()); }

// Timers are numbered from 1 and stored from 0, so a timer of 0 would index out of range. Callers
// pass a checked 1 to 3, or the fixed 4 used for statuses. A timer already running is replaced by
// a new one.
void RestartTimer(TKesh_Fight& f, size_t timer, std::string caption) {
    f.eventTimers[timer - 1].emplace();
    f.eventTimerCaptions[timer - 1] = std::move(caption);
}

void FreeTimer(TKesh_Fight& f, size_t timer) {
    f.eventTimers[timer - 1].reset();
    f.eventTimerCaptions[timer - 1].clear();
}

// Called even when there is no role to write to, so that a bad coordinate ends the message in
// either case.
void CheckPlanCell(uint8_t x, uint8_t y) {
    if (x >= PlanSide || y >= PlanSide) throw RangeError();
}

// Points at the cell's bytes inside the role's own plan: byte 0 is the value placed by sub-code
// 55, byte 1 the mark loaded by 58.
uint8_t* PlanCell(Tzor_Role& role, uint8_t x, uint8_t y) {
    CheckPlanCell(x, y);
    return role.HeadquartersCell(x, y);
}

// ---- cell marks ----

void ClearEventCell(BattleCell& c) {
    c.item = 0;
    c.itemCamp = 0;
    c.itemBytes[0] = c.itemBytes[1] = 0;
}

// Replaces the whole set of marks in three steps: note the slots, wipe the old marks from the
// field, put the noted ones down. An empty list thus only removes marks. The slots are noted even
// when there is no fight.
void CellMarks(std::string_view body) {
    StageEvents* stage = find<StageEvents>();
    const size_t n = EntryCount(body, 1, 4);
    if (stage) {
        stage->CellMarkSlots.fill({});
        for (size_t k = 0; k < n; ++k) {
            // Too many entries throw before the field has been touched, so the old marks stay on
            // the cells while the slots already hold the new ones.
            if (k >= stage->CellMarkSlots.size()) throw RangeError();
            stage->CellMarkSlots[k] = {GetU16(body, 1 + 4 * k), GetU16(body, 3 + 4 * k), EventMarker};
        }
    }
    TKesh_Fight* f = Fight();
    if (!f || !stage) return;
    for (int32_t row = 0; row < MarkClearSide; ++row)
        for (int32_t column = 0; column < MarkClearSide; ++column) {
            BattleCell& c = f->Cell(row, column);
            // Other items on the field are left alone; only cells that carry the event marker are
            // emptied.
            if (c.item == EventMarker) ClearEventCell(c);
        }
    for (size_t k = 0; k < stage->CellMarkSlots.size(); ++k) {
        const StageEvents::CellMark& m = stage->CellMarkSlots[k];
        // Tells the slots this message filled from those left at their default by the fill above.
        if (m.marker != EventMarker) continue;
        // The slot stays noted; a cell past the battlefield ends the message here.
        if (m.row > TKesh_Fight::HighestCell || m.column > TKesh_Fight::HighestCell) throw RangeError();
        BattleCell& c = f->Cell(m.row, m.column);
        c.itemBytes[0] = static_cast<uint8_t>(m.row);
        c.itemBytes[1] = static_cast<uint8_t>(m.column);
        c.item = EventMarker;
        if (k >= 1) f->cellItemsChanged = 1;
    }
}

void CellMarkOperation(std::string_view body) {
    const uint8_t op = At(body, 1);
    // The column comes before the row in this message, while the cell is addressed by row first.
    const uint16_t column = GetU16(body, 2), row = GetU16(body, 4);
    TKesh_Fight* f = Fight();
    if (!f) return;
    if (column > TKesh_Fight::HighestCell || row > TKesh_Fight::HighestCell) throw RangeError();
    BattleCell& c = f->Cell(row, column);
    // Operation 0 empties the cell whatever item it holds, not only an event marker. Operations
    // other than 0 and 1 change nothing.
    if (op == 0) {
        c.item = 0;
        c.itemCamp = 0;
    } else if (op == 1) {
        c.item = EventMarker;
        f->cellItemsChanged = 1;
    }
}

// ---- life ----

void FighterLives(std::string_view body) {
    TKesh_Fight* f = Fight();
    if (!f) return;
    const size_t n = EntryCount(body, 1, 6);
    for (size_t k = 0; k < n; ++k) {
        const int32_t id = NonNegativeId(body, 1 + 6 * k);
        // Life is an unsigned 16-bit number here, at most 65535. CombatantLives uses 32 bits,
        // which units with up to 600000 life need.
        const int32_t life = GetU16(body, 5 + 6 * k);
        // Whether or not the fighter is in use: a fighter that left still takes its last value.
        const int32_t used = UsedFighters(*f);
        for (int32_t i = 0; i < used; ++i) {
            Human& h = f->fighters[static_cast<size_t>(i)];
            if (h.id != id) continue;
            ApplyLife(*f, h, i, false, life);
            break;
        }
        MergedLife(*f, id, life);
    }
}

// The maximum life the server's event units are known to have, 0 for other kinds.
int32_t EventUnitMaxLife(int32_t kind) {
    if (kind == 58058 || kind == 58059) return 600000;
    if (kind == 58066) return 350000;
    if (kind == 58067 || kind == 58072) return 300000;
    if (kind >= 58068 && kind <= 58071) return 320000;
    if (kind >= 58088 && kind <= 58097) return 15000;
    if (kind == 58128 || kind == 58129) return 90000;
    if (kind == 58130) return 70000;
    if (kind >= 58131 && kind <= 58135) return 50000;
    return 0;
}

// Kinds 58128 and 58129 are left out although they have a known maximum life: they take the life
// but no behaviour. The other kinds with a known maximum are all here.
bool EventUnitBehaves(int32_t kind) {
    return kind == 58058 || kind == 58059 || (kind >= 58066 && kind <= 58072) || (kind >= 58088 && kind <= 58097) ||
           (kind >= 58130 && kind <= 58135);
}

void UnitLife(TKesh_Fight& f, int32_t id, int32_t life) {
    // The last five digits of the id are the kind, and the digits between them and FirstUnitId the
    // unit number: a remainder of 1258066 gives 1258066 / 100000 = unit 12.
    const int32_t n = (id % FirstUnitId) / 100000, kind = id % 100000;
    // The id can name unit 999; the table has 250.
    if (n >= TKesh_Fight::UnitCount) return;
    Human& u = f.units[static_cast<size_t>(n)];
    // The kind must match as well as the slot, so an entry for a unit that is gone does not hit a
    // unit of another kind now in its place.
    if (!u.inUse || u.kind != kind) return;
    // A result of 0 leaves the maximum as it is. This comes before ApplyLife, which may still
    // raise the maximum if the life sent is higher.
    if (const int32_t max = EventUnitMaxLife(kind)) u.maxLife = max;
    if (EventUnitBehaves(kind)) {
        u.behaviourReady = 1;
        // The slot's profile is taken over only when the call returns true; otherwise the unit
        // keeps the behaviour it had.
        if (BattleSetUnitBehaviour(f, n)) u.behaviour = f.behaviourProfiles[static_cast<size_t>(n)];
    }
    ApplyLife(f, u, n, true, life);
}

void CombatantLives(std::string_view body) {
    TKesh_Fight* f = Fight();
    if (!f || body.size() < 8) return;
    const size_t n = EntryCount(body, 1, 8);
    for (size_t k = 0; k < n; ++k) {
        const int32_t id = GetI32(body, 1 + 8 * k), life = GetI32(body, 5 + 8 * k);
        // An id equal to FirstUnitId is neither fighter nor unit and reaches only the merged
        // table. Unlike in FighterLives, a fighter must be in use to take the value, and a
        // negative id does not throw.
        if (id < FirstUnitId) {
            if (Human* h = FighterInUse(*f, id)) ApplyLife(*f, *h, FighterSlot(*f, *h), false, life);
        } else if (id > FirstUnitId) {
            UnitLife(*f, id, life);
        }
        MergedLife(*f, id, life);
    }
}

// ---- statuses ----

void StatusEntries(uint8_t sub, std::string_view body) {
    TKesh_Fight* f = Fight();
    if (!f) return;
    const size_t n = EntryCount(body, 1, 5);
    for (size_t k = 0; k < n; ++k) {
        const int32_t id = GetI32(body, 1 + 5 * k);
        const uint8_t status = At(body, 5 + 5 * k);
        Human* h = FighterInUse(*f, id);
        if (!h) continue;
        if (status == 0) {
            h->statusTimer = 0;
            h->statusShow = 0;
            FreeTimer(*f, 4);
            notices::Notice(h->name + "中毒状态已解除"_gbk, 0);
            continue;
        }
        // Stays null for a status the sub-code does not know, and the entry is then skipped.
        // Sub-code 31 knows 28, 29, 31 and 32; sub-code 43 knows 20 and 21.
        const char* caption = nullptr;
        if (sub == 31) {
            caption = status == 28 ? "4" : status == 29 ? "3" : status == 31 ? "2" : status == 32 ? "1" : nullptr;
        } else {
            caption = status == 20 ? "4" : status == 21 ? "3" : nullptr;
        }
        if (!caption) continue;
        h->statusTimer = 200;
        h->statusShow = 200;
        // Timer 4 is one for the whole fight, not one per fighter: a later entry restarts it with
        // its own caption, and status 0 for any fighter in use frees it.
        RestartTimer(*f, 4, caption);
        // The special skill of hero role n (1..36), or special skill n (1..23).
        const std::string& skill = sub == 31 ? NpcHeroRoleSkills[status - 1] : SpecialSkills[status];
        notices::Notice(h->name + "中了"_gbk + skill, 0);
    }
}

void PhaseChange(std::string_view body) {
    const int32_t id = GetI32(body, 1);
    const uint8_t change = At(body, 5);
    TKesh_Fight* f = Fight();
    if (!f) return;
    Human* h = FighterInUse(*f, id);
    if (!h) return;
    // The two changes set separate flags, and neither takes back what the other set.
    if (change == 1) {
        h->phaseFlags[0] = 1;
        h->phaseValues[0] = 21;
    } else if (change == 2) {
        h->phaseFlags[1] = 1;
        h->phaseValues[1] = h->phaseValues[2] = 0;
    }
}

// Visits every fighter in use, so an effect reaches each slot that carries the id, where
// FighterInUse would stop at the first.
template <typename Fn> void EachFighterInUse(TKesh_Fight& f, Fn fn) {
    const int32_t used = UsedFighters(f);
    for (int32_t i = 0; i < used; ++i)
        if (Human& h = f.fighters[static_cast<size_t>(i)]; h.inUse) fn(h);
}

void FighterEffect(std::string_view body) {
    const int32_t id = GetI32(body, 1);
    const uint8_t change = At(body, 5);
    TKesh_Fight* f = Fight();
    if (!f || (change != 1 && change != 2)) return;
    EachFighterInUse(*f, [&](Human& h) {
        if (h.id != id) return;
        // Change 1 turns effect 6 on; change 2 turns off whatever effect the fighter shows,
        // including one set by PairEffect.
        h.effectKind = change == 1 ? 6 : 0;
        h.effectOn = change == 1 ? 1 : 0;
    });
}

void PairEffect(std::string_view body) {
    const int32_t idA = GetI32(body, 1), idB = GetI32(body, 5);
    const uint8_t effect = At(body, 9);
    TKesh_Fight* f = Fight();
    if (!f) return;
    // The effect number decides which of the two shows it: 3 goes to the first id, and 1, 2, 4, 5
    // and 7 to the second. Number 6, which FighterEffect sets, is not accepted here.
    int32_t target = 0;
    if (effect == 3) target = idA;
    else if (effect == 1 || effect == 2 || effect == 4 || effect == 5 || effect == 7) target = idB;
    else return;
    EachFighterInUse(*f, [&](Human& h) {
        if (h.id != target) return;
        h.effectKind = effect;
        h.effectOn = 1;
    });
}

void StatusLabel(std::string_view body) {
    const int32_t id = GetI32(body, 1);
    const uint8_t label = At(body, 5);
    TKesh_Fight* f = Fight();
    if (!f || id >= FirstUnitId || label < 1 || static_cast<size_t>(label) > StatusLabels().size()) return;
    Human* h = FighterInUse(*f, id);
    if (!h) return;
    h->labelShown = 1;
    h->labelText = CutGbkWhole(StatusLabels()[label - 1u], LabelBytes);
    h->labelX = h->screenX + 120;
    h->labelY = h->screenY + 30;
}

void ClearStatusValues(bool players) {
    TKesh_Fight* f = Fight();
    if (!f) return;
    // The merged table mixes players and units, so the id decides which entries are cleared; an id
    // equal to FirstUnitId belongs to neither side.
    auto matches = [players](const Human& h) { return h.inUse && (players ? h.id < FirstUnitId : h.id > FirstUnitId); };
    for (Human& h : f->merged)
        if (matches(h)) h.statusSlots.fill(0);
    if (players) {
        for (Human& h : f->fighters)
            if (matches(h)) h.statusSlots.fill(0);
        if (Tzor_Role* role = find<Tzor_Role>()) role->ClearStatusValues();
    } else {
        for (Human& h : f->units)
            if (matches(h)) h.statusSlots.fill(0);
    }
}

// ---- cell plan ----

void PlaceOnPlan(std::string_view body) {
    const int32_t id = GetI32(body, 1);
    const uint8_t x = At(body, 5), y = At(body, 6), value = At(body, 7);
    Tzor_Role* role = find<Tzor_Role>();
    // The plan is written before the fight is looked at, so it stays right when there is no fight
    // or the player is unknown.
    if (role) PlanCell(*role, x, y)[0] = value;
    else CheckPlanCell(x, y);
    const Tzor_PlayerManager* players = find<Tzor_PlayerManager>();
    TKesh_Fight* f = Fight();
    if (!f || !players || players->IndexOfId(id) < 0) return;
    Human* h = FighterInUse(*f, id);
    if (!h) return;
    h->actionState = 3;
    h->actionTimer = 0;
    h->actionPhase = 1;
    h->actionNumber = PlaceAction;
    h->placeActionLength = PlaceActionLength;
    // The present cell is noted as the start of the action; row and column themselves are not
    // moved here, only the target is set.
    h->previousRow = h->row;
    h->previousColumn = h->column;
    // x is the row and y the column, the same reading as the x * DeploySide + y index in
    // TakeFromPlan.
    h->actionTargetRow = x;
    h->actionTargetColumn = y;
}

void TakeFromPlan(std::string_view body) {
    const uint8_t x = At(body, 1), y = At(body, 2);
    CheckPlanCell(x, y);
    Tzor_Role* role = find<Tzor_Role>();
    uint8_t* plan = role ? PlanCell(*role, x, y) : nullptr;
    // The placed value is handed to the fight before the plan cell is emptied below; the other way
    // round it would be lost. Without a role the item handed over is 0.
    if (TKesh_Fight* f = Fight())
        f->placedCellItems[static_cast<size_t>(x) * TKesh_Fight::DeploySide + y] = {plan ? plan[0] : uint8_t{0}, 1, 0};
    if (plan) plan[0] = plan[1] = 0;
}

void LoadPlanMarks(std::string_view body) {
    Tzor_Role* role = find<Tzor_Role>();
    // Cleared first because the message lists only the cells that have a mark.
    if (role) role->ClearHeadquartersPlan();
    const size_t n = EntryCount(body, 1, 3);
    for (size_t k = 0; k < n; ++k) {
        const uint8_t x = At(body, 1 + 3 * k), y = At(body, 2 + 3 * k), mark = At(body, 3 + 3 * k);
        if (role) PlanCell(*role, x, y)[1] = mark;
        else CheckPlanCell(x, y);
    }
}

// Empties the cell as TakeFromPlan does, but hands no item to the fight.
void ClearPlanCell(std::string_view body) {
    const uint8_t x = At(body, 1), y = At(body, 2);
    CheckPlanCell(x, y);
    if (Tzor_Role* role = find<Tzor_Role>()) {
        uint8_t* plan = PlanCell(*role, x, y);
        plan[0] = plan[1] = 0;
    }
}

void EventState(std::string_view body) {
    const uint8_t state = At(body, 1);
    if (Tzor_Role* role = find<Tzor_Role>()) {
        // States 1 to 12 are stored with the current tick; any other byte counts as no state, with
        // tick 0.
        if (state >= 1 && state <= 12) role->SetEventState(state, FrameTick);
        else role->SetEventState(0, 0);
    }
    TKesh_Fight* f = Fight();
    if (!f) return;
    // States 10, 11 and 12 become sides 1, 2 and 3; other states leave the side as it was.
    if (state >= 10 && state <= 12) f->sideState = {static_cast<uint8_t>(state - 9), 1, 0};
    // State 8 gives range 7 and every other state 4, which also takes back an increase made by
    // HandleEventTimer.
    if (Human* own = OwnFighter(*f)) own->moveRange = state == 8 ? 7 : 4;
}

// ---- lists ----

void LabelKind(std::string_view body) {
    const uint8_t kind = At(body, 1);
    if (auto* panel = find<Tzor_CommandForm>()) panel->battleLabelKind = kind;
    TKesh_Fight* f = Fight();
    if (!f) return;
    // The peace button (34) names the stance the panel now holds.
    f->SetPeaceButtonLabel(kind);
}

void CampTable(std::string_view body) {
    const uint8_t table = At(body, 1);
    TKesh_Fight* f = Fight();
    if (!f || table > 1) return;
    auto& entries = table == 0 ? f->campTableA : f->campTableB;
    entries = {};
    // There is no entry count in the message: slot k is read at 2 + 2k for the full length of the
    // table, so the body must carry all of it.
    for (size_t k = 0; k < entries.size(); ++k) entries[k] = {At(body, 2 + 2 * k), At(body, 3 + 2 * k)};
}

void AppendMarkers(std::string_view body) {
    TKesh_Fight* f = Fight();
    if (!f) return;
    const size_t n = EntryCount(body, 1, 2);
    for (size_t k = 0; k < n; ++k) {
        const uint8_t row = At(body, 1 + 2 * k), column = At(body, 2 + 2 * k);
        // A reference, so the increment below moves the stored count and new markers go behind
        // those of earlier messages. A full list throws, and the markers added before that stay.
        uint8_t& count = f->markerCounts[0];
        if (count >= TKesh_Fight::MarkersPerList) throw RangeError();
        f->markers[0][count++] = {column, row, 0, 1};
    }
}

void BattlegroundMarker(std::string_view body) {
    const uint8_t op = At(body, 1), row = At(body, 2), column = At(body, 3);
    TKesh_Fight* f = Fight();
    if (!f) return;
    // Operation 0 passes the marker's item and any other operation passes item 0. In other battles
    // only the changed flag below is raised.
    if (f->setup.battleNumber == MarkerBattleground) f->SetCellMarker(column, row, 2, op == 0 ? MarkerItem : 0, op);
    f->cellItemsChanged = 1;
}

void Ranking(TKesh_Fight& f, std::string_view rest) {
    StageEvents* stage = find<StageEvents>();
    if (!stage) return;
    // Only the three leading places are emptied; slot 3 holds the own entry written by OwnRank and
    // must survive a new ranking.
    for (size_t k = 0; k < 3; ++k) stage->RankSlots[k] = {};
    Tzor_PlayerManager* players = find<Tzor_PlayerManager>();
    const size_t n = EntryCount(rest, 0, 6);
    for (size_t k = 0; k < n; ++k) {
        if (k >= stage->RankSlots.size()) throw RangeError();
        const int32_t id = GetI32(rest, 6 * k);
        const uint16_t value = GetU16(rest, 4 + 6 * k);
        const int32_t index = players ? players->IndexOfId(id) : -1;
        // An unknown player leaves its place empty and the later ones do not move up: with the
        // second of three unknown, slots 0 and 2 are filled.
        if (index < 0) continue;
        const Tzor_Player* player = players->GetPlayer(index);
        stage->RankSlots[k] = {id, CutGbkWhole(player ? player->name : std::string{}, RankNameBytes), value};
        if (Human* h = FighterInUse(f, id)) h->mode28Mark = 1;
    }
}

void OwnRank(std::string_view rest) {
    const uint16_t value = GetU16(rest, 0);
    StageEvents* stage = find<StageEvents>();
    const Tzor_Role* role = find<Tzor_Role>();
    if (stage) stage->RankSlots[3] = {OwnId(), role ? CutGbkWhole(role->name, RankNameBytes) : std::string{}, value};
}

void EffectNotice(std::string_view rest, bool warGod) {
    const uint8_t effect = At(rest, 0);
    // Ordinary effects run from 1 to 19, the war god's from 15 to 19; the check also keeps the
    // index into EffectNames within those numbers.
    if (effect < (warGod ? 15 : 1) || effect > 19) return;
    const std::string& name = EffectNames[effect];
    notices::Notice((warGod ? "大战神施展"_gbk : "效果:"_gbk) + name, 0);
    if (warGod) return;
    constexpr std::array<uint8_t, 6> Clocked = {5, 6, 7, 8, 11, 12};
    // The tick slot is the position in the list plus one: effect 5 uses slot 1, effect 8 slot 4,
    // effect 12 slot 6.
    for (size_t i = 0; i < Clocked.size(); ++i)
        if (Clocked[i] == effect) BattleScreen().effectTicks[i + 1] = FrameTick;
}

void Watch(std::string_view rest) {
    const int32_t id = GetI32(rest, 0);
    Tzor_PlayerManager* players = find<Tzor_PlayerManager>();
    if (!players) return;
    const Tzor_ManManager* men = find<Tzor_ManManager>();
    // The old mark must be lifted while watchedId still names the old character, before it is
    // overwritten below.
    if (players->watchedId != id && men)
        if (Tzor_Man* old = men->FindMan(players->watchedId)) old->watchedMark = 0;
    players->watchedId = id;
    if (men && players->IndexOfId(id) >= 0)
        if (Tzor_Man* man = men->FindMan(id)) man->watchedMark = 1;
}

void RankingParts(std::string_view body) {
    const uint8_t part = At(body, 1);
    // The part's own data starts after two bytes. A body of exactly two gives an empty rest, while
    // substr throws on a shorter one.
    const std::string_view rest = body.substr(2);
    // Handled before the battle checks because it changes only the watched player and needs no
    // fight of kind 28.
    if (part == 7) return Watch(rest);
    TKesh_Fight* f = Fight();
    if (!f || f->battleKind != 28) return;
    switch (part) {
        case 1: return Ranking(*f, rest);
        case 2: return OwnRank(rest);
        case 3:
            // Each entry is operation, row, column, whereas SetCellMarker takes the column first,
            // hence offset 2 before offset 1.
            for (size_t k = 0, n = EntryCount(rest, 0, 3); k < n; ++k)
                f->SetCellMarker(At(rest, 3 * k + 2), At(rest, 3 * k + 1), 2, RankMarkerItem, At(rest, 3 * k));
            return;
        case 4: return EffectNotice(rest, false);
        case 5: return EffectNotice(rest, true);
        case 6:
            f->markers[1] = {};
            f->markerCounts[1] = 0;
            return;
        default: return;
    }
}

}  // namespace

void HandleBattleCellMarks(uint8_t sub, std::string_view body) {
    if (sub == 25) CellMarks(body);
    else CellMarkOperation(body);
}

void HandleBattleEventValues(uint8_t, std::string_view body) {
    if (!Fight()) return;
    const size_t n = EntryCount(body, 1, 5);
    for (size_t k = 0; k < n; ++k) {
        // Checked for every entry, so a negative value throws even when the byte after it names
        // neither score.
        const int32_t value = NonNegativeId(body, 1 + 5 * k);
        const uint8_t which = At(body, 5 + 5 * k);
        if (which == 1) BattleScreen().eventScoreA = value;
        else if (which == 2) BattleScreen().eventScoreB = value;
    }
}

void HandleEventTimer(uint8_t sub, std::string_view body) {
    const int32_t id = NonNegativeId(body, 1);
    const uint8_t timer = At(body, 5);
    TKesh_Fight* f = Fight();
    const Tzor_ManManager* men = find<Tzor_ManManager>();
    if (!f || !men) return;
    const Tzor_Man* man = men->FindMan(id);
    if (!man) return;
    // Only 1 to 3 may be set from here, since 4 is the status timer. A character missing from the
    // scene ends the message earlier, without a throw.
    if (timer < 1 || timer > 3) throw RangeError();
    const Tzor_Player* player = man->Player();
    RestartTimer(*f, timer, player ? player->name : std::string{});
    // Adds to the present range instead of setting it, so a range of 4 becomes 8.
    if (sub == 40 && timer == 3 && f->battleKind == 13)
        if (Human* own = OwnFighter(*f)) own->moveRange = static_cast<uint8_t>(own->moveRange + 4);
}

void HandleBattleLife(uint8_t sub, std::string_view body) {
    switch (sub) {
        case 29:
        case 41: {
            const uint16_t value = GetU16(body, 1);
            TKesh_Fight* f = Fight();
            if (!f) return;
            // Sub-code 29 caps the value at 1000 and 41 takes it whole: 1500 is stored as 1000 by
            // the one and as 1500 by the other.
            if (Human* own = OwnFighter(*f)) own->tournamentSlow = sub == 29 ? std::min<int32_t>(value, 1000) : value;
            return;
        }
        case 30: return FighterLives(body);
        case 42: return CombatantLives(body);
        default: return;
    }
}

void HandleBattleStatus(uint8_t sub, std::string_view body) {
    switch (sub) {
        case 31:
        case 43: return StatusEntries(sub, body);
        case 45: return PhaseChange(body);
        case 118: return FighterEffect(body);
        case 119: return PairEffect(body);
        case 191: return StatusLabel(body);
        case 196: return ClearStatusValues(true);
        case 197: return ClearStatusValues(false);
        default: return;
    }
}

void HandleCharacterTags(uint8_t sub, std::string_view body) {
    Tzor_SceneCtrl* scene = find<Tzor_SceneCtrl>();
    Tzor_Role* role = find<Tzor_Role>();
    if (sub == 38) {
        const uint16_t value = GetU16(body, 1);
        if (!scene || !role) return;
        // The value counts only if the own character already has a tag in the scene, so the
        // message that lists the tags has to come first.
        for (const Tzor_SceneCtrl::CharacterTag& t : scene->characterTags)
            if (t.id == role->id) {
                role->SetTagValue(value);
                return;
            }
        return;
    }
    const size_t n = EntryCount(body, 1, 7);
    for (size_t k = 0; k < n; ++k) {
        const int32_t id = GetI32(body, 1 + 7 * k);
        uint8_t kind = At(body, 5 + 7 * k);
        const uint8_t a = At(body, 6 + 7 * k), b = At(body, 7 + 7 * k);
        // The two characters are the byte values 41 and 42, stored as kinds 22 and 23.
        if (kind == ')') kind = 22;
        else if (kind == '*') kind = 23;
        if (scene) {
            auto& tags = scene->characterTags;
            // Id 0 marks a free slot, so it is not searched for as a character. A known id is
            // updated in place and a new one takes the first free slot; when none is free, the tag
            // is dropped.
            auto it = id != 0 ? std::find_if(tags.begin(), tags.end(), [id](const auto& t) { return t.id == id; }) : tags.end();
            if (it != tags.end()) {
                it->kind = kind;
                it->a = a;
                it->b = b;
            } else {
                auto free = std::find_if(tags.begin(), tags.end(), [](const auto& t) { return t.id == 0; });
                if (free != tags.end()) *free = {id, kind, a, b};
            }
        }
        TKesh_Fight* f = Fight();
        if (!f || f->battleKind != 13) continue;
        const size_t used = std::min<size_t>(f->usedFighters, f->merged.size());
        for (size_t i = 0; i < used; ++i)
            if (f->merged[i].id == id) {
                f->merged[i].tagValue = role ? role->tagValue : 0;
                break;
            }
    }
}

void HandlePairSlots(uint8_t sub, std::string_view body) {
    const uint8_t a = At(body, 1), b = At(body, 2);
    // Only sub-code 48 carries a value; the other form has just the pair and reads no further.
    const uint16_t value = sub == 48 ? GetU16(body, 3) : 0;
    TKesh_Fight* f = Fight();
    if (!f) return;
    auto& slots = f->pairSlots;
    // A value of 0 marks a free slot. Sub-code 48 fills the first free one, other sub-codes empty
    // the first whose a and b match in that order, and nothing happens when none is found.
    auto it = sub == 48 ? std::find_if(slots.begin(), slots.end(), [](const auto& s) { return s.value == 0; })
                        : std::find_if(slots.begin(), slots.end(), [a, b](const auto& s) { return s.a == a && s.b == b; });
    if (it != slots.end()) *it = sub == 48 ? TKesh_Fight::PairSlot{a, b, value} : TKesh_Fight::PairSlot{};
}

void HandleCellPlan(uint8_t sub, std::string_view body) {
    switch (sub) {
        case 55: return PlaceOnPlan(body);
        case 57: return TakeFromPlan(body);
        case 58: return LoadPlanMarks(body);
        case 60: return ClearPlanCell(body);
        case 70: return EventState(body);
        default: return;
    }
}

void HandleBattleLists(uint8_t sub, std::string_view body) {
    switch (sub) {
        case 189: return LabelKind(body);
        case 190: return CampTable(body);
        case 201: return AppendMarkers(body);
        case 202: return BattlegroundMarker(body);
        case 207: return RankingParts(body);
        default: return;
    }
}
