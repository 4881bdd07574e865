#pragma once
// The card collection, the daily login gift and the item exchange: the command panel's commands, the
// daily login state and the server's kind-4 notice, and the card items of the bag open their windows.
// The bag's item-use slot chains onto the wiring in place before.
void WireCardGift(), UnwireCardGift();  // card_gift_wiring.cpp
