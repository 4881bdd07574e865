#pragma once
// Message 189 sub-codes 66 (a numbered question in the multi-purpose window) and 69 (the elixir block and
// its answers). The body starts at the sub-code; a short body ends the message with a RangeError.
#include <string>

void HandleQuestion(const std::string& body);
void HandleElixir(const std::string& body);
