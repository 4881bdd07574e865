#pragma once
// The mail messages the mail windows show, and the pass-code request of type 189.
#include <string>

// Type 62: the mailbox list; every entry is read inside the body (one cut short keeps what it had).
void HandleMailList(const std::string& body);
// Type 70: one letter; an entry cut short, a title-and-text length below 30 or an empty body drops it.
void HandleMailLetter(const std::string& body);
// Type 189 sub-code 64: the pass-code exchange.
void HandlePassCode(const std::string& body);
