#pragma once
// The event counter and score boards of the control panel and the battle panel's war chest: what they
// read of the battle, the battle screen and the role.
void WireEventTexts();
void UnwireEventTexts();
