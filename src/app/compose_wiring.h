#pragma once
// The composition windows: the recipe window and the category window, their openers and the slots of the
// pointer, the mouse routing, the NPCs, the feature lists, the item rows, the result notices and the
// service rows.
class Tzor_Cursor;

void WireCompose();
void UnwireCompose();
// The pointer's slot: mode 48's finished animation runs the next automatic composition step.
void WireComposeCursorHooks(Tzor_Cursor& cursor);
// The role's opener: the category window (set up for the tool) or the recipe window on the selector.
#include <cstdint>
void OpenRoleComposeWindow(uint16_t selector, bool categoryWindow);
