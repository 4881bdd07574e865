#pragma once
// The practice server's emotes and named teams. An emote (17: target, emote, the ids on screen) is
// shown to the other players in the world as 19 (actor, target, emote). Naming a team (38 + name)
// makes the sender the leader of a one-member party, told to everyone as 42. Players who share a
// scene see each other standing where they entered.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/practice_party.h"

// Type 48: the player standing at (x, y) on the map, as the others in its scene are shown it.
std::string PracticePlayerInView(int32_t id, uint16_t map, uint16_t x, uint16_t y);

// Nothing for an unreadable request; `others` are the players in the world beside the sender.
std::vector<PracticeRelay> RelayPracticeEmote(int32_t senderId, std::string_view request, std::vector<int32_t> others);
std::vector<PracticeRelay> FormPracticeTeam(int32_t senderId, std::string_view request);
