#pragma once
// Incoming chat (type 4): a line the server relays on one of its channels, shown in the message window.
#include <cstdint>
#include <string>

// Senders in this id range are game masters: the server speaks for them.
constexpr int32_t GameMasterIdFirst = 100;
constexpr int32_t GameMasterIdLast = 400;

void HandleChat(const std::string& body);

// Type 140: the server mutes or frees the player's chat. Sub-code 1 mutes all talk, 3 the public
// channels, 2 frees both; each tells the player. Other sub-codes change nothing.
void HandleMute(const std::string& body);
