#pragma once
// The incoming-message handlers' hooks (handlers/handler_hooks.h) onto the stage controller, the main
// window, the options and the login stage's windows.
class TForm1;

void WireHandlerHooks(TForm1& form);
// The trade option and the death and kill logs (handlers/trade.h, handlers/bulletins.h); part of WireHandlerHooks.
void WireTradeAndBulletinHooks();
// Empties every slot (shutdown and tests).
void UnwireHandlerHooks();
