#pragma once
// The command panel's answers to the feature list's rename prompts, its martial-art practice window, the
// shortcut double click's remembered item and the options window's modal state after the auto-connect
// warning.
void WireCommandPanelAnswers();
void UnwireCommandPanelAnswers();
