#pragma once
// The practice server's reel machine, zodiac draw and 0-31 lottery, read with its own readers of what
// the clients send:
//  - the levers [49][136] (variant 4) and [49][183] (variant 9), and [162][50] token (2): the prize goes
//    back as 169/184; it is the next of the variant's prizes in turn (variant 4's list ends with a miss),
//    or for a token the prize set with the chat command "/reelprize N" (else the practice token's first
//    symbol);
//  - the zodiac sign-up [49][192][1] zodiac: answered with 169/212 part 1 (0 for a zodiac outside 1..12);
//    "/zodiacdraw N" draws N for everybody: part 3 (the win flag) to those who signed up for N, then
//    part 2 with N to every player;
//  - the 0-31 bet [132] a b c: logged (three numbers 0..31), no answer.
// Every request's exact bytes go to the log.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/practice_party.h"

class PracticeCatalogue;
// The catalogue rows of the levers, the token lever and the zodiac sign-up.
void AddReelsCatalogue(PracticeCatalogue& catalogue);

// The practice token of the data kit: its item, its nine symbols and its miss symbol.
inline constexpr uint16_t PracticeReelToken = 40220;
inline constexpr uint16_t PracticeReelTokenSymbols[9] = {45001, 28007, 37001, 58397, 58137, 53818, 20001, 30001, 34001};
inline constexpr uint16_t PracticeReelTokenMiss = 50060;

class PracticeReels {
public:
    struct Outcome {
        std::string log;  // empty: not one of these requests
        std::vector<PracticeRelay> relays;
    };
    Outcome Request(int32_t ownId, std::string_view request);
    Outcome Chat(int32_t speaker, std::string_view line);

    std::map<int32_t, uint8_t> zodiacSignUps;  // player -> zodiac 1..12
    uint16_t tokenPrize = PracticeReelTokenSymbols[0];
    size_t variant4Next = 0, variant9Next = 0;
};
