// A combatant's fall, the battle's result as this client sees it, and its report to the server.
#include <algorithm>
#include <initializer_list>
#include <string>

#include "base/errors.h"
#include "base/global.h"
#include "battle/formations.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "net/msgsender.h"
#include "world/zor_manmanager.h"

namespace {

constexpr int32_t RidableUnitKind = 38179;
constexpr uint16_t ReportedMark = 1000;   // a result code at or above it went to the server already
constexpr uint32_t StartGraceMs = 5'000;  // camps arrive one by one: an empty camp at the start is no result
constexpr uint32_t ReportWaitMs = 15'000; // late arrivals may still withdraw a result meanwhile
constexpr uint32_t LeaveNowWaitMs = 1'000;
constexpr uint8_t GoalContestCode = 17;
// The role value must be above this, not equal to it, for a fallen NPC to be remembered.
constexpr int32_t LastNpcRoleGate = 500;

// End-condition record fields (26 bytes each).
constexpr size_t OwnFallEnds = 0, KeyKind = 1, TimeLimit = 4, GoalColumn = 6, GoalRow = 7, ThresholdKind = 9,
                 LifeThreshold = 11, CountingMode = 15, AnnihilationWins = 25;

bool CfOneOf(int32_t v, std::initializer_list<int32_t> set) { return std::find(set.begin(), set.end(), v) != set.end(); }
bool CfIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Reads the low byte first: bytes 44, 1 give 300. The caller must leave room for at + 1 inside the
// 26 bytes.
uint16_t CfU16(const std::array<uint8_t, 26>& r, size_t at) {
    return static_cast<uint16_t>(r[at] | (r[at + 1] << 8));
}
// Also low byte first. The parts are joined unsigned, so a high top byte does not overflow a
// signed shift; four bytes of 255 give -1.
int32_t CfI32(const std::array<uint8_t, 26>& r, size_t at) {
    return static_cast<int32_t>(static_cast<uint32_t>(r[at]) | (static_cast<uint32_t>(r[at + 1]) << 8) |
                                (static_cast<uint32_t>(r[at + 2]) << 16) | (static_cast<uint32_t>(r[at + 3]) << 24));
}

// The modes where nothing is counted (their battles end by other rules).
bool CfUncounted(uint8_t mode) { return CfOneOf(mode, {5, 7, 11, 13, 15}); }

// The maps of the team battles of mode 19: their results are the team battle's to report.
bool CfTeamBattleMap(int32_t map) {
    return CfOneOf(map, {17128, 17129, 17174, 17175}) || CfIn(map, 17164, 17172) || CfIn(map, 17316, 17333) ||
           CfIn(map, 17339, 17341);
}

// Falls back to 0, which is no team battle map, so an unknown map does not hold back a report.
int32_t CfOwnMap() {
    if (const auto* men = find<Tzor_ManManager>())
        if (const Tzor_Man* own = men->OwnCharacter()) return own->mapNumber;
    return 0;
}

}  // namespace

// Tallies fighters and units that still stand. In the uncounted modes the tally is all zero, which
// does not mean that the camps are empty, so callers test the mode before they read a zero as a
// defeat.
TKesh_Fight::CampTally TKesh_Fight::CountLivingByCamp() const {
    CampTally t;
    if (CfUncounted(battleKind)) return t;
    const bool byLife = endConditions[0][CountingMode] == 1;
    const uint8_t ownCamp = fighters[0].camp;
    const size_t n = std::min<size_t>(merged.size(), static_cast<size_t>(usedFighters) + usedUnits);
    for (size_t i = 0; i < n; ++i) {
        const Human& h = merged[i];
        if (!h.inUse || (h.unlabelled != 0 && h.unlabelled != 2)) continue;
        // Counting by life treats 1 life as fallen already; otherwise the defeated flag decides.
        if (byLife ? h.life <= 1 : h.defeated != 0) continue;
        // Camps 1 and 2 have their own counters even when one of them is the own camp, so own
        // stays 0 unless the own camp is 3 or higher. Camp 0 is counted nowhere.
        if (h.camp == 1) ++t.camp1;
        else if (h.camp == 2) ++t.camp2;
        else if (h.camp >= 3 && h.camp == ownCamp) ++t.own;
        else if (h.camp >= 3) ++t.other;
    }
    return t;
}

