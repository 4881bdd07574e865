#pragma once
// Type 175, the jail: the prison list (1), a rescue's result (2), the arrest answer (3), being rescued
// (4) and a character's new looks (5); and type 158, an item's timed effect shown on a character.
#include <cstdint>
#include <string>

void HandleJail(const std::string& body);
void HandlePrisonList(const std::string& rest);
void HandleRescueResult(const std::string& rest);
void HandleArrestAnswer(const std::string& rest);
void HandleRescued(const std::string& rest);
void HandleLookChange(const std::string& rest);
void HandleCharacterItemEffect(const std::string& body);

// The longest a prisoner may have sat (the list's time value, as the server sends it) and still try to
// escape: three days.
inline constexpr int32_t EscapeTimeLimit = 96;
// Where a rescued prisoner is sent: the game's record point, named by the NPC who keeps it.
std::string RecordPointNpcName();  // GBK
