#pragma once
// Parties and honour lists: a party formed (42), dissolved (43), a member expelled (44) or gone (45),
// an invitation (46), and the joins, refusals and honour lists of 47. The party directory, the walking
// groups of the characters in view and each player's party id are kept in step.
#include <string>

void HandlePartyFormed(const std::string& body);
void HandlePartyDissolved(const std::string& body);
void HandlePartyExpelled(const std::string& body);
void HandlePartyLeft(const std::string& body);
void HandlePartyInvitation(const std::string& body);
// Sub-codes 1..12; an empty body raises RangeError, other sub-codes change nothing.
void HandlePartyAndHonours(const std::string& body);
// Merchant figures get no party or duel invitation dialogs.
bool IsMerchantFigure(uint8_t figure);
