#include "battle/handlers/battle_effects.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/notices.h"
#include "battle/formations.h"
#include "battle/highlight.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/movement.h"
#include "battle/handlers/battle_messages.h"

namespace {

constexpr size_t ChosenRecord = 8, ValuesRecord = 14, EffectRecord = 5;
constexpr uint8_t FormationPass = 4;
constexpr uint8_t FormationReport = 236;
constexpr uint16_t UnarmedFormationArt = 3800, UnarmedFormationStored = 2307;

// ---- the effect codes ----

// Where a code's text goes over the target: the hit text, or one of the four floating texts.
enum class Popup : uint8_t { None, Miss, Art, Twin, Ultimate, Art2 };
// Which of the record's effect bytes a code sets.
enum class EffectByte : uint8_t { None, First, Second, Third, Toggle, Buff };

struct EffectRange {
    uint8_t first, last;
    Popup popup;
    EffectByte byte;
};

// A fighter's codes; codes in no row change nothing but may still turn the fighter (code 11).
constexpr EffectRange FighterEffects[] = {
    {1, 16, Popup::Miss, EffectByte::None},      {17, 17, Popup::Miss, EffectByte::First},
    {18, 18, Popup::Miss, EffectByte::Second},   {19, 19, Popup::Miss, EffectByte::First},
    {20, 20, Popup::None, EffectByte::Toggle},   {21, 33, Popup::None, EffectByte::First},
    {34, 46, Popup::None, EffectByte::Buff},     {47, 47, Popup::Twin, EffectByte::None},
    {48, 58, Popup::Ultimate, EffectByte::None}, {59, 62, Popup::None, EffectByte::First},
    {70, 70, Popup::Art, EffectByte::None},      {71, 72, Popup::Art2, EffectByte::None},
    {73, 73, Popup::None, EffectByte::Buff},     {74, 83, Popup::Art, EffectByte::None},
};
// A unit's codes: a unit shows only the miss text, and code 19 is its third effect.
constexpr EffectRange UnitEffects[] = {
    {1, 16, Popup::Miss, EffectByte::None},    {17, 17, Popup::Miss, EffectByte::First},
    {18, 18, Popup::Miss, EffectByte::Second}, {19, 19, Popup::Miss, EffectByte::Third},
    {20, 20, Popup::None, EffectByte::Toggle},
};

template <size_t N> EffectRange EffectOf(const EffectRange (&table)[N], uint8_t code) {
    for (const EffectRange& r : table)
        if (code >= r.first && code <= r.last) return r;
    return {code, code, Popup::None, EffectByte::None};
}

constexpr uint8_t FirstUltimate = 48, FirstInnerArt = 70;

// The ultimate arts, from code 48.
const std::string& UltimateName(uint8_t code) {
    static const std::array<const std::string*, 11> names = {
        &"降龙十八掌"_gbk, &"野球拳"_gbk,   &"黯然消魂掌"_gbk,   &"独孤九剑奥义"_gbk,
        &"真辟邪剑法"_gbk, &"金蛇剑法"_gbk, &"胡家刀法"_gbk,     &"打狗棒法"_gbk,
        &"西毒杖法"_gbk,   &"六脉神剑"_gbk, &"金刚伏魔鞭法"_gbk,
    };
    static const std::string none;
    const size_t k = static_cast<size_t>(code - FirstUltimate);
    return code >= FirstUltimate && k < names.size() ? *names[k] : none;
}

// The inner arts, from code 70 (73 has no text).
const std::string& InnerArtText(uint8_t code) {
    static const std::string none;
    static const std::array<const std::string*, 14> texts = {
        &"九阳真气[回复]"_gbk,   &"真.九阴真经[命中]"_gbk,
        &"小无相功[命中]"_gbk,   &none,
        &"太玄经[倍伤]"_gbk,     &"神照经[吸血]"_gbk,
        &"龙象般若功[狂暴]"_gbk, &"先天功[铁甲]"_gbk,
        &"易筋经[无敌]"_gbk,     &"北冥神功[化血]"_gbk,
        &"洗髓经[反伤]"_gbk,     &"蛤蟆功[毒气攻心]"_gbk,
        &"北冥神功[化内]"_gbk,   &"天长地久不老长春功[吸血]"_gbk,
    };
    const size_t k = static_cast<size_t>(code - FirstInnerArt);
    return code >= FirstInnerArt && k < texts.size() ? *texts[k] : none;
}

// The strengthening arts that tell the player they took hold.
void NoticeStrengthening(uint8_t code) {
    constexpr uint8_t Colour = 2;
    switch (code) {
    case 44:
        notices::Notice("小无相功.回补精气神"_gbk, Colour);
        return;
    case 45:
        notices::Notice("先天功.强化防御效果"_gbk, Colour);
        return;
    case 46:
        notices::Notice("龙象般若功.强化攻击力"_gbk, Colour);
        return;
    default:
        return;
    }
}

// The text starts over the target where the target stands now; the battle tick moves and ends it.
void ShowPopup(Human& h, Popup popup, uint8_t code) {
    const auto floating = [&h](size_t k, const std::string& text, int32_t dx, int32_t dy) {
        h.floatTexts[k] = text;
        h.floatCounters[k] = 1;
        h.floatX[k] = h.screenX + dx;
        h.floatY[k] = h.screenY + dy;
    };
    switch (popup) {
    case Popup::Miss:
        h.hitText = "Miss";
        h.hitTextCounter = 1;
        h.hitTextX = h.screenX + 110;
        h.hitTextY = h.screenY - 12;
        return;
    case Popup::Art:
        floating(0, InnerArtText(code), 110, -12);
        return;
    case Popup::Twin:
        floating(1, "双手互搏"_gbk, 100, 30);
        return;
    case Popup::Ultimate:
        floating(2, UltimateName(code), 120, 30);
        return;
    case Popup::Art2:
        floating(3, InnerArtText(code), 120, 0);
        return;
    case Popup::None:
        return;
    }
}

void SetEffectByte(Human& h, EffectByte byte, uint8_t code) {
    switch (byte) {
    case EffectByte::First:
        h.effectCode = code;
        return;
    case EffectByte::Second:
        h.effectCode2 = code;
        return;
    case EffectByte::Third:
        h.effectCode3 = code;
        return;
    case EffectByte::Toggle:
        h.toggleState = code;
        h.toggleStep = 0;
        return;
    case EffectByte::Buff:
        h.buffCode = code;
        return;
    case EffectByte::None:
        return;
    }
}

void EffectResults(TKesh_Fight& f, const std::string& body) {
    const size_t n = body.size() / EffectRecord;
    for (size_t k = 0; k < n; ++k) {
        const size_t at = k * EffectRecord;
        const int32_t id = bytes::GetI32(body, at);
        const uint8_t code = bytes::At(body, at + 4);
        if (code == 0) continue;
        // A unit id whose slot lies beyond the units table ends the message here.
        Human* h = FindCombatantById(f, id);
        if (!h) continue;
        if (id < FirstUnitId) {
            const auto slot = static_cast<int32_t>(h - f.fighters.data());
            const EffectRange e = EffectOf(FighterEffects, code);
            ShowPopup(*h, e.popup, code);
            NoticeStrengthening(code);
            SetEffectByte(*h, e.byte, code);
            // The facing turn reads the second record's id: positions 6..9 of the whole body.
            f.TurnTowardListed(0, code, slot, body);
        } else {
            const auto slot = static_cast<int32_t>(h - f.units.data());
            const EffectRange e = EffectOf(UnitEffects, code);
            ShowPopup(*h, e.popup, code);
            SetEffectByte(*h, e.byte, code);
            f.TurnTowardListed(1, code, slot, body);
            f.HandleHorseCapture(code, slot);
        }
    }
}

// ---- formations ----

// The first fighter slot in use with the id, -1 none.
int32_t FighterSlotOf(const TKesh_Fight& f, int32_t id) {
    const int32_t used = std::min<int32_t>(f.usedFighters, TKesh_Fight::FighterCount);
    for (int32_t i = 0; i < used; ++i) {
        const Human& h = f.fighters[static_cast<size_t>(i)];
        if (h.inUse && h.id == id) return i;
    }
    return -1;
}

// The own formation is dropped and the server told so (the report carries the own formation, now 0).
void CancelOwnFormation(TKesh_Fight& f) {
    f.fighters[0].formationId = 0;
    BattleSendCommand(FormationReport, 0, 0);
}

void ChosenFormations(TKesh_Fight& f, const std::string& body) {
    const size_t n = body.size() / ChosenRecord;
    for (size_t k = 0; k < n; ++k) {
        const size_t at = k * ChosenRecord;
        const int32_t i = FighterSlotOf(f, bytes::GetI32(body, at));
        if (i < 0) continue;
        Human& h = f.fighters[static_cast<size_t>(i)];
        h.formationId = bytes::GetI32(body, at + 4);
        if (h.formationId == 0) {
            BattleCancelFormation(f, i);
            continue;
        }
        BattleMarkMoveRange(f, h.row, h.column, h.camp, 0, h.moveRange);
        f.formationBlocked = f.formationMarked = 0;
        BattleHighlightRange(f, FormationPass, i);
        if (i != 0) continue;
        // Only the own formation can be refused here: its camp must have the cells it needs.
        BattleCheckFormationCells(f);
        if (f.formationBlocked) {
            notices::Notice("空间不足,布阵失败"_gbk, 0);
            CancelOwnFormation(f);
        } else {
            notices::Notice("布阵成功"_gbk, 0);
        }
    }
}

void FormationValues(TKesh_Fight& f, const std::string& body) {
    const size_t n = body.size() / ValuesRecord;
    for (size_t k = 0; k < n; ++k) {
        const size_t at = k * ValuesRecord;
        const int32_t id = bytes::GetI32(body, at);
        if (id >= FirstUnitId) continue;
        const int32_t i = FighterSlotOf(f, id);
        if (i < 0) continue;
        Human& h = f.fighters[static_cast<size_t>(i)];
        const auto value = [&](size_t field) {
            return static_cast<int16_t>(bytes::GetU16(body, at + 4 + 2 * field));
        };
        const uint16_t unarmed = bytes::GetU16(body, at + 10);
        h.slotArts[0] = 0;
        h.slotArts[2] = value(0);
        h.slotArts[3] = value(1);
        h.slotArts[4] = value(2);
        h.slotArts[11] =
            static_cast<int16_t>(unarmed == UnarmedFormationArt ? UnarmedFormationStored : unarmed);
        h.formationKnown = static_cast<int32_t>(bytes::GetU16(body, at + 12)) * 100 + 1;
        // The server's formation in force overrules a different one the own fighter still casts.
        if (i == 0 && h.formationId != 0 && h.formationId != h.formationKnown) CancelOwnFormation(f);
    }
}

} // namespace

void BattleEffects(TKesh_Fight& fight, uint8_t type, const std::string& body) {
    switch (type) {
    case 236:
        // Raised first: a message that ends early has still moved formations.
        fight.fightersMoved = 1;
        ChosenFormations(fight, body);
        return;
    case 238:
        fight.fightersMoved = 1;
        FormationValues(fight, body);
        return;
    case 239:
        EffectResults(fight, body);
        return;
    default:
        return;
    }
}