// Counts the fighters in use, fallen ones included and units left out, unlike CountLivingByCamp.
// In the modes excluded here the previous counts stay.
void TKesh_Fight::RefreshCampCounts() {
    if (CfOneOf(battleKind, {5, 11, 13, 15})) return;
    std::array<int32_t, 3> n{};
    for (int32_t i = 0; i < usedFighters && i < FighterCount; ++i) {
        const Human& f = fighters[static_cast<size_t>(i)];
        if (!f.inUse || f.camp == 0) continue;
        // Camps from 3 up share the last counter: camp 7 gives min(7, 3) - 1 = 2.
        ++n[std::min<size_t>(f.camp, 3) - 1];
    }
    for (size_t c = 0; c < 3; ++c) campCounts[c] = static_cast<uint8_t>(std::min(n[c], 255));
}

// Reads campCounts as they stand, so RefreshCampCounts has to run first. The one fighter counted
// is the own one, standing or fallen.
bool TKesh_Fight::IsOnlyFighterLeft() const {
    const uint8_t own = fighters[0].camp;
    if (own == 1) return campCounts[0] == 1 && campCounts[1] == 0 && campCounts[2] == 0;
    if (own == 2) return campCounts[1] == 1 && campCounts[0] == 0 && campCounts[2] == 0;
    if (own >= 3) return campCounts[2] == 1 && campCounts[0] == 0 && campCounts[1] == 0;
    return false;
}

// Turns a combatant whose life has run out into a fallen one: ends its actions, frees its cells
// and asks for an outcome check. Life must already be 0 or below at the call. A slot outside the
// table throws.
void TKesh_Fight::MarkUnitDefeated(int32_t slot, bool unit) {
    const int32_t size = unit ? UnitCount : FighterCount;
    if (slot < 0 || slot >= size) throw RangeError("fallen combatant " + std::to_string(slot));
    Human& h = unit ? units[static_cast<size_t>(slot)] : fighters[static_cast<size_t>(slot)];
    // The defeated test makes a second call harmless, so the footprint is not taken off twice and
    // the unit counter of mode 29 drops once per fall.
    if (!h.inUse || h.life > 0 || h.defeated) return;
    const uint8_t ownCamp = fighters[0].camp;
    if (!unit) {
        // A leader's formation breaks up with it; the marks it laid for its own camp go too.
        if (h.formationId % 100 == 1) BattleCancelFormation(*this, slot);
        if (h.camp == ownCamp && h.arrayLaid != 0) BattleRemoveArrayMarks(*this, slot);
    }
    h.life = 0;
    h.defeated = 1;
    h.gauge = 0;
    h.actionState = 0;
    h.actionPhase = 0;
    h.actionTargetColumn = h.actionTargetRow = 0;
    h.damagedCounter = 0;
    h.healed = 0;
    if (unit) {
        h.targetIndex = -1;
        const uint8_t mode = battleKind;
        if ((mode == 14 && setup.battleNumber == 1736603) || mode == 29) h.footprintValue = 2;
        if (mode == 29)
            if (TKesh* screen = find<TKesh>(); screen && screen->mode29Units > 0) --screen->mode29Units;
        if (h.kind >= 50001 && h.kind <= 50005) largeEffectRunning = false;
        h.statusSlots.fill(0);
        // The fallen one's cells are free for the others again.
        RemoveFootprint(h.row, h.column, h.footprintShape, h.camp, 1);
        // Remembers the latest fallen unit that is of another camp and has no owner.
        if (h.camp != ownCamp && h.ownerId == 0 && fighters[0].roleValue > LastNpcRoleGate) {
            lastDefeatedNpc.number = h.kind;
            lastDefeatedNpc.name = h.name;
        }
        // The guarded escort units: losing one's own is lost at once.
        if (!CfUncounted(mode) && (CfIn(h.kind, 39035, 39037) || h.kind == 42102) && fighters[0].id != 0 &&
            h.ownerId == fighters[0].id) {
            // The stopwatch is restarted here because the next check finds a result already set
            // and would not start the waiting time itself.
            resultCode = 11;
            outcomeStopwatch.Restart();
        }
        unitsMoved = 1;
    } else {
        h.pendingCommand = 0;
        h.skillSlot = 0;
        h.companionCounter = h.companionCounter2 = 0;
        h.companionFrame = h.companionFrame2 = 0;
        h.siegeRole = 0;
        // Slot 0 is the own fighter, so the command being chosen in the interface is dropped with
        // it.
        if (slot == 0) {
            selectedCommand = 0;
            entryState = 0;
            hoveredMenuItem = 0;
        }
        RemoveFootprint(h.row, h.column, 0, h.camp, 1);
        // The ridable unit goes down with its rider.
        if (h.mountIndex >= 0 && h.mountIndex < UnitCount) {
            Human& mount = units[static_cast<size_t>(h.mountIndex)];
            // Only the life is cleared. The mount's own fall, with its footprint and flags, still
            // needs a call of this method for the unit, which passes the entry test because
            // defeated is not set here.
            if (mount.kind == RidableUnitKind) mount.life = 0;
        }
        fightersMoved = 1;
    }
    // Lets the next check run even within the first five seconds.
    outcomeForce = 1;
    rangeRefresh = 1;
    outcomeRequest = 1;
}

