#pragma once
// Type 26, the server's common answer to many features' requests: a result code, almost always one fixed
// notice, and for a few codes a window closed, items removed, money changed or automatic work stopped.
// The mail codes go to the pigeon's handler (mail.h).
#include <cstdint>
#include <string>


// An empty body ends the message; codes without a text or effect change nothing.
void HandleResultNotice(const std::string& body);
