#pragma once
// The item deposit window (headquarters donation, poison making, medicine chest, sect store) and the
// headquarters bids and war news lists: the message slots that open them, the list entries and the
// shortcut item that reach the deposit window.
void WireHqDeposit();
void UnwireHqDeposit();
// The shortcut item rows are wired anew on every entry into the game; these go with them.
void WireHqDepositItemRows();
// The donation window of the headquarters item, unless the deposit window is already open.
void OpenHqDonation();
