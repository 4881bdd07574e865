#pragma once
// The NPC shop, the bank and the received objects: their openers and what the core asks of the bank.

void WireShopBank();
void UnwireShopBank();
// The shop window or the composition recipe window is open (they keep the player busy).
bool ShopOrRecipeWindowOpen();
