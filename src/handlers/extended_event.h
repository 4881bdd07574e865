#pragma once
// Type 50, the event messages: the entry routes by the sub-code (body byte 0); sub-codes of 12 and
// above go to the extended events, each a case of HandleExtendedEvent. Here: the server hand-over
// (66, 67, 69), the fixed probe replies (26-29) and the single values the server sets on the player
// and the control panel.
#include <cstdint>
#include <string>

void HandleEventMessage(const std::string& body);
// The whole body, sub-code first.
void HandleExtendedEvent(const std::string& body);

// The raw answers the server recognises its client by, for sub-codes 26 to 29 (from the shared
// settings; never logged).
std::string ProbeReply(uint8_t subCode);
