/*
 * Reads the hand-over announcement and derives the second login from it, both account and password
 * being plain decimal text.
 */
#include "net/handover.h"

#include <algorithm>

#include "base/bytes.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"

std::optional<HandOverNotice> ReadHandOverNotice(std::string_view body) {
    bytes::Cursor c(body);
    HandOverNotice notice;
    notice.ticket = c.I32();
    // Checked right after the ticket; the address read is limited to what remains, so a missing
    // address gives an empty string, not a failure.
    if (c.Overrun()) return std::nullopt;
    notice.address = std::string(c.Bytes(std::min<size_t>(c.Remaining(), HandOverAddressMax)));
    return notice;
}

std::string HandOverAccount(int32_t ownCharacterId) { return std::to_string(ownCharacterId); }
std::string HandOverPassword(int32_t ticket) { return std::to_string(ticket); }

void ResetLinkStateForHandOver(Tzor_Commute& commute, Tzor_MsgSender* sender) {
    commute.ResetLinkForHandOver();
    if (sender) sender->ResetForHandOver();
}
