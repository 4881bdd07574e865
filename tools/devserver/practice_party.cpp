/*
 * Turns party requests into messages with their receivers and leaves the sending to the caller.
 * The open invitations in invitedBy link the two steps: request 44 records one, and request 45 is
 * heard only if it matches the record.
 */
#include "devserver/practice_party.h"

#include "base/bytes.h"

namespace {

std::string PpyMessage(uint8_t type, std::initializer_list<int32_t> ids, std::string_view tail = {}) {
    std::string m(1, static_cast<char>(type));
    for (int32_t id : ids) bytes::PutI32(m, id);
    return m + std::string(tail);
}

}  // namespace

std::vector<PracticeRelay> PracticeParties::Relay(int32_t senderId, std::string_view request) {
    bytes::Cursor c(request);
    const uint8_t type = c.U8();
    if (type == 44) {
        const int32_t invited = c.I32();
        if (c.Overrun() || invited == senderId) return {};
        // A player has one open invitation at a time; a newer one replaces the older, whose
        // inviter can then no longer be accepted.
        invitedBy[invited] = senderId;
        return {{PpyMessage(46, {senderId}), false, {invited}}};
    }
    if (type != 45) return {};
    const uint8_t answer = c.U8();
    const int32_t inviter = c.I32();
    const auto open = invitedBy.find(senderId);
    // Only the invited player answers, and only the invitation he has.
    if (c.Overrun() || open == invitedBy.end() || open->second != inviter) return {};
    // Used up by a yes or a no, so a repeated answer gets nothing.
    invitedBy.erase(open);
    if (answer != 1) {
        std::string refused = PpyMessage(47, {});
        refused.push_back(2);
        bytes::PutI32(refused, senderId);
        bytes::PutI32(refused, inviter);
        return {{refused, false, {inviter}}};
    }
    std::string formed = PpyMessage(42, {inviter});
    // The cut keeps the low 16 bits: leader 70000 gets party number 4464.
    bytes::PutU16(formed, static_cast<uint16_t>(inviter));
    formed += "practice";
    std::string joined{char(47), char(1)};
    bytes::PutI32(joined, senderId);
    bytes::PutI32(joined, inviter);
    std::string titles{char(47), char(4)};
    bytes::PutI32(titles, inviter);
    // The party must be formed before the join and the titles that refer to it, so the order
    // matters.
    return {{formed, true, {}}, {joined, true, {}}, {titles, true, {}}};
}
