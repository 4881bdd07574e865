#pragma once
// Small messages that each change one piece of the own character's state: the short-message result
// (151, sub-codes 1..10), character effects (153), the monthly fee's question and notices (157 sub-codes
// 1, 2, 5), the world map's marks (149), the NPC's dialogue text (94) and skill removal (122).
#include <string>

void HandleSmsResult(const std::string& body);          // 151, sub-codes 1..10
void HandleCharacterEffects(const std::string& body);   // 153
void HandleMonthlyFee(const std::string& body);         // 157, sub-codes 1, 2, 5
void HandleNpcTalkText(const std::string& body);        // 94
void HandleSkillsRemoved(const std::string& body);      // 122
