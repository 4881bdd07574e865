#pragma once
// The server's word on the fast point-spending state (type 184, sub-codes 170..172).
#include <cstdint>
#include <string>

bool IsPointResetSubCode(uint8_t subCode);
// The whole body, sub-code first.
void HandlePointReset(const std::string& body);
