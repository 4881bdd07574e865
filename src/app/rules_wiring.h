#pragma once
// The game rules' reads of the main window, the stage controller and the frame timer, and the windows
// and requests the abort of pending actions ends.
void WireRuleHooks();
void UnwireRuleHooks();
