// The unit step, the walk toward the waypoint with its jump arc, the destination a unit chooses when its
// automatic step sends it walking, and the start of the own fighter's step. Every draw comes from the
// battle's one generator, so the clients of a battle that share its seed move their units alike.
#include "battle/unit_motion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "net/zor_comm.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "battle/highlight.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/mounts.h"
#include "battle/movement.h"
#include "battle/structures.h"
#include "battle/unit_behaviour.h"
#include "battle/unit_step.h"
#include "battle/zones.h"
#include "battle/zone_records.h"
#include "world/zor_manmanager.h"

namespace {

// A record's picture stands this far up and left of its cell's screen position.
constexpr int32_t FootX = 81, FootY = 91;
// A moving record has arrived when it is this close to its target point on both axes.
constexpr int32_t ArrivalSlack = 10;
constexpr uint8_t OwnMove = 211, UnitMove = 212;
constexpr int32_t RidableKind = 38179;
constexpr int32_t PlayerIdLimit = 100000000;
constexpr size_t Paralysis = 3, SealedPoints = 6, Coma = 9;  // status counters that keep a unit still
constexpr size_t GoalColumnAt = 6, GoalRowAt = 7;            // the goal cell of an end-condition record
// The near-enemy scan waits this long after a dialogue line began.
constexpr uint32_t DialogueQuietMs = 1500;
constexpr int32_t FaceScanReach = 10;
constexpr int32_t MaxDraws = 11;
// A weak NPC: its record's strength (32 bits at 73) and its first art's level (16 bits at 125) are low.
constexpr size_t NpcStrengthAt = 73, NpcArtLevelAt = 125;
constexpr uint32_t WeakStrength = 1000000;
constexpr uint16_t WeakArtLevel = 100;

bool UmIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Horses that run for an exit once they got away from a capture (the flee flag), until they fled.
constexpr int32_t HorseFirst = 40116, HorseLast = 40122;
constexpr size_t EscapeNoticeBytes = 24;

bool UmFleeing(const Human& u) { return UmIn(u.kind, HorseFirst, HorseLast) && u.fleeFlag && !u.fledFlag; }

Human& UmRecord(TKesh_Fight& f, uint8_t table, int32_t index) {
    if (index < 0) throw RangeError();
    if (table == 1 && index < TKesh_Fight::FighterCount) return f.fighters[static_cast<size_t>(index)];
    if (table == 2 && index < TKesh_Fight::UnitCount) return f.units[static_cast<size_t>(index)];
    throw RangeError();
}

Human& UmMerged(TKesh_Fight& f, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= f.merged.size() || index >= TKesh_Fight::MergedCount)
        throw RangeError();
    return f.merged[static_cast<size_t>(index)];
}

int32_t UmDraw(TKesh_Fight& f, int32_t n) { return static_cast<int32_t>(f.random.Draw(static_cast<uint32_t>(std::max(n, 0)))); }

// The cell's screen position less the view offset and the picture's foot offset: where a record standing
// on it is drawn.
void UmStandPoint(TKesh_Fight& f, int32_t row, int32_t column, int32_t& x, int32_t& y) {
    const BattleCell& cell = f.Cell(row, column);
    x = cell.screenX - f.viewX - FootX;
    y = cell.screenY - f.viewY - FootY;
}

bool UmInsideField(const TKesh_Fight& f, int32_t row, int32_t column) {
    return row >= 0 && column >= 0 && row <= f.highestCell && column <= f.highestCell;
}

// The scene map the own character stands on (0 without one).
int32_t UmOwnMap() {
    if (const auto* men = find<Tzor_ManManager>())
        if (const Tzor_Man* own = men->OwnCharacter()) return own->mapNumber;
    return 0;
}

bool UmWeakNpc(const Human& u) {
    if (u.npcRecord < 0 || u.npcRecord > 10000) return false;  // no NPC record: not an NPC of the table
    const std::string_view record = BattleNpcRecord(u.npcRecord);
    return BattleNpcU32(record, NpcStrengthAt) < WeakStrength && BattleNpcU16(record, NpcArtLevelAt) < WeakArtLevel;
}

