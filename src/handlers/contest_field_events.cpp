#include "handlers/contest_field_events.h"

void HandleBattleCellMarks(uint8_t, std::string_view) {}
void HandleBattleEventValues(uint8_t, std::string_view) {}
void HandleEventTimer(uint8_t, std::string_view) {}
void HandleBattleLife(uint8_t, std::string_view) {}
void HandleBattleStatus(uint8_t, std::string_view) {}
void HandleCharacterTags(uint8_t, std::string_view) {}
void HandlePairSlots(uint8_t, std::string_view) {}
void HandleCellPlan(uint8_t, std::string_view) {}
void HandleBattleLists(uint8_t, std::string_view) {}
