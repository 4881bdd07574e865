// The action gauge fills with time (more slowly under some statuses) and an action empties it; the
// four-phase action animation runs in 75-ms steps, shows the skill's caption and reports the end of the
// action; a finished command can repeat by itself, and a recorded continuous action replays.
#include "battle/action_gauge.h"

#include <algorithm>
#include <cstdlib>

#include "base/client_options.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "battle/command_buttons.h"
#include "battle/highlight.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "martial/quen_kf_unit.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"

namespace {

constexpr uint8_t HeldGauge = 34;  // 35 = ready to act
constexpr uint8_t GaugeTop = 255;
constexpr uint32_t AnimationStepMs = 75;
constexpr int32_t FrameSteps = 7;          // a frame of the action ends past this many steps
constexpr uint8_t CounterEnd = 13;         // the damaged and healed counters return to 0 here
constexpr size_t CaptionBytes = 30;
constexpr int32_t RidableKind = 38179;
constexpr int32_t PlayerIdLimit = 100000000;
constexpr uint8_t EndReport = 223;

bool AgIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// A status value as the signed 16-bit number the server sent.
int32_t AgStatus(const Human& h, size_t type) { return static_cast<int16_t>(h.statusSlots[type]); }
bool AgOn(const Human& h, size_t type) { return h.statusSlots[type] != 0; }

int32_t AgSlowed(int32_t v, int32_t base) { return std::min(std::abs(v) / 10 + base, 200); }

bool AgZoneReportMode(const TKesh_Fight& f) {
    const uint8_t m = f.battleKind;
    const int32_t n = f.setup.battleNumber;
    return m == 11 || m == 13 || m == 15 || (m == 12 && n >= 9601 && n <= 9603);
}

// One record's gauge: the elapsed time (with the own carry) buys t div (interval + d) points once it is
// past interval + d; a record whose interval is not positive never gains.
void AgFill(Human& h, int32_t d, bool own) {
    int64_t t = h.stopwatch.Elapsed();
    if (own) t += h.intervalRemainder;
    const int64_t interval = h.actionInterval;
    if (interval + d >= t) return;
    if (!h.defeated && interval > 0) {
        const int64_t gauge = std::min<int64_t>(h.gauge + t / (interval + d), GaugeTop);
        h.gauge = static_cast<uint8_t>(gauge);
        if (own) h.intervalRemainder = static_cast<int32_t>(t % interval);
        // 35 would mean ready: an action under way holds the gauge short of it.
        if (h.actionState != 0 && h.gauge > HeldGauge) h.gauge = HeldGauge;
    }
    h.stopwatch.Restart();
}

// The caption of an action whose first frame ended: the skill's name over the record.
void AgCaption(TKesh_Fight& f, Human& h, int32_t who) {
    const int32_t skill = h.actionNumber;
    if (who == 2 && (skill == 385801 || skill == 385901)) return;
    std::string text;
    if (const auto* kf = find<TQuen_KFManager>()) text = CutGbkWhole(kf->GetSkillName(skill), CaptionBytes);
    if (h.actionState == 4 && (skill / 100 == 3607 || skill / 100 == 3616)) text = "生死符"_gbk;
    if (f.battleKind == 15) text = "丢置炸弹"_gbk;
    const int32_t length = static_cast<int32_t>(text.size());
    h.captionCounter = 1;
    h.captionNumber = skill;
    h.caption = text;
    if (who == 0) h.captionX = h.screenX + 152 - 7 * length;
    else if (who == 1) h.captionX = h.screenX + 153 - 7 * length;
    else h.captionX = h.screenX + 153 - (15 * length) / 2;
    h.captionY = h.screenY + 32;
}

bool AgUnitReports(const Human& u) {
    const int32_t k = u.kind;
    return !AgIn(k, 44003, 44007) && !AgIn(k, 44009, 44999) && !AgIn(k, 41391, 41399);
}

constexpr int64_t AgActionValueWrap = 360'000'000;

// One record's share of an animation call: who is 0 for the own fighter, 1 another fighter, 2 unit n.
void AgAnimate(TKesh_Fight& f, Human& h, int32_t who, int32_t n, uint32_t steps) {
    h.actionTimer = static_cast<int32_t>(std::min<int64_t>(int64_t{h.actionTimer} + steps, 1 << 30));
    if (h.actionTimer > FrameSteps) {
        h.actionTimer = 0;
        if (h.actionPhase == 1 && h.captionCounter == 0) AgCaption(f, h, who);
        if (h.actionPhase == 1 || h.actionPhase == 3) {
            ++h.actionPhase;
            const bool becameTwo = h.actionPhase == 2;
            if (who == 0) {
                const bool report = AgZoneReportMode(f) ? AgIn(h.actionState, 2, 6) && !f.actionEndReported
                                                        : h.actionState == 3 && becameTwo;
                if (report) BattleSendCommand(EndReport, 0, 0);
            } else if (who == 2 && f.computingClient && h.actionState == 3 && becameTwo && AgUnitReports(h)) {
                BattleSendCommand(EndReport, 1, n);
            }
        } else if (h.actionPhase == 4) {
            h.actionPhase = 0;
            h.actionState = 0;
            h.actionNumber = 0;
            if (who == 0) ClearRangeMarking(f);
        }
    }
    h.actionFrame = static_cast<uint8_t>(h.actionTimer & 0xFF);
    // --- the renderer's frames ---
    // The draw step hands the renderer the frame copied here, and the attack rows and giant frames run
    // on the record's action counter, which counts the same 75-ms steps. The counter wraps at a multiple
    // of every period taken from it (2, 3, 4, 5, 8, 9, 12), so no drawn frame jumps when it wraps.
    h.animFrame = h.actionFrame;
    h.actionValue = static_cast<int32_t>((int64_t{std::max(h.actionValue, 0)} + steps) % AgActionValueWrap);
    // --- end of the renderer's frames ---
    for (uint8_t* c : {&h.damagedCounter, &h.healed})
        if (*c != 0 && ++*c >= CounterEnd) *c = 0;
}

}  // namespace

