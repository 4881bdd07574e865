/*
 * Builds an event game's result message separately from queuing it, so the bytes can be had
 * without a transport; the sender looks the transport up on each call.
 */
#include "net/event_game_result.h"

#include "base/global.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"

std::string EventGameResultMessage(const std::array<uint16_t, 3>& values, bool won) {
    std::string m{char(49), char(124)};
    for (uint16_t v : values) m += Tzor_MsgSender::PackWord(v);
    m.push_back(won ? char(0) : char(1));
    return m;
}

void SendEventGameResult(const std::array<uint16_t, 3>& values, bool won) {
    if (auto* commute = find<Tzor_Commute>()) commute->QueueMessage(EventGameResultMessage(values, won));
}