// A weak NPC far from its target gives up sooner and waits longer: no owner, not the horse, not the
// special unit 50001.
bool UmLingers(const Human& u, int32_t startDistance) {
    return startDistance > 5 && u.ownerId == 0 && u.kind != 50001 && u.kind != RidableKind && UmWeakNpc(u);
}

bool UmHasGoalCell(const TKesh_Fight& f) {
    return std::any_of(f.endConditions.begin(), f.endConditions.end(),
                       [](const auto& c) { return c[GoalColumnAt] != 0 && c[GoalRowAt] != 0; });
}

// Guards and the units 47001..49999 of zone battles hold their side: camp 1 below row 85 does not walk to
// a lower row, the others above row 35 not to a higher one, each in 4 of 5 cases.
bool UmHoldsItsSide(TKesh_Fight& f, const Human& u, int32_t row) {
    const bool away = u.camp == 1 ? (u.row < 85 && row < u.row) : (u.row > 35 && row > u.row);
    return away && UmDraw(f, 5) != 0;
}

int32_t UmBattleNumber(const TKesh_Fight& f) { return f.setup.battleNumber; }

bool UmOneOf(int32_t v, std::initializer_list<int32_t> list) { return std::find(list.begin(), list.end(), v) != list.end(); }

// The stay rules: the unit keeps its cell rather than walk to (row, column).
bool UmStays(TKesh_Fight& f, const Human& u, int32_t row, int32_t column) {
    const int32_t battle = UmBattleNumber(f);
    const uint8_t mode = f.battleKind;
    if ((u.targetTable == 1 || u.targetTable == 2) && u.targetIndex >= 0 &&
        static_cast<size_t>(u.targetIndex) < f.merged.size()) {
        const Human& t = UmMerged(f, u.targetIndex);
        if (t.row == row && t.column == column) return true;
    }
    if (mode == 14) {
        if (UmOneOf(battle, {430200, 460000, 480200}) && u.kind != 58120 &&
            BattleZoneInBarredArea(BattleBarredArea::SiegeFirst, row, column))
            return true;
        if (UmOneOf(battle, {645500, 645600, 819100}) && BattleZoneInBarredArea(BattleBarredArea::SiegeSecond, row, column))
            return true;
    }
    if (mode == 19) {
        if (BattleZoneInBarredArea(BattleBarredArea::TeamBattle, row, column)) return true;
        const int32_t map = (u.kind == 60850 || u.kind == 60851) ? UmOwnMap() : 0;
        if (u.kind == 60850 && map == 17128 && row > 52) return true;
        if (u.kind == 60851 && map == 17129 && row < 68) return true;
    }
    if (mode == 26 && BattleIsInBaseStrip(f, row, column)) return true;
    if (mode == 5 && UmIn(battle, 9606, 9613)) {
        if (BattleZoneInBarredArea(BattleBarredArea::Headquarters, row, column)) return true;
        if (u.kind == RidableKind && u.camp == 3 && u.ownerId != 0 && u.ownerId < PlayerIdLimit && row > u.row &&
            BattleZoneInBufferRow(row))
            return true;
    }
    if (f.IsZoneBattle()) {
        if (row > u.row && f.IsZoneRow(row)) return true;
        if ((u.kind == 44001 || u.kind == 44002 || u.kind == 44008) && UmHoldsItsSide(f, u, row)) return true;
        if (u.targetTable == 3 && u.targetIndex >= 0 && u.targetIndex < SiegeBuildingSlots) {
            const SiegeBuilding& o = f.siegeBuildings[static_cast<size_t>(u.targetIndex)];
            if (TKesh_Fight::CellDistance(row, column, o.anchorRow, o.anchorColumn) <= 1) return true;
        }
        if (UmIn(u.kind, 47001, 49999) && UmHoldsItsSide(f, u, row)) return true;
        if (u.ownerId != 0 && u.camp == 1 && BattleZoneInBufferRow(row)) return true;
    }
    return false;
}

