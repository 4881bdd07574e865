#pragma once
// The command panel's system commands of tab 6: leaving the sect, the nickname, the auction house, safe
// trade, corpse pick-up rights, the beginner's guide, the remaining points, wedding invitations, the
// death notices, the auction search, mail to the service centre, the points prize, coin exchange, the
// item mall, item exchange, the daily gift, tips, light effects, the received objects, the assistant and
// the potion timers. The panel's command table names SystemCommandRule for them; the trade windows
// open through the trade slice's door (world/trade_services.h), other subsystems' through
// SystemCommandServices.
#include <cstdint>
#include <array>
#include <string>
#include <vector>
#include "base/hook.h"
#include "itemwin/item_lists.h"

class Tzor_CommandForm;

struct SystemCommandServices {
    // New item-exchange and daily-gift windows, registered and shown.
    Hook<void()> openItemExchange{"SystemCommandServices.openItemExchange"};
    Hook<void()> openDailyGift{"SystemCommandServices.openDailyGift"};
    // Command 8031: the card collection window, read from its files and shown.
    Hook<void()> openCardCollection{"SystemCommandServices.openCardCollection"};
};
SystemCommandServices& TheSystemCommandServices();

namespace cmdrules {
void SystemCommandRule(Tzor_CommandForm& form, int32_t command);
// The answers of the two questions (exposed for the panel's callbacks and tests).
void SetNickname(bool ok, const std::string& text);
void AuthoriseCorpsePick(bool ok, const std::string& text);
// The safe-trade pick: a picked character's invitation id gets the trade request.
void PickTradePartner();
// The tips of dat\tip.dat, read once into the panel.
std::vector<TipRecord>& PanelTips();
// A tip chosen from its list (line 1-based): the multi-purpose window that was open closes, and a tip
// with text opens in a new one (plain-text mode).
void TipChosen(const std::vector<TipRecord>& tips, int32_t line);
}  // namespace cmdrules
