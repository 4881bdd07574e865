// The command message and the hit lists behind BattleSendCommand, and what the command message reads of
// the role: the count byte of the weapon it wears.
#include "base/global.h"
#include "battle/battle_send.h"
#include "battle/command_message.h"
#include "player/zor_role.h"

namespace {

constexpr int32_t WeaponSlot = 6;  // the equipment slot of the weapon in hand

}  // namespace

void WireBattleCommandMessage() {
    TheBattleSendHooks().commandOrHitList = [](uint8_t selector, uint8_t byte, int32_t value) {
        BattleSendCommandOrHitList(selector, byte, value);
    };
    TheCommandMessageHooks().weaponUses = []() -> uint8_t {
        const Tzor_Role* role = find<Tzor_Role>();
        return role ? role->equipment[WeaponSlot].uses : 0;
    };
}

void UnwireBattleCommandMessage() {
    TheBattleSendHooks().commandOrHitList = nullptr;
    TheCommandMessageHooks().weaponUses = nullptr;
}
