#pragma once
// Type 50 sub-codes that act on fights: 22 an event fight against a monster group, 45 the zone's fight
// mode, 79 and 85 status marks set and cleared, 81 a fighter's pool value, 84 two target marks, 87 a
// byte per fighter, 88 a battle byte, 91 the battle screen's flag, 82 the effect items' state and the
// client's check answer; and sub-codes 3 to 11, which the event entry hands here (3 to 9 only while a
// battle runs). Each takes the whole body (sub-code at offset 0).
#include <cstdint>
#include <string>

#include "base/hook.h"

// What the fights reach in the main window above the handlers; app/ wires it.
struct BattleSideHooks {
    // The main window's fast-practice flag, which halves the limits the scene update times the
    // practice pointer actions by.
    Hook<void()> setTimedActionFlag{"BattleSideHooks.setTimedActionFlag"};
};
BattleSideHooks& TheBattleSideHooks();

void HandleEventFight(const std::string& body);        // 22
void HandleFightZone(const std::string& body);         // 45
void HandleStatusMarksSet(const std::string& body);    // 79
void HandlePoolValue(const std::string& body);         // 81
void HandleEffectItemState(const std::string& body);   // 82
void HandleTargetMarks(const std::string& body);       // 84
void HandleStatusMarksCleared(const std::string& body);  // 85
void HandleFighterBytes(const std::string& body);      // 87
void HandleBattleByte(const std::string& body);        // 88
void HandleScreenFlag(const std::string& body);        // 91
// 3..11.
void HandleBattleSideEvent(const std::string& body);

// The monster group of an event-fight choice (1..24), 0 for any other choice.
int32_t EventFightGroup(uint8_t choice);
// The reply to sub-code 82 value 2, from the shared setting.
std::string EffectCheckReply();
