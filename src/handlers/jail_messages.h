#pragma once
// Type 175, the jail: the prison list (1), a rescue's result (2), the arrest answer (3), being rescued
// (4) and a character's new looks (5); and type 158, an item's timed effect shown on a character.
#include <cstdint>
#include <string>

#include "base/hook.h"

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

// The battles the jail answers start through the command panel.
struct JailHooks {
    // The battle request against the character chosen in the command panel, when it may be attacked.
    Hook<void()> attackChosen{"JailHooks.attackChosen"};
    // The escape: the battle request against the NPC under the pointer (ids 10000 and more).
    Hook<void()> startEscapeBattle{"JailHooks.startEscapeBattle"};
};
JailHooks& TheJailHooks();
