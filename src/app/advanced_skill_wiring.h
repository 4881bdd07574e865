#pragma once
// The advanced life-skill engine joined to the pointer, the item and shortcut tests, the list window,
// the handlers that feed it and the windows that show its totals.
class Tzor_Cursor;

void WireAdvancedSkill();
void UnwireAdvancedSkill();
// The pointer's two work-step slots (mode 63): set where the pointer's hooks are set.
void WireAdvancedSkillCursorHooks(Tzor_Cursor& cursor);
