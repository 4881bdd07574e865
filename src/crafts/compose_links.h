#pragma once
// The composition windows: the recipe window and the category window, their openers and what the pointer,
// the NPCs, the feature confirmations and the service rows ask of them.
#include <cstdint>

class Tzor_Cursor;

void WireCompose();
void UnwireCompose();
// The pointer's slot: mode 48's finished animation runs the next automatic composition step.
void WireComposeCursorHooks(Tzor_Cursor& cursor);
// The role's opener: the category window (set up for the tool) or the recipe window on the selector.
void OpenRoleComposeWindow(uint16_t selector, bool categoryWindow);
// The recipe window exists; a press while composing that nothing else takes disarms its automatic run.
bool CompositionWindowOpen();
void DisarmComposition();
// The shortcut bar's hold row: both composition windows keep their place while the bag changes.
void HoldCompositionWindows();
