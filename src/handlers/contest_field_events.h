#pragma once
// Type 169: Battle-field event updates: cell marks, event values and timers, life, status, tags, pairs, cell plans and lists.
// Each routine takes the sub-code and the whole body (the sub-code at offset 0), so the offsets of
// the message tables are read as they stand.
#include <cstdint>
#include <string_view>

void HandleBattleCellMarks(uint8_t sub, std::string_view body);
void HandleBattleEventValues(uint8_t sub, std::string_view body);
void HandleEventTimer(uint8_t sub, std::string_view body);
void HandleBattleLife(uint8_t sub, std::string_view body);
void HandleBattleStatus(uint8_t sub, std::string_view body);
void HandleCharacterTags(uint8_t sub, std::string_view body);
void HandlePairSlots(uint8_t sub, std::string_view body);
void HandleCellPlan(uint8_t sub, std::string_view body);
void HandleBattleLists(uint8_t sub, std::string_view body);

#include <string>


