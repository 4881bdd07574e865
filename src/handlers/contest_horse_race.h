#pragma once
// Type 169: The horse race, closed activities and the holy beasts.
// Each routine takes the sub-code and the whole body (the sub-code at offset 0), so the offsets of
// the message tables are read as they stand.
#include <cstdint>
#include <string>
#include <string_view>


void HandleActivityClosed(uint8_t sub, std::string_view body);
void HandleRaceLineup(uint8_t sub, std::string_view body);
void HandleRaceState(uint8_t sub, std::string_view body);
void HandleRaceSpeed(uint8_t sub, std::string_view body);
void HandleRaceLeaders(uint8_t sub, std::string_view body);
void HandleRaceMove(uint8_t sub, std::string_view body);
void HandleHolyBeastLevels(uint8_t sub, std::string_view body);
void HandleHolyBeastFeeding(uint8_t sub, std::string_view body);

// "yyyy/m/d , hh:mm:ss" of a date-time (days since 1899-12-30, the time of day as the fraction);
// RangeError for a value outside the years 1899..9999 (or not a number).
std::string FormatOpeningTime(double dateTime);
