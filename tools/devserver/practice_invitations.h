#pragma once
// The practice server's wedding invitations and child visits: a wedding booking, or `/invitecards <n>`,
// gives the player invitation cards; a send-invitations request ([138][4], names) delivers a card to each named player in
// the world while the sender has cards left (one card each, taken back with message 11), tells each
// receiver with 174/10 and the sender with 174/4 (flag 1 the delivered names, flag 0 the others); the
// nursery list request ([164][6]) is answered with three children (191/67) and their visit times
// (191/84). Every request and answer is logged with its exact bytes.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

inline constexpr uint16_t PracticeInvitationCard = 40386;

struct PracticeInvitationAnswer {
    std::string log;
    std::vector<std::string> toSender;
    std::vector<std::pair<int32_t, std::string>> toOthers;  // receiver id, message
};

class PracticeInvitations {
public:
    struct Player {
        int32_t id = 0;
        std::string name;  // GBK
    };
    // The card command; nullopt for any other chat line.
    std::optional<PracticeInvitationAnswer> Chat(int32_t ownId, std::string_view message);
    // A [138][4] request; nullopt for any other message. `online` lists the players in the world.
    std::optional<PracticeInvitationAnswer> Invite(const Player& sender, const std::string& message,
                                                   const std::vector<Player>& online);
    int32_t Cards(int32_t id) const;
    // Hands n cards (1..50) to the player: the item message that puts them in its bag.
    std::string Give(int32_t id, int32_t n);

private:
    std::map<int32_t, int32_t> cards_;
};

// The names of a send-invitations payload (after [138][4]); nullopt when an entry is cut short or a name
// is longer than 16 bytes.
std::optional<std::vector<std::string>> ReadPracticeInvitationNames(std::string_view names);
// The visit list request's answer: 191/67 (a boy of stage 1, a girl of stage 3, a grown-up son) and
// 191/84 (the father's last visit of the first child, the others never); nullopt unless [164][6].
std::optional<PracticeInvitationAnswer> AnswerPracticeVisitRequest(const std::string& message);
