#pragma once
// Items wearing out on the server's word: the periodic wear tick (one use off most carried items), the
// decay of perishables by a number of units, and one item's durability report (equipment hit in a
// battle). Items that reach the end leave the bag with a notice; escort cargo that runs out is a failed
// escort. The wear tick leaves emptied slots where they are and refreshes the windows; the decay packs.
#include <cstdint>
#include <string>

#include "base/hook.h"

class Tzor_Role;

// What wear needs of the scene and the windows above the role.
struct ItemWearHooks {
    // The bag, equipment and shortcut windows draw the changed items again.
    Hook<void()> refreshWindows{"ItemWearHooks.refreshWindows"};
};
ItemWearHooks& TheItemWearHooks();

// Escort cargo (page 3) and escorted persons (page 5): the text of a failed escort, empty for others.
const std::string& EscortFailureText(uint16_t item, int32_t page);

// Message 138 kind 1: pages 3, 4 and 5. A slot in a state that may not wear with no uses left is a
// fault in the message stream: the tick stops there (RangeError), the slots before keep their change.
void WearTick(Tzor_Role& role);
// Message 20 kind 4: pages 4 and 5 lose `units` uses (negative counts as 0), then the pages pack and
// an out mount's condition drops by 4.
void DecayTick(Tzor_Role& role, int64_t units);
// Message 147: one item's uses went from `before` to `now`.
void ApplyDurability(Tzor_Role& role, uint16_t item, uint16_t value, uint8_t now, uint8_t before);
// Each live shortcut entry with the item, value and uses loses one use; one with a single use empties.
void LowerShortcutUses(Tzor_Role& role, uint16_t item, uint16_t value, uint8_t uses);
