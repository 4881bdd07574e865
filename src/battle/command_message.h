#pragma once
// The command message (215) and the hit lists (216, 223, 241, 242, 243, 246) of the outgoing battle
// messages. The command message reports the action a fighter or unit is about to carry out and applies
// the rules that belong to the moment it goes out: the repeat limit of an action, the firearms'
// ammunition and charge, the three pills' timers, the items that rewrite the action, the staff trace.
// The hit lists report whom an action, a zone or a battlefield object touches; the server decides the
// damage. BattleSendCommand hands these selectors here.
#include <cstdint>
#include <string>

#include "base/hook.h"

class TKesh_Fight;
struct Human;

// What the command message keeps between calls (one for the whole run, all zero at first); the hit lists
// read the throttle and the last attempt, and both count the firearm's reload steps.
struct CommandMessageState {
    bool commandTimed = false;  // a command has passed the repeat limit since the run began
    int64_t lastCommandMs = 0;  // when the last own command passed the repeat limit
    int64_t lastAttemptMs = 0;  // when the own command last reached the repeat limit
    bool throttled = false;     // the last own command was dropped by the repeat limit
    int32_t reloadCounter = 0;  // firearm reload steps
};
CommandMessageState& TheCommandMessageState();

// What the command message reaches above the battle layer; app/ wires them.
struct CommandMessageHooks {
    // The team battle window's command flag (1 set, 0 cleared).
    Hook<void(uint8_t value)> setTeamCommandFlag{"CommandMessageHooks.setTeamCommandFlag"};
    // The automatic use of the drill pills (0: 练功丹, 1: 内力练功丹): whether the player allows it, and
    // switching it on.
    Hook<bool(uint8_t which)> autoUsePermitted{"CommandMessageHooks.autoUsePermitted"};
    Hook<void(uint8_t which)> startAutoUse{"CommandMessageHooks.startAutoUse"};
};
CommandMessageHooks& TheCommandMessageHooks();

// The command message: byte 0 the own fighter, 1 units-table entry n (RangeError outside 0..249, and for
// a ridable unit whose owner index lies outside the fighters table).
void BattleSendCommandMessage(TKesh_Fight& fight, uint8_t byte, int32_t n);

// The hit lists: 216 and 223 (byte 0 own, 1 unit n), 241 and 243 (zone n), 242 and 246 (byte 0 own, 1
// unit n). RangeError for a zone index above 1500, an object index above 255 or a unit index above 249.
void BattleSendHitList(TKesh_Fight& fight, uint8_t selector, uint8_t byte, int32_t n);

// BattleSendCommand's command message (215) and hit lists (216, 223, 241, 242, 243, 246): the builder of
// the selector, when a battle state and a connection exist.
void BattleSendCommandOrHitList(uint8_t selector, uint8_t byte, int32_t n);

// One outgoing battle message as it is built: the type byte first, then the fields in order.
class BattleOutMessage {
public:
    explicit BattleOutMessage(uint8_t type) : bytes_(1, static_cast<char>(type)) {}
    BattleOutMessage& U8(uint32_t v);
    BattleOutMessage& U16(uint16_t v);
    BattleOutMessage& I32(int32_t v);
    BattleOutMessage& Check();     // the connection's check byte over everything before it
    BattleOutMessage& Sequence();  // the sender's next sequence value
    const std::string& Bytes() const { return bytes_; }
    void Send() const;  // through the message sender's battle command

private:
    std::string bytes_;
};
