#pragma once
// Type 169: The three tournaments: sign-up results, schedules, results, past editions, prize choice and hero roles.
// Each routine takes the sub-code and the whole body (the sub-code at offset 0), so the offsets of
// the message tables are read as they stand.
#include <cstdint>
#include <string_view>

void HandleTournamentResult(uint8_t sub, std::string_view body);
void HandleTournamentSchedule(uint8_t sub, std::string_view body);
void HandleTournamentHistory(uint8_t sub, std::string_view body);
void HandlePrizeChoice(uint8_t sub, std::string_view body);
void HandleHeroRoleSlots(uint8_t sub, std::string_view body);
void HandleHeroRoleTaken(uint8_t sub, std::string_view body);
// Sub-code 1: the match account and password from the body; sub-code 2: the sign-up failed.
void HandleMatchAccount(std::string_view body);
void HandleSignUpFailed();
