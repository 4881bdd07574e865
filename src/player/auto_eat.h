#pragma once
// Topping the character up by itself from the saved shortcut pages: essence (精) while practising, with
// the daily medicine limit, and spirit (神) for crafting. Restoring items are taken in shortcut order
// until the next would overfill the vital; all items of one kind and uses go out in one use request
// with a count, and their entries leave the bar.
#include <cstdint>

class Tzor_Role;

// True when at least one use request went out.
bool AutoEatFromShortcutBar(Tzor_Role& role);
bool AutoRestoreSpiritFromShortcutBar(Tzor_Role& role);
// Empties saved entry 0..7 of page 1..50 (the tool flag stays); its page number goes to the role's
// return page. On the current page the live entry is cleared too, else the bag slot loses its link mark.
void ClearSavedShortcutEntry(Tzor_Role& role, int32_t page, int32_t entry);
// The page the last cleared saved entry was on.
uint8_t& AutoEatReturnPage();
