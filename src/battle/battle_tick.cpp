// The battle tick: once per frame, the sub-tick list that advances every record's animation counters and
// steps the fighters and units, the action gauge, and then the per-frame steps (the action animation, the
// dialogue, the view and the repositioning after the display was restored).
#include "battle/battle_tick.h"

#include <algorithm>

#include "base/errors.h"
#include "base/global.h"
#include "battle/formations.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/mounts.h"
#include "battle/zone_records.h"

namespace {

// Where the counters end: the rising numbers, the stance, the companions, the damage trail and the
// captions at 30; the hit text and floating texts 2..4 at 36; floating text 1 at 55.
constexpr uint8_t ShortLimit = 30, TextLimit = 36, LongTextLimit = 55;
// Beyond an outcome set this long ago the tick checks it by itself.
constexpr uint32_t OutcomeRecheckMs = 15'000;
// The record's drawing point lies this far left of and above its cell's screen point.
constexpr int32_t DrawShiftX = 81, DrawShiftY = 91;
// The restore counter's run: the repositioning starts past 2 and the counter drops to 0 past 6.
constexpr uint8_t RestoreFirst = 2, RestoreLast = 6;

// One step of a counter that runs while non-zero: true when it reached its limit and went back to 0.
bool RunCounter(uint8_t& c, uint8_t limit) {
    if (c == 0) return false;
    if (c + 1 >= limit) {
        c = 0;
        return true;
    }
    ++c;
    return false;
}

// A bouncing text: its height moves with the counter before the counter advances.
void RunBouncing(uint8_t& c, int32_t& y, std::string& text, uint8_t limit, bool bounces) {
    if (c == 0) return;
    if (bounces) y += BattleBounceStep(c);
    if (RunCounter(c, limit)) text.clear();
}

// A step of the tick that belongs to another part of the engine: a range error raised inside it abandons
// that step for this frame, the rest of the tick goes on.
template <typename F>
void TkStep(F&& step) {
    try {
        step();
    } catch (const RangeError&) {
    }
}

int32_t TkUsed(uint8_t used, int32_t count) { return std::min<int32_t>(used, count); }

}  // namespace

int32_t BattleBounceStep(uint8_t c) {
    if (c < 13) return -((13 - c) / 3);
    if (c < 23) return c / 7;
    if (c < 31) return -((31 - c) / 3);
    if (c < 36) return 1;
    return 0;
}

uint8_t TKesh_Fight::UpdateTick() {
    if (frozen) return 1;
    RunSubTicks();
    TkStep([&] { StepActionGauge(); });
    subTickStopwatch.Advance();
    if (TKesh* screen = find<TKesh>(); screen && !screen->zoneStepDone)
        TkStep([&] { BattleZoneViewFlush();
            BattleMarkMainBuildingArea(*this, *screen); });
    TkStep([&] { StepActionAnimation(false); });
    TkStep([&] { PlayDialogue(); });
    TkStep([&] { ScrollView(); });
    Reposition();
    return 0;
}

void TKesh_Fight::RunSubTicks() {
    if (mergeNeeded) MergeUnitTables();
    StepDamageTrails();
    StepFighterCounters();
    StepCaptions();
    StepHitTexts();
    TkStep([&] { PickUpItem(); });
    TkStep([&] { StepUnits(); });
    // A captured unit that reached an exit at rest leaves the battle; whatever left raises the change
    // flags, which the rest of this run takes up.
    const TKesh* screen = find<TKesh>();
    if (!(screen && screen->dialogueRunning)) {
        const int32_t nu = TkUsed(usedUnits, UnitCount);
        for (int32_t n = 0; n < nu; ++n) {
            const Human& u = units[static_cast<size_t>(n)];
            if (u.inUse && !u.defeated && u.atRest) TkStep([&] { BattleCheckCapturedEscape(*this, n); });
        }
    }
    if (changeFlags[0]) outcomeRequest = 1;
    if (changeFlags[1]) fightersMoved = 1;
    if (changeFlags[2]) rangeRefresh = 1;
    changeFlags = {};
    if (fightersMoved || unitsMoved) TkStep([&] { ShowMoveRange(); });
    TkStep([&] { BattleZoneViewFlush();
        BattleTowersShoot(*this); });
    TkStep([&] { CheckSummonPictureEnd(); });
    // The formation code keeps its marked flag while a formation is laid out; its members are counted
    // again whenever someone moved or the command's skills changed.
    if (formationMarked && (fightersMoved || commandsChanged)) TkStep([&] { BattleCountFormations(*this); });
    if (rangeRefresh || fightersMoved || unitsMoved) TkStep([&] { RefreshTargetFlags(); });
    if (outcomeRequest || outcomeForce || (resultCode != 0 && outcomeStopwatch.Elapsed() > OutcomeRecheckMs))
        TkStep([&] { CheckOutcome(); });
    MergeUnitTables();
    mergeNeeded = rangeRefresh = outcomeRequest = 0;
    commandsChanged = false;
    fightersMoved = unitsMoved = 0;
}

