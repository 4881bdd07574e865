// Messages 163 (player actions: gun loading, listening, study, shops, duels, book exchange) and 155
// (contests, tournaments, prizes and the end-of-battle report).
#include <string>

#include "net/msgsender.h"

void Tzor_MsgSender::SendActionCommand(uint8_t subCode, std::string_view payload) {
    if (subCode < 1 || subCode > 20) return Refuse("163: sub-code " + std::to_string(subCode) + " outside 1..20");
    QueueFixed({163, subCode}, payload);
}

void Tzor_MsgSender::SendContestCommand(uint8_t subCode, std::string_view payload) {
    QueueFixed({155, subCode}, payload);
}
