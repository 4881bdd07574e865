#pragma once
// The advanced life-skill engine joined to the pointer, the item and shortcut tests, the list window,
// the handlers that feed it and the windows that show its totals.
#include <cstdint>
#include <string_view>

class Tzor_Cursor;

void WireAdvancedSkill();
void UnwireAdvancedSkill();
// The pointer's two work-step slots (mode 63): set where the pointer's hooks are set.
void WireAdvancedSkillCursorHooks(Tzor_Cursor& cursor);
// Item use of a practice book ("advanced practice book", "ordinary practice book") from its bag slot:
// the book is kept and its practice starts; false for other features.
bool OpenPracticeBook(std::string_view what, uint16_t item, int32_t slot);
// A press during advanced-skill work clears that work's target and mode.
void ClearAdvancedWorkTarget();
// The shortcut bar's tool rows: mode 2 lists what the held tool restores, mode 3 what it explores.
struct ItemRowUse;
void ChooseToolList(const ItemRowUse& use, int32_t mode);
