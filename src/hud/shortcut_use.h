#pragma once
// A right click on an item shortcut: the common refusals in their fixed order, then the standard action
// of the item's kind. It works on the role's live shortcut entries; the bar calls UseItemShortcut with
// the entry clicked. Items with rules of their own (HasOwnShortcutRule) stop after the common refusals
// and are logged until those rules exist; every other item goes by its kind. Containers read the
// advanced-skill state (features/stalls, the scroll family in effect).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "base/hook.h"

// What the dispatch reads of the battle and crafts slices; unset: the state is absent (no figure in
// effect, every advanced skill held). The role, the link, the directory's party and the scene it reads
// itself.
struct ShortcutUseHooks {
    Hook<uint16_t()> ultimateFigure{"ShortcutUseHooks.ultimateFigure"};  // the figure in effect, 0 none
    // The advanced-skill tests of work tools (first for 45201..45358, second for 45401..45440).
    Hook<bool(uint16_t item)> lacksAdvancedSkill{"ShortcutUseHooks.lacksAdvancedSkill"};
    Hook<bool(uint16_t item)> lacksSecondAdvancedSkill{"ShortcutUseHooks.lacksSecondAdvancedSkill"};
};
ShortcutUseHooks& ShortcutUse();

// Why a use ended; Proceeded when the standard action ran.
enum class ShortcutUseEnd : uint8_t { Refused, Silent, OwnRules, Proceeded };

// The item is used by a rule of its own, not by its kind.
bool HasOwnShortcutRule(uint16_t item);

// Runs the click on live entry 0..7; out-of-range entries do nothing.
ShortcutUseEnd UseItemShortcut(int32_t entry);

// A refusal step: its name and its notice.
struct ShortcutRefusal {
    const char* name;
    const char* notice;  // UTF-8; null ends the use without a word
};
