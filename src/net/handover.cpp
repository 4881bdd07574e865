#include "net/handover.h"

#include "net/msgsender.h"
#include "net/zor_comm.h"

std::optional<HandOverNotice> ReadHandOverNotice(std::string_view body) {
    if (body.size() < 4) return std::nullopt;
    HandOverNotice notice;
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(body[static_cast<size_t>(i)]);
    notice.ticket = static_cast<int32_t>(v);
    notice.address = std::string(body.substr(4, 15));
    return notice;
}

std::string HandOverAccount(int32_t ownCharacterId) { return std::to_string(ownCharacterId); }
std::string HandOverPassword(int32_t ticket) { return std::to_string(ticket); }

void ResetLinkStateForHandOver(Tzor_Commute& commute, Tzor_MsgSender* sender) {
    commute.ResetLinkForHandOver();
    if (sender) sender->ResetForHandOver();
}
