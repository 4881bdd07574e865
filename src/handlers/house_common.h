#pragma once
// What the housing messages share: the notice line, the money, names from the player directory and the
// item table, the checked reading of amounts that may not be negative, the area names of the housing
// maps, and the slots through which they reach the house windows.
#include <cstdint>
#include <string>

#include "base/bytes.h"
#include "base/hook.h"

namespace house {

// A notice line in colour 0 (an empty text adds an empty line).
void Notice(const std::string& text);
// The carried money := value.
void SetMoney(uint32_t money);
uint32_t Money();
// An amount that is kept as a non-negative value: a negative one ends the message (RangeError).
int32_t NonNegative(bytes::Cursor& in);
// The name of a player in the directory; empty for one not in it.
std::string PlayerName(int32_t id);
std::string ItemName(uint16_t item);
// The own character's map number (0 when there is none) and the scene kind.
int32_t OwnMap();
int32_t OwnId();
uint8_t SceneKind();
// The plot number of the own character's map: its digits from the fourth on (at most two) as n,
// then (n + 1) div 2. On a house floor map this is the house's plot.
int32_t OwnPlotIndex();

}  // namespace house

// The village or town name of a housing map; any other number leaves the text as it was.
void GetHousingAreaName(uint16_t map, std::string& text);

// The house windows the messages open, fill and close. Their contents live in the housing controller;
// these slots show them.
struct HousingWindowHooks {
    // The answer window to a rent (trade kind 0) or land (1) offer: shows the offer modally.
    Hook<void(uint16_t map, int32_t offeringId, uint8_t plot, int32_t price)> showTradeOffer{"HousingWindowHooks.showTradeOffer"};
    // The house attributes window goes (the house was sold).
    Hook<void()> closeHouseAttributes{"HousingWindowHooks.closeHouseAttributes"};
    // The plot and house menu over the own plots opens; or, with no house, the made menu is freed.
    Hook<void()> openPlotMenu{"HousingWindowHooks.openPlotMenu"};
    Hook<void()> freePlotMenu{"HousingWindowHooks.freePlotMenu"};
    // The authorisation list shows the controller's names, focused and modal.
    Hook<void()> showPermitList{"HousingWindowHooks.showPermitList"};
    // The furnishing toolbar shows the drawer's category counters and placed pieces.
    Hook<void()> showFurnishingToolbar{"HousingWindowHooks.showFurnishingToolbar"};
    // The furniture stock window: whether it is open, and its refresh from the drawer's stock.
    Hook<bool()> furnitureStockOpen{"HousingWindowHooks.furnitureStockOpen"};
    Hook<void()> refreshFurnitureStock{"HousingWindowHooks.refreshFurnitureStock"};
    // The purchase stall window shows the wanted list, focused and modal.
    Hook<void()> showPurchaseStall{"HousingWindowHooks.showPurchaseStall"};
    // The sales stall window of the owner (true) or of a buyer (false) shows its entries.
    Hook<void(bool owner)> showSalesStall{"HousingWindowHooks.showSalesStall"};
    // The buyer closes the sales stall (both stall windows go and the server hears the stall was left);
    // false when no buyer window was open.
    Hook<bool()> closeSalesStallBuyer{"HousingWindowHooks.closeSalesStallBuyer"};
    // The home game board lists its games, modal.
    Hook<void()> openGameBoard{"HousingWindowHooks.openGameBoard"};
};
HousingWindowHooks& TheHousingWindowHooks();
