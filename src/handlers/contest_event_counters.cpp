#include "handlers/contest_event_counters.h"

void HandleEventCounters(uint8_t, std::string_view) {}
void HandleSiegeBuildings(uint8_t, std::string_view) {}
void HandleSiegeUnitAction(uint8_t, std::string_view) {}
void HandleBossDamage(uint8_t, std::string_view) {}
void HandleTopOrganisation(uint8_t, std::string_view) {}
