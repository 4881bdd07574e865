#pragma once
// The attribute window of the pills (176: openings in twelve pill kinds, then the result) and the
// combination partner (179: invitations, the affection command, the values and the refusals).
#include <cstdint>
#include <string>

void HandleAttributePill(const std::string& body);       // 176
void HandleCombinationPartner(const std::string& body);  // 179
// The answer to the partner invitation: [144][2][inviter id][1 accepted | 2 refused].
void OnPartnerInviteAnswered(bool accepted);
// The id of the player whose invitation is being asked.
int32_t& PendingPartnerInviter();