struct UmChoice {
    int32_t row = 0, column = 0;
    bool accepted = false;
};

// Draws destinations toward (targetRow, targetColumn) until one is usable and in reach (step 3 of the
// choice): at most four tries, fewer for a weak NPC far from its target.
UmChoice UmDrawDestination(TKesh_Fight& f, int32_t n, Human& u, int32_t targetRow, int32_t targetColumn,
                           int32_t reach, int32_t startDistance) {
    const Human* target = nullptr;
    if (u.targetTable == 1 && u.targetIndex >= 0 && static_cast<size_t>(u.targetIndex) < f.merged.size() &&
        u.targetIndex < TKesh_Fight::MergedCount)
        target = &f.merged[static_cast<size_t>(u.targetIndex)];
    // Behaviour 0 and 5 take the first draw; the others draw again for a cell in line with the target.
    const bool lineUp = u.behaviourClass != 0 && u.behaviourClass != 5 && target != nullptr;
    const auto axis = [&f, reach](int32_t own, int32_t toward) {
        if (toward < own) return own - UmDraw(f, reach);
        if (toward > own) return own + UmDraw(f, reach);
        return toward;
    };
    int32_t tries = 0;
    UmChoice c;
    for (;;) {
        for (int32_t draws = 1;; ++draws) {
            c.row = axis(u.row, targetRow);
            c.column = axis(u.column, targetColumn);
            if (draws >= MaxDraws || !lineUp || c.row == target->row || c.column == target->column) break;
        }
        c.row = std::max(c.row, 0);
        c.column = std::max(c.column, 0);

        bool final = false;
        const uint8_t mode = f.battleKind;
        if (mode == 5 && UmOneOf(u.kind, {47001, 48001, 49001}) && f.specialCellColumn != 0 && f.specialCellRow != 0 &&
            TKesh_Fight::CellDistance(u.row, u.column, f.specialCellRow, f.specialCellColumn) <= reach) {
            c.row = f.specialCellRow;
            c.column = f.specialCellColumn;
        }
        uint8_t led = 0;
        BattlePlaceCapturedUnit(f, n, led, c.row, c.column);
        final = led != 0;
        if (UmFleeing(u)) {
            // A fleeing horse runs for its exit, whatever else it had in mind.
            c.row = u.fleeRow;
            c.column = u.fleeColumn;
            if (UmInsideField(f, c.row, c.column)) UmStandPoint(f, c.row, c.column, u.targetX, u.targetY);
            u.behaviourClass = 7;
            u.targetIndex = -1;
            final = true;
        }
        if (mode == 8 && UmIn(u.kind, 50001, 50005)) BattleSpecialUnitGoal(f, n, c.row, c.column);
        if (UmIn(u.kind, 43002, 43999) && u.ownerId != 0 && u.ownerIndex >= 0) {
            if (u.behaviourClass == 5) {
                const Human& owner = UmMerged(f, u.ownerIndex);
                int32_t row = owner.row, column = owner.column;
                BattleNeighbourCell(owner.facing, row, column);
                if (TKesh_Fight::CellDistance(u.row, u.column, row, column) <= reach && row != u.row &&
                    column != u.column) {
                    c.row = row;
                    c.column = column;
                }
            } else if (UmOneOf(u.behaviourClass, {4, 6, 7})) {
                const auto [row, column] = BattleFindLandingCell(f, n);
                if ((row != 0 || column != 0) && TKesh_Fight::CellDistance(u.row, u.column, row, column) <= reach) {
                    c.row = row;
                    c.column = column;
                }
            }
        }

        if (UmLingers(u, startDistance)) tries += UmDraw(f, 3);
        ++tries;
        const TKesh_Fight::DeployCell* d = f.Deploy(c.row, c.column);
        const BattleCell* cell = f.CellAt(c.row, c.column);
        if (d && d->usable && cell && cell->moveStep <= u.moveRange && UmInsideField(f, c.row, c.column)) {
            c.accepted = true;
            return c;
        }
        if (final) {
            // A fleeing horse heads for its goal whatever the move fill says of it.
            c.accepted = UmInsideField(f, c.row, c.column);
            return c;
        }
        if (tries > 3) return c;
    }
}

