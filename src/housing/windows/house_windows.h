#pragma once
// The house windows the housing messages open, fill and close. Their contents live in the housing
// controller; these show them.
#include <cstdint>

namespace housewin {

// The answer window to a rent (trade kind 0) or land (1) offer, shown modally.
void ShowTradeOffer(uint16_t map, int32_t offeringId, uint8_t plot, int32_t price);
// The house attributes window goes (the house was sold).
void CloseHouseAttributes();
// The plot and house menu over the own plots opens; with no house only the house tax list goes (a plot
// menu the player opened meanwhile stays).
void OpenPlotMenu();
void FreePlotMenu();
// The authorisation list shows the controller's names, focused and modal.
void ShowPermitList();
// The furnishing toolbar shows the drawer's category counters and placed pieces.
void ShowFurnishingToolbar();
// The furniture stock window: whether it is open, and its refresh from the drawer's stock.
bool FurnitureStockOpen();
void RefreshFurnitureStock();
// The purchase stall window shows the wanted list, focused and modal.
void ShowPurchaseStall();
// The sales stall window of the owner (true) or of a buyer (false) shows its entries.
void ShowSalesStall(bool owner);
// The buyer closes the sales stall (both stall windows go and the server hears the stall was left);
// false when no buyer window was open.
bool CloseSalesStallBuyer();
// The home game board lists its games, modal.
void OpenGameBoard();

}  // namespace housewin
