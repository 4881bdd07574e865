#pragma once
// The incoming-message handlers' host (app/handler_host.h, installed in handlers/handler_host.h's slot)
// and their remaining hook holders, wired onto the stage controller, the main window, the options and the
// login stage's windows.
class TForm1;
class Tzor_MsgSender;

void WireHandlerHooks(TForm1& form);
// The trade option and the death and kill logs (handlers/trade.h, handlers/bulletins.h); part of WireHandlerHooks.
void WireTradeAndBulletinHooks();
// The chat-line menu's spar invitation and the message window's item tooltip; part of WireHandlerHooks.
void WireChatMenuHooks();
// The game-master builders' reads and marks (the window's text, the battle screen's watch entries, the
// scene controller's headquarters-timer flag); the builder's maker calls it with each new builder.
void WireGmSenderHooks(Tzor_MsgSender& sender);
// Uninstalls the host and empties every slot (shutdown and tests).
void UnwireHandlerHooks();
