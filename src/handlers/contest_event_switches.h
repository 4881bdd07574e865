#pragma once
// Type 169: Scene event switches, event marks, the control panel's event state and boss notices.
// Each routine takes the sub-code and the whole body (the sub-code at offset 0), so the offsets of
// the message tables are read as they stand.
#include <cstdint>
#include <string_view>


void HandleEventMarks(uint8_t sub, std::string_view body);
void HandleSceneNpcSwitches(uint8_t sub, std::string_view body);
void HandlePanelEventState(uint8_t sub, std::string_view body);
void HandleBossNotices(uint8_t sub, std::string_view body);
