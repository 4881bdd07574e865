#pragma once
// The practice server's event lobby, pulled by chat lines that end in its commands: "/challenge" sends
// every other player in the world a challenge from the speaker (50/0); the challenged player's answer
// (49, 1 accept or 2 refuse, the challenger's id) is read with this file's own reader, and an accepted
// challenge seats both players at one cross-server lobby game (the game list 50/57, the own game 50/47,
// the join 50/48). "/table <text>" then relays the text as table chat (50/62, channel 2) to the other
// player at the table. "/quiz" sends one quiz question (50/12), "/famous" a famous-sect camp view with
// both players in camp 1 (50/33), "/topup" a card top-up result (146).
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/practice_party.h"

class PracticeLobby {
public:
    // What a chat line pulls; nothing for a line without a command. `others` are the other players in
    // the world.
    std::vector<PracticeRelay> Chat(int32_t senderId, std::string_view chatRequest, const std::vector<int32_t>& others);
    // A challenge answer (type 49, 1 or 2, the challenger's id); nothing for any other message.
    std::vector<PracticeRelay> Answer(int32_t senderId, std::string_view request);

    std::map<int32_t, int32_t> challenges;  // challenged player -> challenger
    std::vector<int32_t> table;             // the players at the one lobby game: creator first
    std::vector<std::string> answersRead;   // every challenge answer taken, type byte first
};