void TKesh_Fight::StepDamageTrails() {
    const auto step = [](Human& h) {
        if (h.damageTrailCounter == 0) return;
        std::copy_backward(h.damageTrail.begin(), h.damageTrail.end() - 1, h.damageTrail.end());
        h.damageTrail[0] = h.defeated ? 0 : h.pendingDamage;
        h.pendingDamage = 0;
        if (RunCounter(h.damageTrailCounter, ShortLimit)) h.risingPicture = 0;
    };
    for (int32_t i = 0; i < TkUsed(usedFighters, FighterCount); ++i) step(fighters[static_cast<size_t>(i)]);
    for (int32_t i = 0; i < TkUsed(usedUnits, UnitCount); ++i) step(units[static_cast<size_t>(i)]);
}

void TKesh_Fight::StepFighterCounters() {
    for (int32_t i = 0; i < TkUsed(usedFighters, FighterCount); ++i) {
        Human& h = fighters[static_cast<size_t>(i)];
        for (size_t k = 0; k < 3; ++k) RunCounter(h.risingCounters[k], ShortLimit);
        // The companion counter runs from 0 as well, for as long as the companion is there.
        if (h.companionCode != 0 && h.companionStrength > 0) {
            if (h.companionCounter + 1 >= ShortLimit) {
                h.companionCounter = 0;
                h.companionFrame = 0;
            } else {
                ++h.companionCounter;
            }
        }
        if (RunCounter(h.companionCounter2, ShortLimit)) h.companionFrame2 = 0;
        RunCounter(h.risingCounters[3], ShortLimit);
        // 32 bits wide: a value set from outside ends at the limit instead of climbing past it.
        if (h.stanceCounter != 0 && h.stanceKind != 6)
            h.stanceCounter = h.stanceCounter >= ShortLimit - 1 ? 0 : h.stanceCounter + 1;
    }
}

void TKesh_Fight::StepCaptions() {
    const auto step = [](Human& h) {
        if (RunCounter(h.captionCounter, ShortLimit)) h.caption.clear();
    };
    for (int32_t i = 0; i < TkUsed(usedFighters, FighterCount); ++i) step(fighters[static_cast<size_t>(i)]);
    for (int32_t i = 0; i < TkUsed(usedUnits, UnitCount); ++i) step(units[static_cast<size_t>(i)]);
}

void TKesh_Fight::StepHitTexts() {
    const auto step = [](Human& h) { RunBouncing(h.hitTextCounter, h.hitTextY, h.hitText, TextLimit, true); };
    const int32_t nf = TkUsed(usedFighters, FighterCount);
    for (int32_t i = 0; i < nf; ++i) step(fighters[static_cast<size_t>(i)]);
    for (int32_t i = 0; i < TkUsed(usedUnits, UnitCount); ++i) step(units[static_cast<size_t>(i)]);
    // Floating text 1 stays longest; text 3 only times out where it stands.
    for (int32_t i = 0; i < nf; ++i) {
        Human& h = fighters[static_cast<size_t>(i)];
        for (size_t k = 0; k < 4; ++k)
            RunBouncing(h.floatCounters[k], h.floatY[k], h.floatTexts[k], k == 0 ? LongTextLimit : TextLimit, k != 2);
    }
}

void TKesh_Fight::Reposition() {
    if (restoreCounter == 1 || restoreCounter == 2) ++restoreCounter;
    if (restoreCounter <= RestoreFirst) return;
    const auto place = [this](Human& h) {
        if (!h.inUse) return;
        // A record on a cell outside the grid keeps its position.
        const BattleCell* cell = CellAt(h.row, h.column);
        if (!cell) return;
        h.screenX = h.targetX = cell->screenX - viewX - DrawShiftX;
        h.screenY = h.targetY = cell->screenY - viewY - DrawShiftY;
    };
    for (int32_t i = 0; i < TkUsed(usedFighters, FighterCount); ++i) place(fighters[static_cast<size_t>(i)]);
    for (int32_t i = 0; i < TkUsed(usedUnits, UnitCount); ++i) place(units[static_cast<size_t>(i)]);
    MergeUnitTables();
    ++restoreCounter;
    if (restoreCounter > RestoreLast) restoreCounter = 0;
}
