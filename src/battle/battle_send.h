#pragma once
// The outgoing battle messages. Everything the client tells the server about a running battle goes
// through BattleSendCommand (declared in kesh.h): the caller names the message with a selector
// (210..249) and gives a byte and a 32-bit value; the builder reads the rest from the battle state and
// the battle screen, places the check bytes, sequence values and masks of the connection, and hands the
// finished message to Tzor_MsgSender::SendBattleCommand (the team battle's type-209 forms go straight to
// Tzor_Commute::QueueMessage). At most one message per call; nothing waits for an answer.
//
// Byte argument 0 names the own fighter, 1 a units-table entry whose index is the value (RangeError
// outside 0..249). Without a battle state, or without a connection, nothing is sent.
#include <cstdint>
#include <functional>
#include <string>

#include "base/hook.h"
#include "net/battle_mask.h"

class TKesh_Fight;
struct Human;

// What the builders read of steps that other parts of the battle keep; app/ wires them.
struct BattleSendHooks {
    // The own lightness arc is the high one (the role's status value 38 is 1005).
    Hook<bool()> highArc{"BattleSendHooks.highArc"};
};
BattleSendHooks& TheBattleSendHooks();

// A server-started battle: the own turn (198) lowered the own interval to 1 so the gauge fills at once;
// the move that uses the turn gives back the interval of the last pace list.
void RestoreOwnSpeed(Human& own);

// Told of every BattleSendCommand call before anything is built (selector, byte, value): the battle's
// trace, and tests that follow what the battle asks to send. Empty by default.
using BattleSendListener = std::function<void(uint8_t selector, uint8_t byte, int32_t value)>;
BattleSendListener& TheBattleSendListener();

// The masks of the running battle's messages: from the own fighter's id and the battle's random offset.
BattleMasks BattleMessageMasks(const TKesh_Fight& fight);

// The selectors that carry a message of their own builder here (the others send nothing or belong to
// the command message and hit lists).
bool BattleSelectorBuilt(uint8_t selector);
