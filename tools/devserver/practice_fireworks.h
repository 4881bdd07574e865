#pragma once
// The practice server's fireworks, money showers and riddle lanterns. A firework the client sets off
// (142) is read by this server's own reader and passed on to the other players as 177 (1 a burst at a
// map point, 2 a text firework, 5 a screen show); "#shower" rains money bags around the speaker (184/4),
// "#riddles" starts the riddle lanterns of map 2808 (181/17, 181/19) and "#solved" marks lantern 1 solved
// by the speaker (181/23); a lantern click (148/15) is answered with the lantern's riddle (181/22).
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

// A client message (type byte first): a firework (142) or a lantern's riddle asked for (148/15).
PracticeFireworkAnswer AnswerPracticeFirework(std::string_view message);
// A chat request as the client sends it (channel byte first, zero padding allowed at the end).
PracticeFireworkAnswer AnswerPracticeFireworkChat(std::string_view chat, int32_t ownId, uint16_t x, uint16_t y);