void UmChooseDestination(TKesh_Fight& f, int32_t n, int32_t targetRow, int32_t targetColumn) {
    if (n < 0 || n >= TKesh_Fight::UnitCount) return;
    Human& u = f.units[static_cast<size_t>(n)];
    // The unit's own cell must be on the field: every later step stands on it.
    if (!UmInsideField(f, u.row, u.column)) return;
    BattleMarkMoveRange(f, u.row, u.column, u.camp, 0, u.moveRange);
    const int32_t startDistance = TKesh_Fight::CellDistance(u.row, u.column, targetRow, targetColumn);
    const int32_t reach = startDistance < 7 ? std::min<int32_t>(u.moveRange, 4) : u.moveRange;

    UmChoice c = UmDrawDestination(f, n, u, targetRow, targetColumn, reach, startDistance);
    const bool stays = !c.accepted || UmStays(f, u, c.row, c.column);
    if (stays) {
        c.row = u.row;
        c.column = u.column;
    }
    u.destinationRow = static_cast<uint8_t>(c.row);
    u.destinationColumn = static_cast<uint8_t>(c.column);
    const bool ownCell = c.row == u.row && c.column == u.column;
    if (ownCell) {
        u.gauge = UmLingers(u, startDistance) ? 0 : 35;
    } else {
        u.gauge = 0;
        u.actionState = 1;
    }
    if (!u.atRest) return;

    const BattleCell& from = f.Cell(u.row, u.column);
    const BattleCell& to = f.Cell(c.row, c.column);
    u.newFacing = TKesh_Fight::DirectionTo(to.screenX, to.screenY, from.screenX, from.screenY, u.facing);
    UmStandPoint(f, c.row, c.column, u.targetX, u.targetY);
    f.RemoveFootprint(u.row, u.column, u.footprintShape, u.camp, 0);
    if (!ownCell || u.newFacing != u.facing) {
        BattleMoveUnitToward(f, 0, c.row, c.column, u.row, u.column, 2, static_cast<uint8_t>(n));
        u.row = static_cast<uint8_t>(c.row);
        u.column = static_cast<uint8_t>(c.column);
        u.facing = u.newFacing;
        if (u.kind == RidableKind && u.ownerId == f.fighters[0].id) {
            // The own fighter rides it: he is carried along, and the move is his.
            BattleSyncOwnFromUnit(f, n);
            BattleSendCommand(OwnMove, 0, 0);
        } else {
            BattleSendCommand(UnitMove, 1, n);
        }
    }
    f.AddFootprint(u.row, u.column, u.footprintShape, u.camp, 0);
    f.unitsMoved = 1;
    u.atRest = 0;
}

void UmArrive(TKesh_Fight& f, Human& u) {
    u.atRest = 1;
    u.arcKind = 0;
    if (u.actionState == 1) u.actionState = 0;
    UmStandPoint(f, u.row, u.column, u.screenX, u.screenY);
    u.restX = u.screenX;
    u.restY = u.screenY;
    BattleZoneCellArrival(u.row, u.column, u.camp);
    if (UmHasGoalCell(f)) f.CheckOutcome();
    f.unitsMoved = 1;
}

// A fleeing horse without an owner that reaches an exit cell leaves the battle.
void UmHorseEscape(TKesh_Fight& f, Human& u) {
    if (!UmFleeing(u) || u.ownerId != 0) return;
    const TKesh_Fight::DeployCell* d = f.Deploy(u.row, u.column);
    if (!d || d->exit != 1) return;
    notices::Notice(CutGbkWhole(u.name + "逃跑"_gbk, EscapeNoticeBytes), 0);
    u.fleeFlag = 0;
    u.fledFlag = 1;
    u.inUse = 0;
    f.UpdateUnitCounts();
    f.CountCampMembers();
    f.fightersMoved = 1;
    f.changeFlags = {1, 1, 1};
}

