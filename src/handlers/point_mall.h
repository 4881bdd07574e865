#pragma once
// Type 50 sub-code 95: the point mall's purchase answer (the whole body, sub-code at offset 0). The prize
// machines' sub-codes are in handlers/machine_messages.h.
#include <string>

void HandleMallPurchase(const std::string& body);  // 95
