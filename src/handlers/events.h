#pragma once
// The event engine's server answers.
#include <string>

// 125: the answer to an event request (event number, then the effect numbers to run).
void HandleEventAnswer(const std::string& body);
// 129: the outcome of an event battle (1 won; 2 or 3 not).
void HandleEventOutcome(const std::string& body);