// Units that never think on their own: the fixed pieces 44009..44013 and 44019..44021.
bool UmNeverThinks(const Human& u) {
    return UmIn(u.kind, 44009, 44013) || UmIn(u.kind, 44019, 44021) ||
           ((u.kind == 60236 || u.kind == 60237) && u.life < 2);
}

}  // namespace

int32_t BattleArcLift(uint8_t arcKind, int32_t remaining, int32_t total) {
    if (arcKind != 1 && arcKind != 2) return 0;
    const double d = remaining, whole = total;
    // Highest half-way: 0.85 of the jump's length there, nothing at either end.
    long h = std::lround((0.5 - std::fabs(d / (whole + 0.001) - 0.5)) * whole * 1.7);
    if (h < 0 || h > 255) h = 0;
    const double x = static_cast<double>(h);
    if (arcKind == 1) h = std::lround(x - 0.007 * std::pow(x, 1.8)) + 130;
    else h = std::lround(x - 0.003 * std::pow(x, 2.3)) + 150;
    return static_cast<int32_t>(std::max<long>(h, -10));
}

void TKesh_Fight::StepTowardWaypoint(uint8_t table, int32_t index) {
    Human& h = UmRecord(*this, table, index);
    const int64_t dx = std::llabs(int64_t{h.waypointX} - h.screenX), dy = std::llabs(int64_t{h.waypointY} - h.screenY);
    // The longer axis moves 9 pixels, the shorter one in proportion, so the walk heads straight for the point.
    int64_t a = 0, b = 0;
    if (dx < dy) a = dy / (dx + 1);
    if (dy < dx) b = dx / (dy + 1);
    const int32_t stepX = static_cast<int32_t>(8 / (a + 1)) + 1, stepY = static_cast<int32_t>(8 / (b + 1)) + 1;
    // A step that would pass the point is not taken: the walk settles within one step of it.
    const auto toward = [](int32_t& p, int32_t q, int32_t step) {
        if (p < q) {
            p += step;
            if (p > q) p -= step;
        } else if (p > q) {
            p -= step;
            if (p < q) p += step;
        }
    };
    toward(h.screenX, h.waypointX, stepX);
    toward(h.screenY, h.waypointY, stepY);
}

void TKesh_Fight::UpdateArc(uint8_t table, int32_t index) {
    Human& h = UmRecord(*this, table, index);
    if (h.arcKind != 1 && h.arcKind != 2) return;
    const double dx = double{1} * h.targetX - h.screenX, dy = double{1} * h.targetY - h.screenY;
    h.jumpRemaining = static_cast<int32_t>(std::lround(std::sqrt(dx * dx + dy * dy)));
    h.lift = BattleArcLift(h.arcKind, h.jumpRemaining, h.jumpTotal);
}

void TKesh_Fight::FaceNearestEnemy(int32_t unit) {
    if (!computingClient) return;
    try {
        Human& u = UmRecord(*this, 2, unit);
        const int32_t kind = u.kind;
        if (UmOneOf(kind, {42102, RidableKind, 44001, 44002, 44008}) || UmIn(kind, 47001, 49999) || u.camp == 0 ||
            u.damagedCounter != 0 || u.actionState == 1 || !BattleUnitTakesTurn(*this, unit))
            return;
        int32_t f = u.targetIndex;
        int32_t best = 0;
        if (u.targetTable == 1 || u.targetTable == 2) {
            if (f != -1) best = TKesh_Fight::CellDistance(u.row, u.column, UmMerged(*this, f).row, UmMerged(*this, f).column);
            const TKesh* kesh = find<TKesh>();
            const bool quiet = dialogueStopwatch.Elapsed() > DialogueQuietMs && !(kesh && kesh->dialogueRunning);
            const int32_t scan = std::min<int32_t>(int32_t{usedFighters} + usedUnits,
                                                   static_cast<int32_t>(std::min<size_t>(merged.size(), MergedCount)));
            for (int32_t i = 0; quiet && i < scan; ++i) {
                const Human& m = merged[static_cast<size_t>(i)];
                if (!m.inUse || m.defeated || m.camp == u.camp) continue;
                const int32_t d = TKesh_Fight::CellDistance(u.row, u.column, m.row, m.column);
                if (d > FaceScanReach) continue;
                if (f == -1 || d < best) {
                    f = i;
                    best = d;
                }
            }
        } else {
            // A field object or a structure: the attack turns the unit toward it.
            return;
        }
        if (f == -1) return;
        const Human& t = UmMerged(*this, f);
        u.facing = DirectionTo(t.screenX, t.screenY, u.screenX, u.screenY, u.facing);
    } catch (const RangeError&) {
        // A target index outside the merged table: the unit keeps its facing.
    }
}

