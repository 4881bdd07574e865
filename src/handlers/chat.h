#pragma once
// Incoming chat (type 4): a line the server relays on one of its channels, shown in the message window.
#include <cstdint>
#include <string>

// Senders in this id range are game masters: the server speaks for them.
constexpr int32_t GameMasterIdFirst = 100;
constexpr int32_t GameMasterIdLast = 400;

void HandleChat(const std::string& body);
