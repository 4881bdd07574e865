#pragma once
// The server's answers about the own bag, equipment, skills and timed effects: worn and removed items
// (23, 24), tool wear (105), the study answer (104), a learnt skill (128), the item and belt sub-codes of
// 184 (3 value change, 17..19 the belt bag, 151..154 the medicine box), the life-skill removal of 189/7
// and the timed effects of 93 kind 2.
#include <string>

void HandleOwnWornItems(const std::string& body);
void HandleOwnWornItemsRemoved(const std::string& body);
void HandleToolWear(const std::string& body);
void HandleStudyAnswer(const std::string& body);
void HandleLearntSkill(const std::string& body);
// Type 184: the bag's sub-codes; others are dropped here.
void HandleBagFeatureEvent(const std::string& body);
// Type 189: sub-code 7 only.
void HandleLifeSkillRemoved(const std::string& body);
// Type 138: kind 2 is the vitals step; the other kinds go on to the item wear handler.
void HandleRoleTicks(const std::string& body);
// Type 93: kind 2 (sub-codes 2, 3 and 4) only.
void HandleTimedEffects(const std::string& body);
