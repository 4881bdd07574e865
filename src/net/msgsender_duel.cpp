/*
 * Answers an invitation with message 193/7, sending the inviter's id ahead of the answer byte.
 */
#include "net/msgsender.h"
#include "net/netcommon.h"

void Tzor_MsgSender::SendInvitationAnswer(int32_t inviterId, uint8_t answer) {
    if (inviterId <= 0) return Refuse("193/7: id 0 or negative");
    Queue(std::string{char(193), char(7), char(2)} + PackDWord(static_cast<uint32_t>(inviterId)) +
          static_cast<char>(answer));
}
