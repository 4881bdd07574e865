#pragma once
// The practice server's fireworks, money showers and riddle lanterns. A firework the client sets off
// (142) is read by this server's own reader and passed on to the other players as 177 (1 a burst at a
// map point, 2 a text firework, 5 a screen show); "#shower" rains money bags around the speaker (184/4),
// the lantern festival runs in map 2808: a player who walks in gets its riddle lanterns (181/17, 181/19),
// "#riddles" sends them again wherever the speaker stands and "#solved" marks lantern 1 solved
// by the speaker (181/23); a lantern click (148/15) is answered with the lantern's riddle (181/22), and
// the riddle's answer (148/16) is judged here: the right place solves the lantern for the speaker (181/23).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr char PracticeShowerCommand[] = "#shower";
inline constexpr char PracticeRiddlesCommand[] = "#riddles";
inline constexpr char PracticeSolvedCommand[] = "#solved";

struct PracticeFireworkAnswer {
    std::vector<std::string> toSpeaker;  // type byte first
    std::vector<std::string> toOthers;
    std::string log;  // empty: not one of these requests; else what was read and sent, with the exact bytes
};

inline constexpr uint16_t PracticeLanternFestivalMap = 2808;
// What a player entering `map` is sent of the lantern festival: the lanterns and their riddles on its
// map, nothing elsewhere.
std::vector<std::string> PracticeLanternFestivalOnEntry(uint16_t map);

// The prize of a solved riddle and the question code the server asks every riddle with.
inline constexpr uint16_t PracticeRiddlePrize = 31129;
inline constexpr uint8_t PracticeRiddleCode = 1;
// The answer place 1..4 of a question code 1..10 for a player value, by the rule client and server share.
int32_t PracticeRiddlePlace(int32_t playerValue, uint8_t code);
// The practice character's player value of a riddle: its maxima of jing, qi and shen (codes 21, 23, 25).
int32_t PracticeRiddlePlayerValue();

// A client message (type byte first): a firework (142), a lantern's riddle asked for (148/15) or answered
// (148/16). `ownId` is the sender, `playerValue` the sum of its maxima of jing, qi and shen.
PracticeFireworkAnswer AnswerPracticeFirework(std::string_view message, int32_t ownId = 0, int32_t playerValue = 0);
// A chat request as the client sends it (channel byte first, zero padding allowed at the end).
PracticeFireworkAnswer AnswerPracticeFireworkChat(std::string_view chat, int32_t ownId, uint16_t x, uint16_t y);
