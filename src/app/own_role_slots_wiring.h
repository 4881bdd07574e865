#pragma once
// The own role's small answers to the features that ask it for a value it keeps: the spouse's name, the
// pointer's gift item, the action state and status text of the item checks, the portraits of the talk
// windows, the basic-skill levels, the lightness arc and the event-42 flag of the battle, the shortcut
// entries the battle clears and fills, the mode-15 cell map, the trainer followers and the essence relief
// of the advanced work. Wired with the own role (from WireOwnRole).
#include <cstdint>
#include <optional>
#include <utility>

// Puts the item into the first empty entry of the shortcut-bar pages (the live page when it is the one);
// false when every entry is taken.
bool PlaceItemOnShortcutBar(uint16_t item, uint16_t value, uint8_t uses);

void WireOwnRoleSlots();
void UnwireOwnRoleSlots();

class Tzor_Cursor;
// Modes 70 and 71 of the pointer: the carried item's action on the other character under it (wired with
// the pointer's other hooks).
void WireItemActionCursor(Tzor_Cursor& cursor);
