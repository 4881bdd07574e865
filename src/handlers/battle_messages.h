#pragma once
// The battle messages (types 198, 210..251 and 253) while a battle runs. The first one that arrives tells
// the battle screen that the server's battle lists have come, so that the one-shot set-up runs; what each
// message carries is applied by the battle's message intake, reached through one slot.
#include <string>

#include "base/hook.h"

struct BattleMessageHooks {
    // Applies one battle message to the battle state.
    Hook<void(const std::string& body)> apply{"BattleMessageHooks.apply"};
};
BattleMessageHooks& TheBattleMessageHooks();

// Outside a battle the message is dropped.
void BattleHandleMessage(const std::string& body);
