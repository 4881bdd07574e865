#pragma once
// The practice server's side of the top-ten rankings: its own reader of the ranking request ('V' + one
// code byte) and the ranking answer (57) it gives: the board kind, then ten names with 8-byte values.
#include <cstdint>
#include <optional>
#include <string>

// The code of a ranking request; nothing unless the message is 'V' followed by exactly one byte.
std::optional<uint8_t> ReadRankingRequest(const std::string& message);

// The board kind that answers a request code (2…8 the first rankings, 10 and 12…39 shifted by two,
// 40 and 41 the two newer ones); nothing for the codes that name no board (1, 9, 11, others).
std::optional<uint8_t> RankingBoardKind(uint8_t code);

// The 57 for a ranking request with a board; empty otherwise. note says what was read.
std::string AnswerRankingRequest(const std::string& message, std::string& note);
