#include "handlers/contest_event_switches.h"

void HandleEventMarks(uint8_t, std::string_view) {}
void HandleSceneNpcSwitches(uint8_t, std::string_view) {}
void HandlePanelEventState(uint8_t, std::string_view) {}
void HandleBossNotices(uint8_t, std::string_view) {}
