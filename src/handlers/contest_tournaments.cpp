/*
 * Accepts tournament, prize, hero role and match messages without acting on them: the bodies are
 * empty, so arguments are ignored and no state changes.
 */
#include "handlers/contest_tournaments.h"

void HandleTournamentResult(uint8_t, std::string_view) {}
void HandleTournamentSchedule(uint8_t, std::string_view) {}
void HandleTournamentHistory(uint8_t, std::string_view) {}
void HandlePrizeChoice(uint8_t, std::string_view) {}
void HandleHeroRoleSlots(uint8_t, std::string_view) {}
void HandleHeroRoleTaken(uint8_t, std::string_view) {}
void HandleMatchAccount(std::string_view) {}
void HandleSignUpFailed() {}
