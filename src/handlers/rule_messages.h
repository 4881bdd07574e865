#pragma once
// The server messages the game rules apply: character flags in battle (185/29), effect values of
// fighters and units (189/20), the end of the state flags (190/18) and worn-out muskets and kites
// (190/22, 190/23). Each body starts with its sub-code.
#include <string>

void HandleCharacterFlags(const std::string& body);
void HandleEffectValues(const std::string& body);
void HandleBattleRuleEvent(const std::string& body);
