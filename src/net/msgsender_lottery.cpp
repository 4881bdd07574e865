// Message 162: the colour-ball and lotto-word cards (1 to 11) and the six-number lottery (21 to 29).
#include <string>

#include "net/msgsender.h"

// The answer byte is added just for 1 and 2. With any other answer the message ends after the id,
// so it has 6 bytes in place of 7.
void Tzor_MsgSender::SendColourBallTradeAnswer(int32_t playerId, uint8_t answer) {
    if (!NotNegative(playerId, "162/5")) return;
    std::string tail = PackDWord(static_cast<uint32_t>(playerId));
    if (answer == 1 || answer == 2) tail.push_back(static_cast<char>(answer));
    QueueFixed({162, 5}, tail);
}

// The sub-code alone is the request, and 7, 8 and 9 are taken. The neighbouring sub-codes 6 and 11
// carry fields and have their own methods.
void Tzor_MsgSender::SendColourBallStep(uint8_t subCode) {
    if (subCode < 7 || subCode > 9) return Refuse("162: word command " + std::to_string(subCode) + " not taken");
    QueueFixed({162, subCode});
}

// Both values must fit a word before either is packed; if one fails, nothing is queued.
void Tzor_MsgSender::RequestLottoResults(int32_t a, int32_t b) {
    if (!WordFits(a, "162/26") || !WordFits(b, "162/26")) return;
    QueueFixed({162, 26}, PackWord(static_cast<uint16_t>(a)) + PackWord(static_cast<uint16_t>(b)));
}

void Tzor_MsgSender::SendColourBallRequest() { QueueFixed({162, 1}); }
void Tzor_MsgSender::SendLottoWordExchange(std::string_view payload) { QueueFixed({162, 2}, payload); }
// The value fills its byte by type, so no test is needed.
void Tzor_MsgSender::SendChosenLottoWord(uint8_t value) { QueueFixed({162, 3}, ByteOf(value)); }
void Tzor_MsgSender::SendColourBallOffer(std::string_view payload) { QueueFixed({162, 6}, payload); }
// Money travels in 32 bits, so any value from 0 up passes.
void Tzor_MsgSender::SendColourBallMoney(int32_t value) {
    if (NotNegative(value, "162/11")) QueueFixed({162, 11}, PackDWord(static_cast<uint32_t>(value)));
}
void Tzor_MsgSender::SendLottoSelfPick(std::string_view payload) { QueueFixed({162, 21}, payload); }
// Sent as a word, like the numbers of sub-codes 26, 27 and 29, so a value above 65535 goes no
// further.
void Tzor_MsgSender::SendLottoComputerPicks(int32_t value) {
    if (WordFits(value, "162/22")) QueueFixed({162, 22}, PackWord(static_cast<uint16_t>(value)));
}
void Tzor_MsgSender::SendLottoFullWheel(std::string_view payload) { QueueFixed({162, 23}, payload); }
void Tzor_MsgSender::SendLottoSmartWheel(std::string_view payload) { QueueFixed({162, 24}, payload); }
void Tzor_MsgSender::SendLottoTwoGroups(std::string_view payload) { QueueFixed({162, 25}, payload); }
void Tzor_MsgSender::RequestLottoPurchases(int32_t value) {
    if (WordFits(value, "162/27")) QueueFixed({162, 27}, PackWord(static_cast<uint16_t>(value)));
}
void Tzor_MsgSender::RequestLottoPrizeInfo(int32_t value) {
    if (WordFits(value, "162/29")) QueueFixed({162, 29}, PackWord(static_cast<uint16_t>(value)));
}
