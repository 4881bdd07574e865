#include "battle/handlers/battle_updates.h"

#include "base/bytes.h"
#include "base/errors.h"
#include "base/global.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/handlers/battle_messages.h"
#include "player/zor_role.h"

namespace {

constexpr uint8_t ReadyGauge = 35;
constexpr size_t ScoreRecord = 8, StatusRecord = 7, FacingRecord = 5;
constexpr uint32_t LastStatus = 27;
constexpr uint8_t Confusion = 10;
constexpr int32_t StatusBias = 30000;
constexpr int32_t MaxStatusValue = 32767;
constexpr int32_t RidableKind = 38179;
constexpr int32_t ShieldKindFirst = 57000, ShieldKindLast = 57038;  // units the status list never changes
constexpr int32_t ShiftX = 81, ShiftY = 91;
// Battle mode 20's wide field: where the view stands once the own fighter is placed.
constexpr int32_t WideLimitX = 3508, WideLimitY = 92, WideViewX = -1400;

bool IsFighter(const TKesh_Fight& f, const Human* h) {
    return h >= f.fighters.data() && h < f.fighters.data() + f.fighters.size();
}

void PhaseUpdate(TKesh_Fight& f, std::string_view body) {
    Human* h = FindCombatantById(f, BattleFieldInt32(body, 0));
    const uint8_t phase = bytes::At(body, 4);
    if (h) h->actionPhase = phase;
}

void ScoreList(TKesh_Fight& f, std::string_view body) {
    const size_t n = body.size() / ScoreRecord;
    for (size_t k = 0; k < n; ++k) {
        const size_t at = k * ScoreRecord;
        if (Human* h = FindCombatantById(f, bytes::GetI32(body, at))) h->score = bytes::GetI32(body, at + 4);
    }
}

// The own fighter rides its ridable unit in the automatic mode: when a confusion ends, the camp it had
// before comes back and the server hears of it, once (the automatic mode ends with it).
void ConfusionEnded(TKesh_Fight& f) {
    Human& own = f.fighters[0];
    if (!f.automaticMode || own.mountIndex < 0 || own.mountIndex >= TKesh_Fight::UnitCount) return;
    if (f.units[static_cast<size_t>(own.mountIndex)].kind != RidableKind) return;
    // A camp never noted is not a camp to go back to: the fighter keeps the one it has.
    if (own.homeCamp != 0) own.camp = own.homeCamp;
    BattleSendCommand(214, 0, 0);
    f.automaticMode = 0;
}

void StatusList(TKesh_Fight& f, std::string_view body) {
    const size_t n = body.size() / StatusRecord;
    for (size_t k = 0; k < n; ++k) {
        const size_t at = k * StatusRecord;
        const int32_t id = bytes::GetI32(body, at);
        const uint8_t t = bytes::At(body, at + 4);
        // The value travels raised by 30,000; what is left is kept as a signed 16-bit value. A field that
        // leaves more than a 16-bit value holds is no status value: the message ends there.
        const int32_t raw = static_cast<int32_t>(bytes::GetU16(body, at + 5)) - StatusBias;
        if (raw > MaxStatusValue) throw RangeError();
        const auto v = static_cast<int16_t>(raw);
        Human* h = FindCombatantById(f, id);
        if (!h) continue;
        if (IsFighter(f, h)) {
            if (t > LastStatus) throw RangeError();
            h->statusSlots[t] = static_cast<uint16_t>(v);
            // Whichever fighter the record names, the test is the own fighter's.
            if (t == Confusion && v == 0) ConfusionEnded(f);
            if (id == f.fighters[0].id)
                if (auto* role = find<Tzor_Role>()) role->SetStatus(t, v);
            f.lifeChanged = 1;
        } else {
            if (f.battleKind == 9 || (h->kind >= ShieldKindFirst && h->kind <= ShieldKindLast)) continue;
            if (t > LastStatus) throw RangeError();
            h->statusSlots[t] = static_cast<uint16_t>(v);
        }
    }
}

void PositionUpdate(TKesh_Fight& f, std::string_view body) {
    Human* h = FindCombatantById(f, BattleFieldInt32(body, 0));
    const uint8_t row = bytes::At(body, 4);
    const uint8_t column = bytes::At(body, 5);
    const uint8_t facing = bytes::At(body, 6);
    if (h) {
        // A cell outside the grid ends the message before the combatant leaves its own.
        const BattleCell& cell = f.Cell(row, column);
        const bool fighter = IsFighter(f, h);
        const uint8_t shape = fighter ? 0 : h->footprintShape;
        h->carried = 0;
        f.RemoveFootprint(h->row, h->column, shape, h->camp, 0);
        h->row = row;
        h->column = column;
        h->facing = facing;
        h->screenX = h->targetX = cell.screenX - ShiftX - f.viewX;
        h->screenY = h->targetY = cell.screenY - ShiftY - f.viewY;
        if (!h->defeated) f.AddFootprint(row, column, shape, h->camp, 0);
        if (!fighter) h->inUse = 1;
        if (fighter && h == &f.fighters[0] && f.battleKind == 20) {
            f.viewLimitX = WideLimitX;
            f.viewLimitY = WideLimitY;
            f.viewX = WideViewX;
        }
    }
    f.fightersMoved = f.outcomeRequest = f.rangeRefresh = 1;
}

void FacingList(TKesh_Fight& f, std::string_view body) {
    const size_t n = body.size() / FacingRecord;
    for (size_t k = 0; k < n; ++k) {
        const size_t at = k * FacingRecord;
        if (Human* h = FindCombatantById(f, bytes::GetI32(body, at))) h->facing = bytes::At(body, at + 4);
    }
}

}  // namespace

void BattleCombatantUpdate(TKesh_Fight& fight, uint8_t type, const std::string& body) {
    switch (type) {
    case 222:
        PhaseUpdate(fight, body);
        return;
    case 223:
        fight.fighters[0].gauge = ReadyGauge;
        return;
    case 224:
        ScoreList(fight, body);
        return;
    case 225:
        StatusList(fight, body);
        return;
    case 227:
        PositionUpdate(fight, body);
        return;
    case 231:
        FacingList(fight, body);
        return;
    default:
        return;
    }
}
