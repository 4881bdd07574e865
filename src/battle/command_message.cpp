/*
 * Reports the current action of a fighter or unit to the server and applies the rules that hold at
 * that moment. BattleSendCommandOrHitList looks up the battle and the connection, then battle kind
 * 15 or 19 queues short raw messages on Tzor_Commute, while the other kinds end in CmSendAction,
 * which builds a BattleOutMessage and sends it through Tzor_MsgSender. Own commands share one
 * CommandMessageState for the whole run, which carries the repeat limit and the reload counter.
 * The own fighter's present field is the turn: it is tested before sending and cleared when the
 * turn is used up.
 */
#include "battle/command_message.h"

#include <initializer_list>
#include <string_view>

#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "battle/battle_send.h"
#include "battle/command_buttons.h"
#include "battle/command_exec.h"
#include "battle/field_codec.h"
#include "battle/highlight.h"
#include "battle/kesh_fight.h"
#include "battle/zone_records.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "platform/clock.h"
#include "player/rule_tables.h"
#include "player/zor_role.h"

namespace {

constexpr int32_t PlayerIdLimit = 100'000'000;  // players' ids lie below, units' above
constexpr int32_t RidableKind = 38179;
constexpr int32_t TeamPlainAttack = 801201;
constexpr int32_t Mode15Attack = 800901;
constexpr int32_t FirearmShotAction = 398001;
constexpr size_t CmWeaponSlot = 6;  // the equipment slot of the weapon in hand

// Both ends belong to the range.
bool CmIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
bool CmOneOf(int32_t v, std::initializer_list<int32_t> list) {
    for (int32_t x : list)
        if (v == x) return true;
    return false;
}

void CmQueue(std::string m) { the<Tzor_Commute>().QueueMessage(std::move(m)); }

void CmPut16(std::string& m, int32_t v) { m += Tzor_MsgSender::PackWord(static_cast<uint16_t>(v)); }
void CmPut32(std::string& m, int32_t v) { m += BattlePackInt32(v); }

// The own fighter's selected cell: the cell under the pointer that the command was aimed with.
uint8_t OwnSelectedRow(const TKesh_Fight& f) { return f.hoverRow; }
uint8_t OwnSelectedColumn(const TKesh_Fight& f) { return f.hoverColumn; }

// The own fighter shoots a firearm of its own (the player's character, with its charge timer).
bool OwnFirearmCharged(const Human& own) {
    // The test of chargeTimer also protects StopCharge, which uses the pointer without a test of
    // its own.
    return own.id == BattleOwnCharacterId() && own.id < PlayerIdLimit && own.chargeTimer &&
           own.chargeRunning != 0;
}

// Requires a charge timer; both callers get here only after OwnFirearmCharged has found one.
void StopCharge(Human& own) {
    own.chargeRunning = 0;
    own.chargeTimer->Restart();
}

// The turn is used up only when a message is queued: a refusal in the safe rows, or another action
// number, leaves present as it was.
void CmMode15(TKesh_Fight& f) {
    Human& own = f.fighters[0];
    if (BattleZoneInSafeRow(own.row)) {
        notices::Notice("安全区域范围攻击无效"_gbk, 0);
        return;
    }
    if (own.actionNumber == Mode15Attack && own.present == 1) {
        CmQueue(std::string{static_cast<char>(155), 38, static_cast<char>(own.actionTargetRow),
                            static_cast<char>(own.actionTargetColumn)});
        own.present = 0;
    }
}

void CmTeamMode(TKesh_Fight& f) {
    Human& own = f.fighters[0];
    CommandMessageHooks& hooks = TheCommandMessageHooks();
    // The command without an action ends the targeting as a right click does.
    const auto endTargeting = [&] {
        f.ClickCell(0, 0, 1);
        hooks.setTeamCommandFlag(0);
    };
    if (own.actionNumber == 0) {
        own.actionNumber = TeamPlainAttack;
        own.areaShape = 8;
        // With continuous action off the targeting ends before a message is built. With it on, the
        // flag is raised and the code goes on with 801201, which the next test can match.
        if (!f.continuousActionOn) return endTargeting();
        hooks.setTeamCommandFlag(1);
    }
    if (own.actionState == 3 && own.actionNumber == TeamPlainAttack) {
        if (IsServerStartedBattle() && own.present == 1) {
            std::string m{static_cast<char>(209), 10};
            CmPut32(m, own.id);
            CmPut16(m, OwnSelectedRow(f));
            CmPut16(m, OwnSelectedColumn(f));
            m.push_back(static_cast<char>(own.facing));
            CmQueue(std::move(m));
        }
        return;
    }
    // A plain attack in a state other than 3 has nothing to report, so it only ends the targeting.
    // Other action numbers go on to the longer message below.
    if (own.actionNumber == TeamPlainAttack || own.actionNumber == 0) return endTargeting();
    std::string m{static_cast<char>(209), 7};
    CmPut32(m, own.id);
    // The message has 16 bits for the action, too few for the full number, so the last two digits
    // are dropped: 398001 goes out as 3980.
    CmPut16(m, own.actionNumber / 100);
    CmPut16(m, own.actionTargetRow);
    CmPut16(m, own.actionTargetColumn);
    CmPut16(m, OwnSelectedRow(f));
    CmPut16(m, OwnSelectedColumn(f));
    CmQueue(std::move(m));
}

// Reloading after a shot of a firearm with a magazine: the shot takes a round; with the last rounds
// gone the command waits while the gun is loaded again (the reload counter runs on in the hit lists).
void CmMagazineFirearm(TKesh_Fight& f, Human& own, CommandMessageState& st) {
    f.FinishCommand(true);
    const int32_t w = BattleWeaponInHand().second;
    const Tzor_Role* role = find<Tzor_Role>();
    const uint8_t b = role ? role->equipment[CmWeaponSlot].uses : 0;  // the worn weapon's count byte
    // The low byte counts four for each round, rounded down: 23 gives 5 rounds, and 0 to 3 gives
    // none and brings up the notice.
    const int32_t loaded = (w & 0xFF) / 4;
    if (loaded == 0) notices::Notice("已无弹药,请装填.."_gbk, 0);
    StopCharge(own);
    st.reloadCounter = 0;
    const bool twoRounds = own.weapon == 14905 && loaded >= 2;
    // Weapon 14905 with at least two rounds loaded starts reloading at a count byte of 2, the
    // other cases at 1. Without a role the count is 0, so the reload starts then too.
    if (twoRounds ? b <= 2 : b <= 1) {
        f.selectedCommand = 0;
        f.AssignSkillsToCommands();
        BattleHighlightRange(f, 3, 0);
        // The counter was zeroed above, so it leaves here as 1 when a reload has begun and as 0
        // when rounds remain.
        ++st.reloadCounter;
    }
}

// The pills whose use in battle starts their effect timer: the timer, its seconds and its notice, and
// the automatic use that follows when the player allows it.
struct CmPill {
    uint16_t item;
    size_t timer;
    int32_t seconds;
    const std::string& (*started)();
    int32_t autoUse;  // -1 none
    const std::string& (*autoNotice)();
};
// The static string gives the returned reference something that outlives the call. It fills the
// autoNotice place of a row whose autoUse is -1, where the notice is not read.
const std::string& CmNone() {
    static const std::string none;
    return none;
}
// The second column is the timer's index for StartPillTimer, and autoUse is the value handed to
// the automatic-use hooks; the two differ, as 28203 has timer 1 but automatic use 0.
const CmPill CmPills[] = {
    {28202, 0, 1200, []() -> const std::string& { return "「杀气不减丹」药效开始"_gbk; }, -1, CmNone},
    {28203, 1, 7200, []() -> const std::string& { return "「练功丹」药效开始"_gbk; }, 0,
     []() -> const std::string& { return "开始,自动使用「练功丹」"_gbk; }},
    {28204, 2, 7200, []() -> const std::string& { return "「内力练功丹」药效开始"_gbk; }, 1,
     []() -> const std::string& { return "开始,自动使用「内力练功丹」"_gbk; }},
};

void CmHiddenWeaponItem(TKesh_Fight& f, Human& own) {
    Human::HiddenWeapon& hw = own.hiddenWeapon;
    const int32_t skill = own.actionNumber / 100;
    // Items 58179 and 58031 stay only with action 800901, and item 16020 only with three skills:
    // action 361301 gives skill 3613 and keeps it, 361401 gives 3614 and loses it.
    if (((hw.item == 58179 || hw.item == 58031) && own.actionNumber != Mode15Attack) ||
        (hw.item == 16020 && !CmOneOf(skill, {3607, 3613, 3616}))) {
        // hw refers into the fighter's record, so an item cleared here is also gone from the
        // command that CmOwn sends afterwards.
        hw = {};
        f.specialUseItem = 0;
    }
    Tzor_Role* role = find<Tzor_Role>();
    if (!role) return;
    for (const CmPill& p : CmPills) {
        if (hw.item != p.item) continue;
        // A refused start shows no notice and switches on no automatic use, but CmOwn still goes
        // on with the command.
        if (!role->StartPillTimer(p.timer, FrameTick, p.seconds)) return;
        notices::Notice(p.started(), 0);
        CommandMessageHooks& hooks = TheCommandMessageHooks();
        if (p.autoUse >= 0 && hooks.autoUsePermitted(static_cast<uint8_t>(p.autoUse))) {
            hooks.startAutoUse(static_cast<uint8_t>(p.autoUse));
            notices::Notice(p.autoNotice(), 0);
        }
        return;
    }
}

// The 29 bytes of a command: the record's action, where it aims and the item in use.
void CmSendAction(TKesh_Fight& f, const Human& h, int32_t id, uint8_t selectedRow, uint8_t selectedColumn) {
    BattleOutMessage m(215);
    m.I32(id).U8(h.actionState).U8(h.actionPhase).I32(h.actionNumber).U8(static_cast<uint32_t>(h.areaShape));
    m.U8(h.actionTargetRow).U8(h.actionTargetColumn).U8(selectedRow).U8(selectedColumn).U8(h.facing);
    m.U16(h.hiddenWeapon.item).U16(h.hiddenWeapon.value).U8(h.hiddenWeapon.uses);
    // The check byte has to come last because it covers the bytes already in the buffer. The sizes
    // add up to 1 type byte, 11 up to the area shape, 5 for cells and facing, 5 for the item, 4
    // for the sequence, 2 for the level and 1 check byte: 29.
    m.Sequence().U16(static_cast<uint16_t>(h.actionLevel)).Check();
    m.Send();
    (void)f;
}

void CmOwn(TKesh_Fight& f) {
    Human& own = f.fighters[0];
    CommandMessageState& st = TheCommandMessageState();
    const uint8_t remembered = own.actionState;
    if (CmOneOf(own.actionNumber, {101901, 111301, 230601, 261501, 190701, 121201, 361101, 212301, 223301}))
        own.actionState = 16;
    // This runs after the list above and tests the state from entry, so a listed action begun in
    // state 27 goes out with state 3, not 16.
    if (remembered == 27) own.actionState = 3;
    // A number ending in 00, zero included, names no concrete action and is replaced by the plain
    // attack of the weapon in hand.
    if (own.actionNumber % 100 == 0)
        own.actionNumber = TKesh_Fight::PlainAttackAction(false, BattleWeaponInHand().first);
    // The call ends here, ahead of the repeat limit and the turn gate: nothing is sent, and
    // neither the command times nor present change.
    if (own.actionNumber == 1) {
        own.actionNumber = 390201;
        return;
    }
    if (CmIn(own.weapon, 14901, 14911) && OwnFirearmCharged(own)) {
        if (own.weapon <= 14908) {
            CmMagazineFirearm(f, own, st);
        } else {
            f.FinishCommand(true);
            StopCharge(own);
            st.reloadCounter = 0;
        }
        if (own.actionNumber == FirearmShotAction) {
            own.areaShape = 4;
            own.actionLevel = 1;
        }
    }
    // The repeat limit: the same action again before its animation and a margin have passed is dropped.
    f.ownActionNumber = own.actionNumber;
    f.ownActionLevel = static_cast<uint16_t>(own.actionLevel);
    const int32_t interval = f.RepeatInterval();
    const int64_t now = platform::MonotonicMs();
    // Dropped attempts move this time too, while lastCommandMs moves only when a command passes.
    // With an interval of 600 and a pass at 1000, an attempt at 1300 is dropped and one at 1600
    // passes.
    st.lastAttemptMs = now;
    if (!st.commandTimed) {
        st.commandTimed = true;
        st.lastCommandMs = now;
    } else if (now - st.lastCommandMs < interval) {
        st.throttled = true;
        return;
    } else {
        st.lastCommandMs = now;
    }
    st.throttled = false;
    if (IsServerStartedBattle()) RestoreOwnSpeed(own);
    CmHiddenWeaponItem(f, own);
    const int32_t number = f.setup.battleNumber / 100;
    if (f.battleKind == 14 && (number == 3802 || number == 3803 || number == 3809)) ++own.actionCount;
    // The turn gate: a server-started battle takes the command only on the own turn, which it uses up.
    const bool turn = !IsServerStartedBattle() || own.present != 0;
    // Must follow the reading of turn: cleared earlier, a server-started battle would find no turn
    // left and send nothing.
    own.present = 0;
    if (turn) {
        const uint16_t item = own.hiddenWeapon.item;
        if (item == 28172 && own.actionTargetRow == own.row && own.actionTargetColumn == own.column)
            if (Tzor_Role* role = find<Tzor_Role>()) role->ClearStatusesButSeventeen();
        if (f.battleKind == 5 && (own.siegeRole == 1 || own.siegeRole == 2) && own.actionState == 3) {
            own.actionState = 2;
            own.actionNumber = TeamPlainAttack;
            own.areaShape = 0;
            own.actionLevel = 0;
        }
        // Comes after the siege rule, so when both apply the item's action 801001 and state 6 win,
        // while the area shape and level stay at 0.
        if (CmOneOf(item, {28267, 28268, 28271, 28272, 28331, 30004})) {
            own.actionNumber = 801001;
            own.actionState = 6;
            f.selectedCommand = 12;
        }
        if (IsStaff())
            notices::Notice(" ID: " + std::to_string(own.actionNumber) + " Style: " + std::to_string(own.areaShape), 0);
        // Only the selected cell passes through the masks; CmSendAction writes the action's target
        // cell as it stands in the record.
        const BattleMasks masks = BattleMessageMasks(f);
        CmSendAction(f, own, own.id, masks.Cell(OwnSelectedRow(f)), masks.Cell(OwnSelectedColumn(f)));
    }
    // Puts back the state from entry, so a 16, 3, 2 or 6 chosen for the message does not stay in
    // the record.
    own.actionState = remembered;
}

// Sends a unit's action. A ridable unit speaks for its rider: it goes out under the owner's id
// with masked cells, and needs and uses up the own fighter's turn.
void CmUnit(TKesh_Fight& f, int32_t n) {
    if (n < 0 || n >= TKesh_Fight::UnitCount) throw RangeError("command message of unit " + std::to_string(n));
    Human& u = f.units[static_cast<size_t>(n)];
    const bool ridable = u.kind == RidableKind;
    int32_t id = u.id;
    uint8_t row = u.secondTargetRow, column = u.secondTargetColumn;
    const Human* owner = nullptr;
    if (ridable) {
        if (u.ownerIndex < 0 || u.ownerIndex >= TKesh_Fight::FighterCount)
            throw RangeError("owner of ridable unit " + std::to_string(n));
        owner = &f.fighters[static_cast<size_t>(u.ownerIndex)];
        id = owner->id;
        const BattleMasks masks = BattleMessageMasks(f);
        row = masks.Cell(row);
        column = masks.Cell(column);
    }
    // 390200 becomes 390201, and 0 first becomes 1 and then 390201. Unlike the own fighter's case,
    // the command still goes out in the same call.
    if (u.actionNumber % 100 == 0) {
        ++u.actionNumber;
        if (u.actionNumber == 1) u.actionNumber = 390201;
    }
    if (u.kind == 10014408) u.actionState = 3;
    if (CmIn(u.kind, 44003, 44007) || CmIn(u.kind, 44016, 44018) || CmIn(u.kind, 41391, 41399)) return;
    if (f.battleKind == 19) {
        std::string m{static_cast<char>(209), 10};
        CmPut32(m, u.id);
        CmPut16(m, u.secondTargetRow);
        CmPut16(m, u.secondTargetColumn);
        m.push_back(static_cast<char>(u.facing));
        CmQueue(std::move(m));
        return;
    }
    Human& own = f.fighters[0];
    // SetupOwnRecord gives the own fighter the same value for kind and id, so this comparison lets
    // through only a unit that the player owns.
    if (ridable && !(IsServerStartedBattle() && own.present != 0 && owner->id == own.kind)) return;
    CmSendAction(f, u, id, row, column);
    if (ridable) own.present = 0;
}

}  // namespace

