#pragma once
// The practice server's colour-ball cards, read with its own readers of what the clients send. Every
// player's card starts with two of each of the 22 lotto words.
//  - 162/1: the own card: 151/11 with an entry (word, count) for every word held;
//  - chat "/topup": a top-up wins the next word in turn (1..18, 18 being the wildcard): 151/12 1 word,
//    then the card (151/11);
//  - 162/2 gift code + entries: taken off the card when it holds them (151/14 1), else 151/14 2;
//  - 162/3 word 1..21: the wildcard (word 18) becomes that word;
//  - a trade between two players agreed with 162/5 (the pair comes from the exchange module's asks):
//    162/6 offers (each word at most what the card holds) go to the partner as 151/17, 162/11 money as
//    151/22, 162/7 confirms (151/20 with the confirmer's id to both), 162/8 trades once both confirmed
//    (151/18 to the partner; when both have traded the offered words change cards and 151/19 1 goes to
//    both), 162/9 cancels (151/19 2 to both).
// Every request's exact bytes go to the log; a malformed one is logged and dropped.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/practice_party.h"

class PracticeColourBallCards {
public:
    using Card = std::array<int32_t, 23>;  // by word number 1..22
    struct Outcome {
        std::string log;  // empty: not a colour-ball card request
        std::vector<PracticeRelay> relays;
    };
    // `asks`: the exchange module's pending asks (asked player -> asker), read before it answers.
    Outcome Request(int32_t ownId, std::string_view request, const std::map<int32_t, int32_t>& asks);
    Outcome Chat(int32_t speaker, std::string_view line);

    Card& CardOf(int32_t id);
    struct Side {
        int32_t partner = 0;
        Card offer{};
        int32_t money = 0;
        bool confirmed = false, traded = false;
    };
    std::map<int32_t, Card> cards;
    std::map<int32_t, Side> trades;
    uint8_t nextWord = 1;

private:
    Outcome EndTrade(int32_t id, uint8_t result, const std::string& log);
};