void TKesh_Fight::ChooseUnitDestination(int32_t unit, int32_t row, int32_t column) {
    try {
        UmChooseDestination(*this, unit, row, column);
    } catch (const RangeError&) {
        // A cell or record outside its table: the choice is abandoned before the unit was touched.
    }
}

void TKesh_Fight::StartOwnStep(int32_t row, int32_t column) {
    Human& own = fighters[0];
    if (!own.atRest || !UmInsideField(*this, row, column) || !UmInsideField(*this, own.row, own.column)) return;
    const BattleCell& from = Cell(own.row, own.column);
    const BattleCell& to = Cell(row, column);
    own.facing = DirectionTo(to.screenX, to.screenY, from.screenX, from.screenY, own.facing);
    UmStandPoint(*this, row, column, own.targetX, own.targetY);
    RemoveFootprint(own.row, own.column, 0, own.camp, 1);
    BattleHighlightRange(*this, 1, 0);
    own.previousRow = own.row;
    own.previousColumn = own.column;
    own.row = static_cast<uint8_t>(row);
    own.column = static_cast<uint8_t>(column);
    AddFootprint(own.row, own.column, 0, own.camp, 1);
    own.atRest = 0;
    fightersMoved = 1;
}

void TKesh_Fight::StepUnits() {
    if (const TKesh* kesh = find<TKesh>(); kesh && kesh->dialogueRunning) return;
    // The link, the server's saving and the battle's end hold every unit alike for this sub-tick.
    const auto* link = find<Tzor_Commute>();
    const bool held = !link || !link->Connected() || link->ServerSaving() || eventCountdown;
    // The target scan's view of the merged table, taken when the first unit thinks and shared by all:
    // the unit steps write only the units table.
    std::optional<BattleCandidates> candidates;
    const int32_t used = std::min<int32_t>(usedUnits, UnitCount);
    for (int32_t n = 0; n < used; ++n) {
        Human& u = units[static_cast<size_t>(n)];
        if (!u.inUse || u.defeated) continue;
        try {
            if (!u.atRest) {
                BattleFollowPath(*this, 2, static_cast<uint8_t>(n));
                StepTowardWaypoint(2, n);
                UpdateArc(2, n);
                if (std::abs(u.screenX - u.targetX) <= ArrivalSlack && std::abs(u.screenY - u.targetY) <= ArrivalSlack)
                    UmArrive(*this, u);
            }
            if (!u.atRest) continue;
            BattleCheckCapturedEscape(*this, n);
            UmHorseEscape(*this, u);
            if (!u.inUse || u.escaped) continue;
            const bool thinks = !held && UmDraw(*this, usedUnits) < UnitThinkingShare &&
                                u.statusSlots[Paralysis] == 0 && u.statusSlots[SealedPoints] == 0 &&
                                u.statusSlots[Coma] == 0 && !UmNeverThinks(u);
            if (!thinks) continue;
            // Mode 19 holds the whole step while a team-battle byte of a thinking unit says so.
            if (battleKind == 19 && std::find(u.teamHoldBytes.begin(), u.teamHoldBytes.end(), 1) != u.teamHoldBytes.end())
                return;
            if (!candidates) candidates.emplace(*this);
            BattleUnitStep(*this, n, *candidates);
            FaceNearestEnemy(n);
        } catch (const RangeError&) {
            // The unit's cell or target lies outside its table: its step ends here; the next unit goes on.
        }
    }
}