CommandMessageState& TheCommandMessageState() {
    static CommandMessageState state;
    return state;
}

CommandMessageHooks& TheCommandMessageHooks() {
    static CommandMessageHooks hooks;
    return hooks;
}

// Keeps the low byte only: 300 is written as 44.
BattleOutMessage& BattleOutMessage::U8(uint32_t v) {
    bytes_.push_back(static_cast<char>(v & 0xFF));
    return *this;
}
BattleOutMessage& BattleOutMessage::U16(uint16_t v) {
    bytes_ += BattlePackWord(v);
    return *this;
}
BattleOutMessage& BattleOutMessage::I32(int32_t v) {
    bytes_ += BattlePackInt32(v);
    return *this;
}
BattleOutMessage& BattleOutMessage::Check() { return U8(Tzor_MsgSender::CheckByte(bytes_)); }
BattleOutMessage& BattleOutMessage::Sequence() {
    return I32(static_cast<int32_t>(the<Tzor_MsgSender>().NextSequence()));
}
// The constructor always puts in the type byte, so the first byte exists; it travels as the
// command and the rest as its body.
void BattleOutMessage::Send() const {
    the<Tzor_MsgSender>().SendBattleCommand(static_cast<uint8_t>(bytes_[0]), std::string_view(bytes_).substr(1));
}

void BattleSendCommandMessage(TKesh_Fight& fight, uint8_t byte, int32_t n) {
    // Tested before the byte, so in kind 15 a call for a unit also handles the own fighter.
    if (fight.battleKind == 15) return CmMode15(fight);
    if (byte == 0) {
        if (fight.battleKind == 19) return CmTeamMode(fight);
        return CmOwn(fight);
    }
    if (byte == 1) CmUnit(fight, n);
}

void BattleSendCommandOrHitList(uint8_t selector, uint8_t byte, int32_t n) {
    TKesh_Fight* fight = find<TKesh_Fight>();
    // A battle without a link (a replay, the engine alone) builds nothing.
    if (!fight || !find<Tzor_MsgSender>() || !find<Tzor_Commute>()) return;
    if (selector == 215) return BattleSendCommandMessage(*fight, byte, n);
    BattleSendHitList(*fight, selector, byte, n);
}
