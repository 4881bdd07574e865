#pragma once
// The NPC shop, the bank and the received objects: their openers, the windows the shop and bank
// messages ask for, and the received-objects list's window.
class TQuen_BackHandle;

void WireShopBank();
void UnwireShopBank();
// The game stage's received-objects list redraws its window's lines.
void WireReceivedObjectsList(TQuen_BackHandle& list);
// The shop window or the composition recipe window is open (they keep the player busy).
bool ShopOrRecipeWindowOpen();
