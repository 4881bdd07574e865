/*
 * These handlers leave both arguments unread and return at once, so receiving such a message
 * changes no state.
 */
#include "handlers/contest_duels.h"

void HandleDuelInvitation(uint8_t, std::string_view) {}
void HandleDuelAnswer(uint8_t, std::string_view) {}
void HandleRingOffer(uint8_t, std::string_view) {}
void HandleRingAnswer(uint8_t, std::string_view) {}
void HandleSummons(uint8_t, std::string_view) {}
void HandleSummonsAnswer(uint8_t, std::string_view) {}
