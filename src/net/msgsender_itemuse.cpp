// Requests that only the bag's right click sends.
#include "net/msgsender.h"

void Tzor_MsgSender::SendExchangeChoice(uint16_t item, uint8_t row) {
    QueueFixed({162, 51}, PackWord(item) + std::string(1, static_cast<char>(row)));
}
