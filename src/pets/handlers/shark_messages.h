#pragma once
// Message 172's pet shark and shark race sub-codes: the shark record (14..22, 52), the race room
// (23..27, 29, 30, 34, 35), the race (28 starts it; 28, 31..33, 36 and 37 go to the running race view) and
// the shark item answers (38..40).
#include <cstdint>
#include <string>

bool IsSharkSubCode(uint8_t sub);
// `body` is the whole message body, the sub-code at 0.
void HandleSharkMessage(const std::string& body);
