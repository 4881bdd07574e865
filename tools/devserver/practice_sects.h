#pragma once
// The practice server's sect founding. The founder's request (161/31) starts a vote: the server tells
// the founder its money (82) and asks every other player in the world for support (191/38 with the
// founder's id). An apprentice's answer (161/32: the founder's id, then 1 for or 0 against) is counted
// with nine scripted voters for the founder: the founder hears 41 (the apprentice's vote), 40 (the
// running count) and 39 (the result; 10 votes or more found). The founder's name (161/1, at most 8
// bytes) then founds the sect: its price is taken from the founder's money (down to 0) and 191/1 goes to
// every player in the world. The server reads the requests itself and keeps the bytes it took.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/practice_party.h"

class PracticeSects {
public:
    static constexpr uint32_t StartingMoney = 8'000'000;
    static constexpr uint32_t FoundingPrice = 5'000'000;
    static constexpr int ScriptedVoters = 9;
    static constexpr int VotesNeeded = 10;

    struct Sect {
        uint16_t id = 0;
        int32_t master = 0;
        std::string name;
    };
    // Nothing for a message that is not a sect request or cannot be read. `others` are the other
    // players in the world.
    std::vector<PracticeRelay> Relay(int32_t senderId, std::string_view request, const std::vector<int32_t>& others);

    // The money of each founder this server has charged or told.
    std::map<int32_t, uint32_t> money;
    // The founder of each vote under way, and whether its votes reached the name.
    std::map<int32_t, bool> voting;
    std::vector<Sect> sects;
    // Every sect request taken, as the client sent it (type byte first).
    std::vector<std::string> requestsRead;

private:
    uint16_t nextSect_ = 100;
};

// The bytes as the log shows them: two hex digits each, separated by blanks.
std::string PracticeSectBytes(std::string_view bytes);

// The practice server's organisations: founding (69), recruiting (78: the recruit is asked with 84, the
// inviter id and the 1807-byte sheet), the answer (79), the list of all members (79/7, read from
// officers), the rank view (81/2 answers 88), the rules (81/3 answers 89, 70 replaces them), the members
// on line (81/4 answers 92) and expelling (80, by id or by a name with id 0). The server reads each request itself and refuses what the sender may not do: only
// the leader writes rules, only ranks 1..4 recruit and expel, and a seated officer, a stranger or an
// unknown name is never expelled.
class PracticeOrgs {
public:
    struct Org {
        uint16_t id = 0;
        std::string name;
        std::array<int32_t, 15> seats{};  // seat 1 the leader
        std::array<uint8_t, 15> ranks{};
        std::vector<int32_t> members;     // everyone, the seated too
        std::array<std::string, 15> rules;
    };
    // `names` are the players in the world with their names, the sender among them.
    std::vector<PracticeRelay> Relay(int32_t senderId, std::string_view request, const std::map<int32_t, std::string>& names);
    Org* OrgOf(int32_t player);
    // An account whose name begins with "orgleader" enters leading an organisation of its own (made at
    // its first entry, with two rules), so the command panel's organisation commands have one to work
    // on: the founding message (79) for the entering player; nothing for other accounts.
    std::vector<std::string> Greeting(int32_t player, std::string_view account);
    // The sender's rank: 1..4 from its seat, 5 for a member without one, 0 outside.
    uint8_t RankOf(int32_t player);

    std::vector<Org> orgs;
    // The inviter of each recruit's open invitation.
    std::map<int32_t, int32_t> invitedBy;
    // Every organisation request taken, as the client sent it, and every one refused.
    std::vector<std::string> requestsRead, refused;

private:
    uint16_t nextOrg_ = 40;
};
