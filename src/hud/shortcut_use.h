#pragma once
// A right click on an item shortcut: the common refusals in their fixed order, then the item's row of
// its own (shortcut_rows.h) where it has one, and the standard action of the item's kind where it has
// none or its row goes on by kind. It works on the role's live shortcut entries; the bar calls
// UseItemShortcut with the entry clicked. Containers read the advanced-skill state (features/stalls, the
// scroll family in effect).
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
enum class ShortcutUseEnd : uint8_t { Refused, Silent, Proceeded };

// Runs the click on live entry 0..7; out-of-range entries do nothing.
ShortcutUseEnd UseItemShortcut(int32_t entry);

// A refusal step: its name and its notice.
struct ShortcutRefusal {
    const char* name;
    const char* notice;  // UTF-8; null ends the use without a word
};
