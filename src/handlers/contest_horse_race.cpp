#include "handlers/contest_horse_race.h"

void HandleActivityClosed(uint8_t, std::string_view) {}
void HandleRaceLineup(uint8_t, std::string_view) {}
void HandleRaceState(uint8_t, std::string_view) {}
void HandleRaceSpeed(uint8_t, std::string_view) {}
void HandleRaceLeaders(uint8_t, std::string_view) {}
void HandleRaceMove(uint8_t, std::string_view) {}
void HandleHolyBeastLevels(uint8_t, std::string_view) {}
void HandleHolyBeastFeeding(uint8_t, std::string_view) {}
