#pragma once
// Type 180: the bids for the eight headquarters sites, the organisation's donated materials, laying out
// the headquarters, its building stock and the items stored in its boxes.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/hook.h"

struct HeadquartersBid {
    std::string organisation;
    int64_t amount = 0;
};
// One building of a laid-out layout (180/8): kind, column and row.
struct HeadquartersLaidPiece {
    uint8_t kind = 0, column = 0, row = 0;
};
struct HeadquartersStockEntry {
    uint8_t kind = 0;
    uint16_t count = 0, value = 0;
};
struct HeadquartersBoxEntry {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0, count = 0;
};

// The headquarters windows, the layout editor and the bank's received-objects window, which their own
// subsystems build. "show" hooks make and register their window when it is missing.
struct HeadquartersHooks {
    Hook<bool()> bidsOpen{"HeadquartersHooks.bidsOpen"};
    Hook<void(uint8_t site, const std::vector<HeadquartersBid>& bids)> showBids{"HeadquartersHooks.showBids"};
    Hook<bool()> stockOpen{"HeadquartersHooks.stockOpen"};
    // Donated material totals (i32 each): fill the open window anew, or make it in mode 1.
    Hook<void(std::string_view data)> updateStock{"HeadquartersHooks.updateStock"};
    Hook<void(std::string_view data)> showStock{"HeadquartersHooks.showStock"};
    // Asks the server for the layout again.
    Hook<void()> startLayout{"HeadquartersHooks.startLayout"};
    // The building toolbar with the pieces left (two buttons hidden inside the headquarters buildings),
    // the headquarters layout chosen and no piece kind picked.
    Hook<void(bool insideBuildings, const std::vector<std::pair<uint8_t, uint16_t>>& pieces)> showLayoutPieces{
        "HeadquartersHooks.showLayoutPieces"};
    // The laid-out buildings replace the old ones, then the fixed pieces and the blocking grid.
    Hook<void(const std::vector<HeadquartersLaidPiece>& pieces)> applyLayout{"HeadquartersHooks.applyLayout"};
    Hook<bool()> buildingStockOpen{"HeadquartersHooks.buildingStockOpen"};
    Hook<void(const std::vector<HeadquartersStockEntry>& entries)> showBuildingStock{"HeadquartersHooks.showBuildingStock"};
    Hook<void()> refreshBuildingStock{"HeadquartersHooks.refreshBuildingStock"};
    Hook<void()> showBoxChoice{"HeadquartersHooks.showBoxChoice"};
    // One copy per counted item; an empty list hides the received-objects window.
    Hook<void(const std::vector<HeadquartersBoxEntry>& entries, const std::vector<HeadquartersBoxEntry>& flat)>
        showStoredItems{"HeadquartersHooks.showStoredItems"};
};
HeadquartersHooks& TheHeadquartersHooks();

// Site names by number 1..8; RangeError outside.
const std::string& BidTargetName(uint8_t site);
// The headquarters buildings' maps, where part of the toolbar and of the stock is hidden.
bool IsHeadquartersBuildingMap(int32_t map);
bool IsHiddenStoreKind(uint8_t kind);

void HandleHeadquartersMessage(const std::string& body);
