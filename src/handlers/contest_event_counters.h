#pragma once
// Type 169: Event battle counters, siege buildings, boss damage and the top-organisation contest.
// Each routine takes the sub-code and the whole body (the sub-code at offset 0), so the offsets of
// the message tables are read as they stand.
#include <cstdint>
#include <string_view>

void HandleEventCounters(uint8_t sub, std::string_view body);
void HandleSiegeBuildings(uint8_t sub, std::string_view body);
void HandleSiegeUnitAction(uint8_t sub, std::string_view body);
void HandleBossDamage(uint8_t sub, std::string_view body);
void HandleTopOrganisation(uint8_t sub, std::string_view body);
