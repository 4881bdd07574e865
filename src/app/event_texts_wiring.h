#pragma once
// The event counter and score boards of the control panel: what they read of the battle and the role.
void WireEventTexts();
void UnwireEventTexts();
