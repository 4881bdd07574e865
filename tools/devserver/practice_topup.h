#pragma once
// The practice server's top-up counter: the character enters with every top-up switch on; the points
// query [193][5] is answered with the points held (50/111); a card top-up ([120] or
// [193][8]) that its own reader finds whole is credited and answered with the card result notice
// (93/12). Card numbers and passwords are never written to the log, only their lengths.
#include <cstdint>
#include <string>
#include <vector>

// The top-up switch word the practice character enters with: Alipay 2, WeChat 4, stored-value 8, ATM 16,
// MyCard 32.
constexpr uint16_t PracticeTopUpSwitches = 2 | 4 | 8 | 16 | 32;
constexpr int32_t PracticeTopUpStartPoints = 1200;
constexpr int32_t PracticeCardPoints = 300;

struct PracticeTopUpAnswer {
    std::string log;
    std::vector<std::string> replies;
};

// Nothing (an empty log) for a message that is not a top-up request.
PracticeTopUpAnswer AnswerPracticeTopUp(const std::string& message);
// The points held now (start value plus every card credited since the server started).
int32_t PracticeTopUpPoints();
