#pragma once
// Carrying out the player's battle command: what the command execution reaches outside the battle
// state. The steps that belong to the clicks, the gauge, the outcome and the zones, and the panels above
// the battle layer, are slots that app/ wires.
#include <cstdint>

#include "base/hook.h"
#include "net/wire_keys.h"

class TKesh_Fight;

struct CommandExecHooks {
    // Puts an item into the first empty shortcut-bar entry (nothing when all are taken).
    Hook<void(uint16_t item, uint16_t value, uint8_t uses)> placeOnShortcutBar{"CommandExecHooks.placeOnShortcutBar"};
};
CommandExecHooks& TheCommandExecHooks();

namespace commandexec {

// The lightness class of a lightness kind at a level (0 for a kind or level outside the table), before
// the halving.
uint8_t LightnessClass(int32_t kind, int32_t level);
// The action number of an ultimate skill at a level, varied by a draw from the battle's random source;
// the number unchanged for skills without variants and for level 0.
int32_t UltimateAction(int32_t skill, int32_t level, int32_t action, WireRandom& random);
bool IsFirearm(int32_t weapon);

}  // namespace commandexec