void TKesh_Fight::CheckOutcome() { CheckOutcomeAt(battleClock.Elapsed(), outcomeStopwatch.Elapsed()); }

// Works in three stages: the rules set a result code, a waiting time lets it be withdrawn, then it
// is sent once. The rules run in a fixed order and a later one overwrites an earlier one, so their
// order is their priority. The times are parameters, so the decision depends on the values passed
// in and not on the clocks directly.
void TKesh_Fight::CheckOutcomeAt(uint32_t clockMs, uint32_t stopwatchMs) {
    if (resultCode >= ReportedMark) return;
    if (!outcomeForce && clockMs <= StartGraceMs) return;
    outcomeForce = 0;
    CampTally t = CountLivingByCamp();
    previousOutcome = static_cast<uint8_t>(resultCode & 0xFF);
    const uint8_t mode = battleKind;
    const bool counted = !CfUncounted(mode);
    const Human& own = fighters[0];
    const uint8_t ownCamp = own.camp;
    const auto& lose = endConditions[0];
    const auto& win = endConditions[1];
    // Starts from the standing result: when no rule matches, an earlier code stays until
    // StopIdleCountdown withdraws it.
    uint16_t code = resultCode;

    if (counted && setup.typeByte == 6 && t.other == 0 && (t.camp1 == 0 || t.camp2 == 0)) code = 3;

    const bool byLife = lose[CountingMode] == 1;
    // Counting by life skips all the rules below in the listed modes; otherwise they are always
    // entered and each one tests the mode itself.
    const bool judged = byLife ? !CfOneOf(mode, {5, 7, 11, 13, 15, 19, 31}) && !CfIn(mode, 22, 26) : true;
    if (judged) {
        // Annihilation: every other side is empty.
        const bool annihilation = byLife || lose[AnnihilationWins] != 0;
        // Camps 1 and 2 win when the opposing camp and the others are empty. A camp from 3 up must
        // also have someone standing, so an empty field is no victory for it.
        if (counted && annihilation && !CfOneOf(mode, {5, 7, 19, 20, 21, 31}) && !CfIn(mode, 23, 29) &&
            ((t.other == 0 && t.camp1 == 0 && ownCamp == 2) || (t.other == 0 && t.camp2 == 0 && ownCamp == 1) ||
             (t.camp1 == 0 && t.camp2 == 0 && t.other == 0 && t.own > 0)))
            code = 22;

        // Mode 11: the designated fighter at rest on its camp's goal cell.
        if (!byLife && mode == 11 && own.atRest && own.id != 0 && own.id == designatedFighterId &&
            own.column == 66 && ((ownCamp == 1 && own.row == 26) || (ownCamp == 2 && own.row == 83))) {
            // The check repeats while the fighter stands on the goal, so the flag keeps the
            // command from being sent again.
            if (!goalReported) {
                goalReported = true;
                if (auto* sender = find<Tzor_MsgSender>()) sender->SendContestCommand(GoalContestCode, {});
            }
            code = 11;
        }

        if (byLife || !CfOneOf(mode, {5, 7, 11, 13, 15, 28, 29})) {
            // A key of 0 means that the record sets no such unit.
            const uint16_t loseKey = CfU16(lose, KeyKind), winKey = CfU16(win, KeyKind);
            for (int32_t i = 0; i < usedUnits && i < UnitCount; ++i) {
                const Human& u = units[static_cast<size_t>(i)];
                if (!u.inUse || !u.defeated) continue;
                // There is no break, so with several fallen key units the one in the highest slot
                // decides.
                if (loseKey != 0 && u.kind == loseKey) code = 11;
                else if (winKey != 0 && u.kind == winKey) code = 22;
            }
            const uint16_t loseLimit = CfU16(lose, TimeLimit), winLimit = CfU16(win, TimeLimit);
            // Limits are in seconds: 300 is passed once the clock exceeds 300,000 ms. If both
            // limits have passed, the losing one counts.
            if (loseLimit != 0 && clockMs > loseLimit * 1000u) code = 11;
            else if (winLimit != 0 && clockMs > winLimit * 1000u) code = 22;
            auto onGoal = [&](const std::array<uint8_t, 26>& r) {
                // Column and row both 0 mean that no goal is set, and the fighter must be at rest
                // there, not passing over.
                return (r[GoalColumn] != 0 || r[GoalRow] != 0) && own.atRest && own.column == r[GoalColumn] &&
                       own.row == r[GoalRow];
            };
            if (onGoal(lose)) code = 11;
            else if (onGoal(win)) code = 22;
            const uint16_t loseKind = CfU16(lose, ThresholdKind), winKind = CfU16(win, ThresholdKind);
            for (int32_t i = 0; i < usedUnits && i < UnitCount; ++i) {
                const Human& u = units[static_cast<size_t>(i)];
                // A unit that was not damaged is ignored, so one that merely starts at or below
                // the threshold does not end the battle.
                if (!u.inUse || u.damagedCounter == 0) continue;
                if (loseKind != 0 && u.kind == loseKind && u.life <= CfI32(lose, LifeThreshold)) code = 11;
                else if (winKind != 0 && u.kind == winKind && u.life <= CfI32(win, LifeThreshold)) code = 22;
            }
        }

        if (byLife ? own.life <= 1 : (lose[OwnFallEnds] != 0 && own.defeated)) code = 1;
        if (!byLife && mode == 25 && (code == 1 || code == 11)) leaveNow = 1;

        if (byLife || !CfOneOf(mode, {5, 7, 28, 29})) {
            // In these two battles a standing own fighter keeps its camp from counting as empty.
            // This corrects the tally for the rule below only, as the annihilation rule has
            // already used it.
            if (CfOneOf(setup.battleNumber, {16013, 16014}) && own.inUse && !own.defeated) {
                if (ownCamp == 1 && t.camp1 == 0) t.camp1 = 1;
                if (ownCamp == 2 && t.camp2 == 0) t.camp2 = 1;
            }
            // Comes last of the losing rules, so an empty own camp turns a code 1 or 22 into 11.
            // For camps from 3 up the own fall alone is enough.
            if ((counted && ((t.camp1 == 0 && ownCamp == 1) || (t.camp2 == 0 && ownCamp == 2))) ||
                (own.defeated && ownCamp >= 3))
                code = 11;
        }

        if (code == 22 && leaveNow) code = 222;
        // Must precede the next line: once the code is 33, leaving no longer changes it to 101 or
        // 111.
        if (!byLife && mode == 29 && (code == 1 || code == 11)) code = 33;
        if (leaveNow && (code == 1 || code == 11)) code = code == 1 ? 101 : 111;
    }
    resultCode = code;

    // The first result starts the waiting time. The parameter was measured before the restart, so
    // it is cleared too; an old value could otherwise end the wait at once.
    if (previousOutcome == 0 && code != 0) {
        outcomeStopwatch.Restart();
        stopwatchMs = 0;
    }
    if (code == 0) return;
    // Codes 6 and 33 do not wait, and leaving shortens the wait from 15 seconds to one.
    const bool atOnce = code == 6 || code == 33 || (leaveNow && stopwatchMs > LeaveNowWaitMs);
    if (stopwatchMs <= ReportWaitMs && !atOnce) return;
    if (mode == 19 && CfTeamBattleMap(CfOwnMap())) return;

    // Brings the counts up to date just before IsOnlyFighterLeft reads them.
    RefreshCampCounts();
    if (!CfOneOf(mode, {5, 7, 11, 13, 15, 31}) && !CfIn(mode, 20, 29) && IsOnlyFighterLeft() &&
        CfOneOf(code, {6, 11, 22, 101, 111, 222})) {
        BattleSendCommand(229);
        // Code 22 becomes 1022, which the first test of this method recognises, so nothing is sent
        // twice.
        resultCode = static_cast<uint16_t>(code + ReportedMark);
        return;
    }
    // Codes 1 and 11 are not in the list: a lost battle goes out by this command only in its
    // leaving form, 101 or 111, or as 33 in mode 29.
    if (!CfOneOf(code, {3, 6, 22, 33, 101, 111, 222})) return;
    leaveNow = 0;
    if (mode == 13 && code == 222) return;
    // In these modes a victory is not sent from here, and its code stays below the reported mark.
    if (CfOneOf(mode, {14, 20, 27}) && (code == 22 || code == 222)) return;
    BattleSendCommand(230);
    resultCode = static_cast<uint16_t>(code + ReportedMark);
}

void TKesh_Fight::StopIdleCountdown(uint8_t camp) {
    // An enemy arrived while a result waited to be reported: the battle goes on.
    if (camp == fighters[0].camp) return;
    // Acts on a waiting result only; one already sent stands.
    if (resultCode == 0 || resultCode >= ReportedMark) return;
    resultCode = 0;
    previousOutcome = 0;
    // A result found later gets its full waiting time again.
    outcomeStopwatch.Restart();
}
