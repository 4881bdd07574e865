/*
 * Turns a selector with a byte and a value into a battle message for the server. BattleSendCommand
 * informs the listener, checks that a battle and a connection exist, and hands over to BsBuild,
 * which picks the builder. Most builders read the fight's state into a BsMessage and pass it to
 * Tzor_MsgSender through BsSend; the team battle's move goes to the Tzor_Commute queue instead. In
 * a server-started battle the own fighter's moves, action reports and flight share one turn flag,
 * which the first attempt clears. Unit cells and outcomes are masked with values derived from the
 * own id and the fight's random offset.
 */
#include "battle/battle_send.h"

#include <string_view>

#include "base/errors.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "battle/command_message.h"
#include "battle/field_codec.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/movement.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "platform/clock.h"
#include "player/rule_tables.h"
#include "player/zor_role.h"
#include "world/scene_events/vosk_event.h"

namespace {

bool BsOneOf(int32_t v, std::initializer_list<int32_t> list) {
    for (int32_t x : list)
        if (v == x) return true;
    return false;
}

// One message as it is built: the type byte first, then the fields in order.
class BsMessage {
public:
    // The type is stored as the first byte so that Check covers it; BsSend takes it off again,
    // which also works for a message without fields.
    explicit BsMessage(uint8_t type) : bytes_(1, static_cast<char>(type)) {}
    // Only the low eight bits go out, so 256 would be sent as 0.
    BsMessage& U8(uint32_t v) {
        bytes_.push_back(static_cast<char>(v & 0xFF));
        return *this;
    }
    BsMessage& U16(uint16_t v) {
        bytes_ += BattlePackWord(v);
        return *this;
    }
    BsMessage& I32(int32_t v) {
        bytes_ += BattlePackInt32(v);
        return *this;
    }
    // The connection's check byte over everything before it, the type byte included.
    BsMessage& Check() { return U8(Tzor_MsgSender::CheckByte(bytes_)); }
    BsMessage& Sequence(Tzor_MsgSender& sender) { return I32(static_cast<int32_t>(sender.NextSequence())); }
    // Milliseconds since the system started, as the server compares the moves' timing.
    BsMessage& Milliseconds() { return I32(static_cast<int32_t>(static_cast<uint32_t>(platform::MonotonicMs()))); }
    std::string& Bytes() { return bytes_; }

private:
    std::string bytes_;
};

void BsSend(BsMessage& m) {
    const std::string& b = m.Bytes();
    the<Tzor_MsgSender>().SendBattleCommand(static_cast<uint8_t>(b[0]), std::string_view(b).substr(1));
}

// An index outside the table throws instead of being skipped. Whether the entry is in use is not
// tested here.
Human& BsUnit(TKesh_Fight& f, int32_t n) {
    if (n < 0 || n >= TKesh_Fight::UnitCount) throw RangeError("battle message for unit " + std::to_string(n));
    return f.units[static_cast<size_t>(n)];
}

// The own fighter (byte 0) or unit n (byte 1); null for another byte.
Human* BsSubject(TKesh_Fight& f, uint8_t byte, int32_t n) {
    if (byte == 0) return &f.fighters[0];
    if (byte == 1) return &BsUnit(f, n);
    return nullptr;
}

// Before the turn-gated sends: the speed the message handler lowered for the turn comes back.
void BsRestoreSpeed(TKesh_Fight& f) {
    // Called before BsTurnGate, and whatever the gate answers, so the own fighter gets its speed
    // back even when the message is held.
    if (IsServerStartedBattle()) RestoreOwnSpeed(f.fighters[0]);
}

// In a server-started battle a message about the own fighter goes only on its turn (`present`); every
// attempt uses the turn up.
bool BsTurnGate(TKesh_Fight& f) {
    Human& own = f.fighters[0];
    // A battle the server did not start always passes. In one it did, a second call in the same
    // turn answers false, so a builder must ask once per message, and only after its other
    // refusals if those are to leave the turn unused.
    const bool go = !IsServerStartedBattle() || own.present != 0;
    own.present = 0;
    return go;
}

uint8_t BsArc(const Human& h) { return h.arcKind; }

// The team battle's move (209/9), queued as it stands.
void BsTeamMove(int32_t id, const Human& h) {
    // Checked before the conversion to unsigned, which would turn -1 into 4294967295.
    if (id < 0) throw RangeError("team battle move of a negative id");
    std::string m{static_cast<char>(209), 9};
    m += Tzor_MsgSender::PackDWord(static_cast<uint32_t>(id));
    m += Tzor_MsgSender::PackWord(h.row);
    m += Tzor_MsgSender::PackWord(h.column);
    m.push_back(static_cast<char>(h.facing));
    the<Tzor_Commute>().QueueMessage(std::move(m));
}

void BsOwnMove(TKesh_Fight& f, uint8_t row, int32_t column) {
    const uint8_t mode = f.battleKind;
    // These kinds leave before the gate, so the turn flag and the speed stay as they were.
    if (mode == 6 || mode == 10) return;
    Human& own = f.fighters[0];
    if (mode == 19) {
        // The team battle moves only on a turn the server handed over; its plain form never goes.
        BsRestoreSpeed(f);
        // Stricter than BsTurnGate, which lets battles not started by the server pass. The cell
        // sent is the one in the own record; the row and column passed in are not used.
        const bool turn = IsServerStartedBattle() && own.present != 0;
        own.present = 0;
        if (turn) BsTeamMove(own.kind, own);
        return;
    }
    // While status slot 10 is set, the message repeats the cell the fighter stands on instead of
    // the requested one.
    const bool confused = own.statusSlots[10] != 0;
    BsMessage m(211);
    m.U8(confused ? own.row : row).U8(confused ? own.column : static_cast<uint32_t>(column));
    // The check byte covers the type, row and column only; the time and the arc byte come after it
    // and stay outside.
    m.Check().Milliseconds();
    if (f.selectedCommand == 18 || BsArc(own) != 0) {
        BattleSendHooks& hooks = TheBattleSendHooks();
        // The byte is present only for command 18 or a nonzero arc kind, so the message varies in
        // length. An unset hook counts as a low arc and gives 1.
        m.U8(hooks.highArc && hooks.highArc() ? 2 : 1);
    }
    BsRestoreSpeed(f);
    if (BsTurnGate(f)) BsSend(m);
}

void BsUnitMove(TKesh_Fight& f, int32_t n) {
    Human& u = BsUnit(f, n);
    if (f.battleKind == 19) {
        // The team battle sends the unit's current cell unmasked, whereas the ordinary message
        // below sends its masked destination.
        BsTeamMove(u.id, u);
        return;
    }
    const BattleMasks masks = BattleMessageMasks(f);
    BsMessage m(212);
    m.I32(u.id).U8(masks.Cell(u.destinationRow)).U8(masks.Cell(u.destinationColumn)).Check().Milliseconds();
    if (const uint8_t arc = BsArc(u); arc != 0) m.U8(arc);
    BsSend(m);
}

void BsExitCells(TKesh_Fight& f) {
    if (f.battleKind == 14 && f.setup.battleNumber == 1739700) return;
    const TKesh* screen = find<TKesh>();
    BsMessage m(217);
    // Without a battle screen the number goes out as 0. The check byte stands before the cells and
    // does not cover them.
    m.U16(screen ? screen->battleNumber : 0).Check();
    // x runs in the outer loop but y comes first in each pair: (0,0), (1,0) and so on, then (0,1).
    // No count is sent with the pairs.
    for (int32_t x = 0; x <= f.highestCell; ++x)
        for (int32_t y = 0; y <= f.highestCell; ++y) {
            const TKesh_Fight::DeployCell* d = f.Deploy(y, x);
            if (d && d->usable != 0 && d->exit == 1 && BattleIsOpenLineCell(f, y, x)) m.U8(y).U8(x);
        }
    BsSend(m);
}

// The unit list: each entry in use below the used length, in table order, as the ten bytes of its
// fields (id, camp, the destination's row and column masked, the tag, the entry value).
void BsUnitList(TKesh_Fight& f) {
    if (f.battleKind == 28) return;
    const BattleMasks masks = BattleMessageMasks(f);
    std::string entries;
    uint32_t count = 0;
    // Bounded by the table as well as the used length, so a used length that is too large can't
    // read past the end.
    for (int32_t i = 0; i < f.usedUnits && i < TKesh_Fight::UnitCount; ++i) {
        const Human& u = f.units[static_cast<size_t>(i)];
        if (u.inUse == 0) continue;
        ++count;
        entries += BattlePackInt32(u.id);
        entries.push_back(static_cast<char>(u.camp));
        entries.push_back(static_cast<char>(masks.Cell(u.destinationRow)));
        entries.push_back(static_cast<char>(masks.Cell(u.destinationColumn)));
        entries.push_back(static_cast<char>(masks.Tag(u.id)));
        entries += BattlePackWord(static_cast<uint16_t>(f.unitEntryValues[static_cast<size_t>(i)]));
    }
    // The sum covers the check byte and the check byte the place of the sum: the check byte is taken
    // while the sum's place still holds zeros, and the sum is written over them last.
    std::string m(1, static_cast<char>(218));
    // The sum's place is bytes 1 to 4, after the type. The count follows at 5, the check byte at 6
    // and the entries from 7, which is why the summing below starts at 5.
    m += std::string(4, '\0');
    m.push_back(static_cast<char>(count));
    m.push_back(static_cast<char>(Tzor_MsgSender::CheckByte(m)));
    m += entries;
    uint32_t sum = 0;
    for (size_t i = 5; i < m.size(); ++i) sum += static_cast<uint8_t>(m[i]);
    m.replace(1, 4, BattlePackInt32(static_cast<int32_t>(sum)));
    the<Tzor_MsgSender>().SendBattleCommand(218, std::string_view(m).substr(1));
}

void BsActionReport(TKesh_Fight& f, uint8_t byte, int32_t n) {
    Human* h = BsSubject(f, byte, n);
    if (!h) return;
    if (byte == 1) {
        // The remainder strips the offset from an NPC's id: 100060885 gives 60885, which lies in
        // the silent range.
        const int32_t kind = h->id % 100000;
        if (kind >= 60882 && kind <= 60891) return;
        if (f.battleKind == 14 && h->pendingCommand == 9 && kind == 58120) return;
    }
    if (byte == 0) {
        BsRestoreSpeed(f);
        // The gate comes before the message is built, so a report held back draws no sequence
        // number.
        if (!BsTurnGate(f)) return;
    }
    BsMessage m(222);
    m.I32(h->id).U8(h->pendingCommand).Sequence(the<Tzor_MsgSender>()).Check();
    BsSend(m);
}

void BsPositionReport(TKesh_Fight& f, uint8_t byte, int32_t n) {
    if (f.setup.typeByte == 6 || BsOneOf(f.battleKind, {19, 23, 24, 25, 26, 28, 31})) return;
    Human* h = BsSubject(f, byte, n);
    if (!h) return;
    BsMessage m(227);
    m.I32(h->id);
    if (byte == 0) {
        // The own fighter reports the plain cell it stands on; a unit reports its masked
        // destination.
        m.U8(h->row).U8(h->column);
    } else {
        const BattleMasks masks = BattleMessageMasks(f);
        m.U8(masks.Cell(h->destinationRow)).U8(masks.Cell(h->destinationColumn));
    }
    m.U8(h->facing).Check();
    BsSend(m);
}

void BsPickUp(TKesh_Fight& f) {
    const uint8_t mode = f.battleKind;
    const int32_t number = f.setup.battleNumber;
    if (mode == 12 && number >= 9601 && number <= 9603) return;
    if (mode == 14 && number == 1739700)
        if (const Tzor_Role* role = find<Tzor_Role>(); role && role->CountItemSlots(58994) > 0) return;
    BsMessage m(228);
    m.U8(f.fighters[0].row).U8(f.fighters[0].column);
    BsSend(m);
}

// The outcome reports: the result value by the result code, masked.
void BsOutcome(TKesh_Fight& f, uint8_t selector) {
    // 229 and 230 share the result codes but number the values differently: code 2 is 1 for 229
    // and 0 for 230.
    const bool solo = selector == 229;
    uint8_t value = 0;
    // Only the last decimal digit counts, so 2, 12 and 22 are the same outcome.
    switch (f.resultCode % 10) {
        case 1: value = solo ? 0 : (f.eventFlag == 1 ? 0 : 2); break;
        case 2: value = solo ? 1 : 0; break;
        case 3: value = solo ? static_cast<uint8_t>(4 + f.random.Draw(4)) : 0; break;
        case 6: value = solo ? 0 : 1; break;
        default: value = static_cast<uint8_t>(solo ? 4 + f.random.Draw(4) : 3 + f.random.Draw(4)); break;
    }
    // An outcome that ends the battle's event stops the running event script.
    if (value == (solo ? 0 : 1) && f.eventFlag != 1)
        if (auto* events = find<TVosk_EventPack>()) events->ResetRun();
    BsMessage m(selector);
    m.U8(BattleMessageMasks(f).Result(value)).Sequence(the<Tzor_MsgSender>()).Check();
    BsSend(m);
}

void BsFormationMembers(TKesh_Fight& f, uint8_t byte, int32_t n) {
    if (byte > 1) return;
    BsMessage m(232);
    // Byte 0 makes a message without members. With byte 1 the ids follow the check byte, uncovered
    // by it and without a count.
    m.U8(byte).Check();
    if (byte == 1) {
        if (n < 0 || n >= TKesh_Fight::FighterCount) throw RangeError("formation of fighter " + std::to_string(n));
        const Human& lead = f.fighters[static_cast<size_t>(n)];
        for (int32_t i = 0; i < f.usedFighters && i < TKesh_Fight::FighterCount; ++i) {
            const Human& h = f.fighters[static_cast<size_t>(i)];
            if (i == n || h.camp != lead.camp || h.formationId != lead.formationId) continue;
            // A fighter of the same camp and formation is listed only while the cell it stands on
            // exists and carries a formation mark.
            const BattleCell* cell = f.CellAt(h.row, h.column);
            if (cell && cell->formationMark != 0) m.I32(h.id);
        }
    }
    BsSend(m);
}

// fleePending is cleared on each way out, so a refused attempt does not stay pending. Both
// refusals return before the gate and thus leave the turn unused.
void BsFlee(TKesh_Fight& f) {
    BsRestoreSpeed(f);
    if (f.IsKillCountMap()) {
        f.fleePending = false;
        return;
    }
    if (f.battleKind == 15 && f.fighters[0].row != 93) {
        f.fleePending = false;
        notices::Notice("此处非逃离点"_gbk, 0);
        return;
    }
    BsMessage m(249);
    if (BsTurnGate(f)) BsSend(m);
    f.fleePending = false;
}

// What byte and value mean depends on the selector: row and column for 211, a unit index in value
// alone for 212, and for 214, 222, 227 and 231 a choice between the own fighter (0) and unit
// number value (1).
void BsBuild(TKesh_Fight& f, uint8_t selector, uint8_t byte, int32_t value) {
    switch (selector) {
        case 210: {
            const TKesh* screen = find<TKesh>();
            BsMessage m(210);
            // highestCell is the last index, so one more gives the number of cells per side: 49 is
            // sent as 50.
            m.I32(screen ? screen->battleNumber : 0).U8(static_cast<uint32_t>(f.highestCell) + 1);
            BsSend(m);
            return;
        }
        case 211: BsOwnMove(f, byte, value); return;
        case 212: BsUnitMove(f, value); return;
        case 214:
            if (Human* h = BsSubject(f, byte, value)) {
                BsMessage m(214);
                m.I32(h->id).U8(h->camp).Check();
                BsSend(m);
            }
            return;
        case 217: BsExitCells(f); return;
        case 218: BsUnitList(f); return;
        case 219:
            if (f.battleKind != 19 && f.battleKind != 28) {
                BsMessage m(219);
                m.U8(f.openingByte);
                BsSend(m);
            }
            return;
        case 222: BsActionReport(f, byte, value); return;
        case 226: {
            BsMessage m(226);
            BsSend(m);
            return;
        }
        case 227: BsPositionReport(f, byte, value); return;
        case 228: BsPickUp(f); return;
        case 229: case 230: BsOutcome(f, selector); return;
        case 231:
            if (Human* h = BsSubject(f, byte, value)) {
                BsMessage m(231);
                m.I32(h->id).U8(h->facing);
                BsSend(m);
            }
            return;
        case 232: BsFormationMembers(f, byte, value); return;
        case 236: {
            BsMessage m(236);
            m.I32(f.fighters[0].formationId).Check();
            BsSend(m);
            return;
        }
        case 237: {
            BsMessage m(237);
            // --- the lag answer: the most 75-ms steps one animation step had to catch up ---
            m.U8(f.largestAnimationSteps);
            BsSend(m);
            return;
        }
        case 238: {
            BsMessage m(238);
            m.Check();
            BsSend(m);
            return;
        }
        case 249: BsFlee(f); return;
        // These are built by another function and are missing from BattleSelectorBuilt, so
        // BattleSendCommand passes them on without testing the connection.
        case 215: case 216: case 223: case 241: case 242: case 243: case 246:
            BattleSendCommandOrHitList(selector, byte, value);
            return;
        default: return;  // 213, 220, 221, 224, 225, 233..235, 239, 240, 244, 247, 248: nothing
    }
}

}  // namespace

