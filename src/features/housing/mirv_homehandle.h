#pragma once
// The housing controller: the address table of the housing plots, the records of the plots of the housing
// map the player is on (kept from the server's plot lists), the player's own plots, the current plot and
// what the house windows show (the authorisation names and the two house stalls) until they are drawn.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct HousePlot {
    uint16_t map = 0;
    uint8_t plot = 0;
    std::string name;  // GBK
};

// The two price values of a plot of the plot table (land and house).
struct HousePlotPrice {
    uint16_t map = 0;
    uint8_t plot = 0;
    int32_t landPrice = 0, housePrice = 0;
};

// --- house kinds and the clicked plot (read by the house purchase list) ---
// A house kind: its name (GBK), kind 1..20, size (1 small, 2 large; shown as the floors), down payment,
// total price, house tax and loan instalment.
struct Rmirv_HomeStyle {
    std::string name;
    uint8_t kind, size;
    int32_t downPayment, totalPrice, tax, instalment;
};
// The 20 house kinds in kind order (row k - 1 is kind k).
const std::array<Rmirv_HomeStyle, 20>& HouseStyleTable();

// One plot of a housing map as the server reported it.
struct Rmirv_EmptySpace {
    uint16_t map = 0;
    int32_t ownerId = 0, tenantId = 0;
    uint8_t plot = 0;
    std::string address;
    uint8_t style = 0;  // 0 no house, 1..20
    uint16_t groundMap = 0, upperMap = 0;
    uint8_t groundDoor = 0, upperDoor = 0;  // 1 open, 2 closed
    uint8_t signboard = 0;                  // 0 none, 1..6
    std::string ownerName;                  // GBK, at most 16 bytes
    uint8_t loanPeriodsLeft = 0;
    int32_t landPrice = 0, housePrice = 0;
    int32_t labelX = 0, labelY = 0;
};

// The names a house or a piece of furniture is lent to, and whether the own organisation may use it.
struct HousePermitBoard {
    static constexpr int32_t Rows = 12;
    std::vector<std::string> names;
    uint8_t organisationFlag = 0;
    int32_t scrollStep = 222, firstVisibleRow = 0, visibleRows = 0;
    // Recounts: the scroll step shares 222 among the names past the twelve shown.
    void Refresh();
};

// The purchase stall: up to twelve wanted items and the catalogue the owner picks them from.
struct WantedEntry {
    uint8_t marker = 0;
    uint16_t item = 0;
    int32_t count = 0, price = 0;
    std::string name;  // at most 10 bytes
    uint16_t valueA = 0;
    uint8_t valueB = 0;
    int32_t valueC = 0;
};
struct Rmirv_BeRegraterType {
    std::string name;
    uint16_t item = 0;
    uint16_t valueA = 0;
    uint8_t valueB = 0;
    int32_t valueC = 0;
    int32_t wantedCount = 0, setAside = 0;
    uint8_t set = 0;
};
struct HousePurchaseStall {
    static constexpr int32_t Entries = 12, Rows = 10;
    std::array<WantedEntry, Entries> wanted{};
    uint8_t wantedCount = 0;
    std::array<uint8_t, 256> markerFlags{};  // by marker number
    std::vector<Rmirv_BeRegraterType> catalogue;  // at most 2500 rows
    int32_t selectedRow = -1;
    int32_t scrollStep = 222, firstVisibleRow = 0, visibleRows = 0;
    void Refresh();
};

// A house sales stall as its owner or a buyer sees it: thirty numbered places.
struct SalesEntry {
    uint8_t number = 0;  // 1..30
    std::string name;    // at most 10 bytes
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
    int32_t tablePrice = 0, price = 0;
    uint8_t occupied = 0, selected = 0;
};
struct HouseSalesStall {
    static constexpr int32_t Entries = 30, Rows = 10;
    std::array<SalesEntry, Entries> entries{};
    int32_t entryCount = 0;
    int32_t scrollStep = 222, firstVisibleRow = 0, visibleRows = 0;
    std::array<uint8_t, 300> selection{};  // the buyer's picks
    // The scroll step shares 222 among the entries past the ten shown.
    void SetScroll(int32_t count);
};

class Tmirv_homeHandle {
public:
    static constexpr size_t PlotCount = 384;
    static constexpr size_t OwnPlotCount = 6;

    // The ground-floor map of the house on plot p of housing map M (the upper floor is one more): a plot
    // 0 or above 23 counts as 1; 0 for a map that is neither a village (21xxx) nor a town (22xxx).
    // RangeError when the number does not fit 16 bits.
    static uint16_t HouseMapNumber(uint16_t map, uint8_t plot);
    static bool IsVillageMap(int32_t map) { return map >= 21000 && map <= 21009; }
    static bool IsTownMap(int32_t map) { return map >= 22000 && map <= 22006; }

    // The name of the first plot on that map with that number; empty when none matches.
    std::string PlotName(uint16_t map, uint8_t plot) const {
        for (const HousePlot& p : plots)
            if (p.map == map && p.plot == plot) return p.name;
        return {};
    }

    // Every record takes the address of its row of the plot table and the two prices of its price row.
    void FillPlotPrices();
    // Every record takes its label position from the village or the town positions.
    void FillPlotLabels();
    // The first record whose floor map is the current map becomes the current plot.
    void RefreshCurrentPlot(int32_t currentMap);

    std::vector<HousePlot> plots;  // the plot table, at most PlotCount
    std::vector<HousePlotPrice> plotPrices;  // the prices of the plot table's plots
    uint8_t itemFlag = 0;          // set by the house-request item
    // The house the own character stands in: its owner and tenant (0: not let).
    int32_t ownerId = 0, tenantId = 0;
    // The own plot list was asked for to open the plot and house menu (the menu waits for the list).
    bool taxRequested = false;
    // --- the clicked plot: its 1-based index in the plot table and its number (0: no plot) ---
    int32_t clickedPlotIndex = 0;
    uint16_t clickedPlotNo = 0;

    // --- the plots of the housing map the player is on ---
    std::vector<std::string> plotEntries;   // the wire entries of the last list, or the last update's one
    std::vector<std::string> sceneEntries;  // the wire entries of the last list, for the pictures
    std::vector<Rmirv_EmptySpace> plotRecords;
    // Label positions of the plots by plot number - 1.
    std::array<std::array<int32_t, 2>, 23> villageLabels{}, townLabels{};

    // --- the own plots and the action menu ---
    std::array<Rmirv_EmptySpace, OwnPlotCount> ownPlots{};
    uint8_t menuKind = 0;  // 4: the own plots and houses
    uint8_t menuPlotCount = 0, menuHouseCount = 0;
    uint8_t tradeKind = 0;  // 0 a rent offer shown, 1 a land sale offer

    // --- the current plot ---
    int32_t currentPlotIndex = -1;  // into plotRecords, -1 none
    Rmirv_EmptySpace currentPlot;
    uint8_t upperDoorState = 0;
    uint8_t loanPeriodsLeft = 0;

    // --- the house windows' contents ---
    HousePermitBoard permits;
    HousePurchaseStall purchaseStall;
    HouseSalesStall salesStall;  // the owner's view
    HouseSalesStall buyerStall;  // a buyer's view
    uint8_t salesStallCount = 0;
    uint8_t selectedSalesItem = 0;
    uint16_t selectedWantedItem = 0;
    uint8_t gameBoardOpen = 0;
};
