#pragma once
// The incoming-message handlers' host (app/handler_host.h, installed in handlers/handler_host.h's slot)
// and their remaining hook holders, wired onto the stage controller, the main window, the options and the
// login stage's windows.
class TForm1;

void WireHandlerHooks(TForm1& form);
// The trade option and the death and kill logs (handlers/trade.h, handlers/bulletins.h); part of WireHandlerHooks.
void WireTradeAndBulletinHooks();
// Uninstalls the host and empties every slot (shutdown and tests).
void UnwireHandlerHooks();