BattleSendHooks& TheBattleSendHooks() {
    static BattleSendHooks hooks;
    return hooks;
}

void RestoreOwnSpeed(Human& own) {
    // An interval of 1 marks the lowered speed; any other value is left alone, so a repeated call
    // changes nothing further.
    if (own.actionInterval == 1) own.actionInterval = own.savedInterval;
}

BattleSendListener& TheBattleSendListener() {
    static BattleSendListener listener;
    return listener;
}

BattleMasks BattleMessageMasks(const TKesh_Fight& fight) {
    // Derived anew on each call, so the masks follow the own fighter's id and the random offset as
    // they stand at that moment.
    return MakeBattleMasks(fight.fighters[0].id, fight.randomOffset);
}

// Must name the same selectors that BsBuild turns into messages itself. One added there but not
// here would reach the senders without the connection test.
bool BattleSelectorBuilt(uint8_t selector) {
    return BsOneOf(selector, {210, 211, 212, 214, 217, 218, 219, 222, 226, 227, 228, 229, 230, 231, 232, 236, 237,
                              238, 249});
}

void BattleSendCommand(uint8_t selector, uint8_t byte, int32_t value) {
    // The listener hears every call, even one without a battle or with a selector out of range,
    // because it runs before the checks.
    if (const BattleSendListener& listen = TheBattleSendListener()) listen(selector, byte, value);
    TKesh_Fight* fight = find<TKesh_Fight>();
    if (!fight || selector < 210 || selector > 249) return;
    if (BattleSelectorBuilt(selector) && (!find<Tzor_MsgSender>() || !find<Tzor_Commute>())) {
        // A battle without a link (a replay, a test of the engine alone) builds nothing.
        static bool logged = false;
        // The flag is static, so the log gets this line once per run of the program, not once per
        // message or battle.
        if (!logged) {
            logged = true;
            LogError("battle messages are not sent: no connection");
        }
        return;
    }
    BsBuild(*fight, selector, byte, value);
}
