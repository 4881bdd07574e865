#pragma once
// The event engine's server answers.
#include <string>

// 125: the answer to an event request (event number, then the effect numbers to run).
void HandleEventAnswer(const std::string& body);
// 129: the outcome of an event battle (1 won; 2 or 3 not).
void HandleEventOutcome(const std::string& body);
// 95: the overnight rest (sub-code 1 starts, 2 ends; result 2 refused).
void HandleRest(const std::string& body);
// 139: the paid-rest question with its price.
void HandlePaidRest(const std::string& body);
// 184 sub-code 10: show the collected dialogue (the body after the sub-code is not read).
void HandleCollectedDialogue(const std::string& body);
// 185 sub-codes 41..44: an NPC the server adds (the body from the sub-code on).
void HandleServerNpc(const std::string& body);
