#pragma once
// Message 199, the chat lines of guests ("<客>"), and two routines of message 190: the end of a timed
// food, drink or proficiency bonus (24..29) and a finished inlay (50). Bodies start with their first byte
// (the sub-code for 190).
#include <string>

void HandleGuestChat(const std::string& body);
void HandleProficiencyBoost(const std::string& body);
void HandleInlayResult(const std::string& body);
