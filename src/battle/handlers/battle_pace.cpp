/*
 * Sets how quickly combatants act and how far they move. BattlePaceList reads the records, finds
 * each combatant and passes it to PaceFighter or PaceUnit, which store the server's values and
 * then let the battle mode override them. Some overrides draw on the lists in TheBattlePaceSources
 * and on HeroTable, so these must be filled before the pace list is handled. BattleOwnTurn is the
 * separate short path that gives slot 0 the fastest interval.
 */
#include "battle/handlers/battle_pace.h"

#include "base/bytes.h"
#include "base/global.h"
#include "battle/kesh_fight.h"
#include "battle/kesh_time.h"
#include "battle/unit_behaviour.h"
#include "features/events/hero_table.h"
#include "battle/handlers/battle_messages.h"
#include "player/rule_tables.h"
#include "player/zor_role.h"
#include "world/own_character.h"


namespace {

constexpr uint16_t HalvingItem = 27173;  // worn, it halves the own move range
constexpr int32_t ZoneInterval = 20;
constexpr const char* MarkPictureName = "014";
constexpr int32_t WeaponSpanMs = 5000;

bool In(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

bool OwnWearsHalvingItem() {
    auto* role = find<Tzor_Role>();
    return role && role->Equipment(3).item == HalvingItem;
}

void PaceFighter(TKesh_Fight& fight, Human& h, bool own, uint8_t interval, uint8_t range) {
    BattlePaceSources& src = TheBattlePaceSources();
    const uint8_t mode = fight.battleKind;
    // The hero is looked up in every mode, but its number picks the move range only in mode 11
    // below.
    for (const auto& e : src.mode11Heroes)
        if (e.characterId == h.id) {
            h.heroIndex = static_cast<uint8_t>(e.hero);
            break;
        }
    h.actionInterval = interval;
    h.intervalRemainder = 0;
    // Saved before the mode rules run, so it keeps the server's interval even where a mode imposes
    // 20 or 45.
    h.savedInterval = h.actionInterval;
    const int32_t ownId = OwnCharacterId();
    if (h.kind == ownId && src.quickCharge) {
        // The interval is saved before being replaced by 1. If this fighter is slot 0, the saved
        // value is the one just received.
        src.quickChargeInterval = fight.fighters[0].actionInterval;
        fight.fighters[0].actionInterval = 1;
    }
    // The picture is created once and kept when later pace lists name the same fighter.
    if (!h.markPicture) h.markPicture = std::make_shared<TKImage>(MarkPictureName);
    h.markDrawState.fill(0);
    h.auxTimer = kesh::KTime{};
    // Both timers are replaced with fresh ones, but only the weapon timer is started.
    h.weaponTimer = kesh::KTime{};
    h.weaponTimer.Start();
    h.weaponSpanMs = WeaponSpanMs;
    // In mode 5 only role kinds 1 and 2 get fixed values; other fighters fall through to the last
    // branch and keep the server's interval and range.
    if (mode == 5 && (h.roleKind == 1 || h.roleKind == 2)) {
        h.actionInterval = h.baseInterval = 45;
        h.moveRange = 6;
    } else if (mode == 11) {
        h.actionInterval = h.baseInterval = ZoneInterval;
        // The server's range is ignored here in favour of the hero's. A hero number outside the
        // table throws, which ends the list at this fighter.
        h.moveRange = HeroTable::At(11, h.heroIndex).moveRange;
    } else if (mode == 15) {
        h.maxLife = 1000;
        h.actionInterval = h.baseInterval = ZoneInterval;
        h.moveRange = 4;
    } else if (mode == 13) {
        // A fighter missing from this list keeps the server's interval and the move range it had
        // before; the range in the message is not used.
        for (const auto& e : src.mode13Classes)
            if (e.characterId == h.id) {
                const auto cls = static_cast<uint8_t>(e.classNumber);
                // The record is fetched before the class is stored, so a bad class number leaves
                // heroIndex and classExtra unchanged.
                const HeroRecord& hero = HeroTable::At(13, cls);
                h.heroIndex = cls;
                h.classExtra = e.extra;
                h.actionInterval = h.baseInterval = ZoneInterval;
                h.moveRange = hero.moveRange;
                break;
            }
    } else {
        h.moveRange = range;
        BattlePaceSources& stage = TheBattlePaceSources();
        if (stage.wearsHalvingItem && own && h.id == ownId && OwnWearsHalvingItem()) {
            // The full range is saved before halving. A range of 5 is saved as 5 and becomes 2,
            // while 1 stays 1, so halving never takes away the last step.
            stage.savedMoveRange = h.moveRange;
            if (h.moveRange > 1) h.moveRange = static_cast<uint8_t>(h.moveRange / 2);
        }
    }
    if (own) h.stopwatch.Restart();
}

void PaceUnit(TKesh_Fight& fight, Human& u, size_t slot, uint8_t interval, uint8_t range) {
    const uint8_t mode = fight.battleKind;
    u.actionInterval = interval;
    u.moveRange = range;
    // The last five digits of the id are the kind, the digits above them the slot. Id 100,260,991
    // is kind 60991 in slot 2, and in mode 29 its interval becomes 24.
    const int32_t kind = u.id % 100'000;
    if (mode == 14 && In(kind, 60718, 60723)) u.actionInterval = 1;
    if (mode == 24 && In(kind, 60681, 60695)) u.actionInterval = 1;
    if (mode == 15 && (In(kind, 41391, 41393) || In(kind, 44003, 44007) || In(kind, 44016, 44018)))
        u.maxLife = 100'000;
    if (mode == 29 && kind == 60991) u.actionInterval = 24;
    if (kind == 60236 || kind == 60237)
        for (const auto& e : TheBattlePaceSources().cartLives)
            if (e.ownerId == u.ownerId && e.ownerId != 0) u.maxLife = e.maxLife;
    if (mode == 13) {
        struct Band {
            int32_t lo, hi;
            uint8_t move, attack;
        };
        static constexpr Band Bands[] = {
            {58058, 58059, 6, 6}, {58066, 58072, 5, 6}, {58088, 58097, 5, 5}, {58128, 58135, 6, 6}};
        // The bands do not overlap, so at most one applies. Kind 58070 gets move 5 and attack 6;
        // kinds outside them keep the server's range.
        for (const Band& b : Bands)
            if (In(kind, b.lo, b.hi)) {
                u.moveRange = b.move;
                u.attackRange = b.attack;
            }
    }
    const int32_t number = fight.setup.battleNumber;
    if (mode == 3 && (number == 19002 || number == 19003) && !TKesh_Fight::ValidationHooks().panelEventFlag()) {
        BattleSetUnitBehaviour(fight, static_cast<int32_t>(slot));
        // The profile is copied only after BattleSetUnitBehaviour has run for this slot.
        u.behaviour = fight.behaviourProfiles[slot];
    }
    u.stopwatch.Restart();
}

}  // namespace

void BattleOwnTurn(TKesh_Fight& fight) {
    Human& own = fight.fighters[0];
    // Slot 0 may hold someone else, in which case the turn is ignored.
    if (own.id != OwnCharacterId()) return;
    if (IsServerStartedBattle()) own.present = 1;  // the own move may be reported once
    own.actionInterval = 1;
    if (fight.battleKind == 15) own.actionState = 0;
}

void BattlePaceList(TKesh_Fight& fight, const std::string& body) {
    bytes::Cursor in(body);
    // The count is followed by records of 6 bytes: a count of 3 needs 2 + 18 = 20 bytes.
    const uint16_t count = in.U16();
    in.Require();
    for (uint32_t k = 0; k < count; ++k) {
        const int32_t id = in.I32();
        const uint8_t interval = in.U8();
        const uint8_t range = in.U8();
        // Checked before the record is used, so a record cut short is not applied in part.
        in.Require();
        Human* h = FindCombatantById(fight, id);
        // The record has been read completely by now, so skipping an unknown combatant leaves the
        // cursor at the next one.
        if (!h) continue;
        if (id < FirstUnitId) {
            PaceFighter(fight, *h, h == &fight.fighters[0], interval, range);
        } else {
            // The subtraction is valid because, for ids from FirstUnitId up, FindCombatantById
            // returns only pointers into the units table.
            PaceUnit(fight, *h, static_cast<size_t>(h - fight.units.data()), interval, range);
        }
    }
}