int32_t BattleOwnGaugeDelay(TKesh_Fight& fight) {
    Human& h = fight.fighters[0];
    const int32_t d = [&]() -> int32_t {
        const uint8_t m = fight.battleKind;
        if (m == 11 || m == 13 || m == 15) {
            h.statusSlots[5] = static_cast<uint16_t>(h.tournamentSlow & 0xFFFF);
            return h.tournamentSlow != 0 ? 40 : 0;
        }
        if (m == 19) return 0;
        if (AgOn(h, 6)) return 1400;
        if (AgOn(h, 9)) return 800;
        const int32_t s21 = AgStatus(h, 21);
        if (s21 > 150) return 450;
        if (s21 > 100) return 300;
        if (s21 > 50) return 210;
        if (AgOn(h, 3) || AgOn(h, 19)) return 200;
        if (AgOn(h, 5)) return AgSlowed(AgStatus(h, 5), 100);
        if (AgStatus(h, 23) > 150) return 150;
        if (AgIn(s21, 1, 25)) return 90;
        if (AgIn(s21, 26, 50)) return 150;
        for (size_t s : {11, 12, 13, 16, 17, 18, 20, 26})
            if (AgOn(h, s)) return 90;
        if (h.actionKind == 9) return 40;
        if (AgIn(h.actionState, 2, 6)) return 20;
        return 0;
    }();
    // The quick gauge holds until its end tick, across the tick's wrap.
    const auto* role = find<Tzor_Role>();
    const bool quick = role && role->quickGauge && static_cast<int32_t>(FrameTick - role->quickGaugeEnd) < 0;
    return quick ? 1 : d;
}

int32_t BattleUnitGaugeDelay(const TKesh_Fight& fight, int32_t unit) {
    if (unit < 0 || unit >= TKesh_Fight::UnitCount) throw RangeError("gauge of unit " + std::to_string(unit));
    const Human& u = fight.units[static_cast<size_t>(unit)];
    if (u.kind == RidableKind && u.unlabelled == 0) {
        // The ridden horse keeps its rider's pace; a rider outside the merged table lends it nothing.
        static const Human NoOwner{};
        const bool known = u.ownerIndex >= 0 && static_cast<size_t>(u.ownerIndex) < fight.merged.size();
        const Human& o = known ? fight.merged[static_cast<size_t>(u.ownerIndex)] : NoOwner;
        if (AgOn(o, 6)) return 1400;
        if (AgOn(o, 9)) return 800;
        if (AgOn(o, 3)) return 200;
        if (AgOn(o, 5)) return AgSlowed(AgStatus(o, 5), 100);
        for (size_t s : {11, 12, 13, 16, 17, 18, 20})
            if (AgOn(u, s)) return 90;
        if (o.actionKind == 9) return 40;
        if (AgIn(u.actionState, 2, 6)) return 20;
        return 0;
    }
    if (AgOn(u, 6)) return 1000;
    if (AgOn(u, 9)) return 400;
    if (AgOn(u, 3)) return 600;
    if (AgOn(u, 5)) return AgSlowed(AgStatus(u, 5), 90);
    if (u.actionKind == 9) return 40;
    if (AgIn(u.actionState, 2, 6)) return 20;
    return 0;
}

