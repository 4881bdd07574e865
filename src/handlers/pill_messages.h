#pragma once
// The combination partner (179: invitations, the affection command, the values and the refusals). The
// attribute pills' message (176) is rebirth_messages.h's.
#include <cstdint>
#include <string>

void HandleCombinationPartner(const std::string& body);  // 179
// The answer to the partner invitation: [144][2][inviter id][1 accepted | 2 refused].
void OnPartnerInviteAnswered(bool accepted);
// The id of the player whose invitation is being asked.
int32_t& PendingPartnerInviter();
