#pragma once
// Incoming chat (type 4): a line the server relays on one of its channels, shown in the message window.
#include <cstdint>
#include <string>

#include "base/hook.h"

// Senders in this id range are game masters: the server speaks for them.
constexpr int32_t GameMasterIdFirst = 100;
constexpr int32_t GameMasterIdLast = 400;

// What the chat line needs of the team battle (app/ wires it): in its war scenes a speaker who is one
// of the war-mode window's players, or of the hero table, is shown by the fighter's or the hero's name
// on channel 6. The hook answers that line, or an empty text when the speaker is none of theirs.
struct ChatHandlerHooks {
    using WarSceneLine = std::string(int32_t scene, int32_t sender, const std::string& text);
    Hook<WarSceneLine> warSceneLine{"ChatHandlerHooks.warSceneLine"};
};
ChatHandlerHooks& ChatHooks();

void HandleChat(const std::string& body);

// Type 140: the server mutes or frees the player's chat. Sub-code 1 mutes all talk, 3 the public
// channels, 2 frees both; each tells the player. Other sub-codes change nothing.
void HandleMute(const std::string& body);
