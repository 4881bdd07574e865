#pragma once
// The auction house, the item mall, the card market and bounties: the command panel's and the NPC
// services' openers, the messages' window slots and the battle's closing of the auction.
void WireAuction();
void UnwireAuction();