void TKesh_Fight::StepActionGauge() {
    if (const auto* link = find<Tzor_Commute>(); !link || !link->Connected()) return;
    if (const TKesh* kesh = find<TKesh>(); kesh && kesh->dialogueRunning) return;
    // The other fighters' gauges belong to their own clients: only the own record and the units fill here.
    Human& own = fighters[0];
    if (own.inUse) AgFill(own, BattleOwnGaugeDelay(*this), true);
    const int32_t used = std::min<int32_t>(usedUnits, UnitCount);
    for (int32_t n = 0; n < used; ++n) {
        Human& u = units[static_cast<size_t>(n)];
        if (u.inUse) AgFill(u, BattleUnitGaugeDelay(*this, n), false);
    }
}

void TKesh_Fight::StepActionAnimation(bool forced) {
    const uint32_t elapsed = actionStopwatch.Elapsed();
    if (!forced && elapsed <= AnimationStepMs) return;
    // A long frame is caught up at once: every timer moves by all the steps it missed.
    const uint32_t steps = elapsed / AnimationStepMs;
    largestAnimationSteps = static_cast<uint8_t>(std::max<uint32_t>(largestAnimationSteps, std::min<uint32_t>(steps, 255)));
    AgAnimate(*this, fighters[0], 0, 0, steps);
    const int32_t nf = std::min<int32_t>(usedFighters, FighterCount);
    for (int32_t i = 1; i < nf; ++i)
        if (fighters[static_cast<size_t>(i)].inUse) AgAnimate(*this, fighters[static_cast<size_t>(i)], 1, i, steps);
    const int32_t nu = std::min<int32_t>(usedUnits, UnitCount);
    for (int32_t n = 0; n < nu; ++n)
        if (units[static_cast<size_t>(n)].inUse) AgAnimate(*this, units[static_cast<size_t>(n)], 2, n, steps);
    animationSteps = static_cast<int32_t>(std::min<int64_t>(int64_t{animationSteps} + steps, INT32_MAX));
    if (animationCycle != 0) animationCycle = animationCycle >= 3 ? 0 : animationCycle + 1;
    actionStopwatch.Restart();
}

void TKesh_Fight::FinishCommand(bool repeat) {
    Human& own = fighters[0];
    const uint8_t c = selectedCommand;
    // The charged firearm shot keeps its command until the shot goes.
    if (AgIn(own.weapon, 14901, 14911) && own.id < PlayerIdLimit && own.chargeRunning && c == 3) return;
    if (repeat) {
        const bool repeatable = AgIn(c, 1, 6) || AgIn(c, 17, 20) || AgIn(c, 22, 25) || c == 27;
        if (repeatable && ClientOption(BattleRepeatOption) != 0) {
            savedEntryState = entryState;
            savedCommand = c;
            savedSubChoice = innerSubChoice;
            if (!repeatBlocked) repeatPending = true;
        }
        own.gauge = 0;
    }
    selectedCommand = 0;
}

void TKesh_Fight::CancelContinuousAction() {
    if (!continuousActionOn) return;
    continuousActionOn = false;
    continuousArmed = false;
    notices::Notice("取消连续动作"_gbk, 0);
}

void TKesh_Fight::RepeatLastCommand() {
    if (!fighters[0].atRest || !IsReadyToAct() || stripShown == 0) return;
    // Entry state 1 carries the command out as a selection; a menu command takes its saved choice.
    const auto carryOut = [this](uint8_t state, uint8_t command, uint8_t choice) {
        entryState = state;
        selectedCommand = command;
        if (state == 1) {
            ExecuteCommand(false);
        } else {
            validatingCommand = command;
            hoveredMenuItem = choice;
            ChooseSubCommand();
        }
    };
    if (repeatPending) {
        carryOut(savedEntryState, savedCommand, savedSubChoice);
        ClearRangeMarking(*this);
    }
    if (continuousActionOn) {
        const ContinuousRecord& r = continuousRecord;
        hoverRow = r.row;
        hoverColumn = r.column;
        carryOut(r.entryState, r.command, r.subChoice);
        BattleHighlightRange(*this, 3, 0);
        // The replayed action goes out at its recorded cell, as a click on that cell sends it.
        ActOnHoveredCell();
    }
}
