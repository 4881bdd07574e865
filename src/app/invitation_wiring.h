#pragma once
// The wedding invitation windows (sending, delivery list, the card) and the child visit window.
void WireInvitations();
void UnwireInvitations();
