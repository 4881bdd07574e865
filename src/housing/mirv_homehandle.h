#pragma once
// The housing controller: the address table of the housing plots, the records of the plots of the housing
// map the player is on (kept from the server's plot lists), the player's own plots, the current plot and
// what the house windows show (the authorisation names and the two house stalls) until they are drawn.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/hook.h"
#include "features/house_styles.h"

// A row of the fixed plot table: the map, the plot number, its address (GBK, "百花村1号"), the land price,
// the land tax and the press rectangle in map pixels (left <= x < right, top <= y < bottom).
struct HousePlot {
    uint16_t map = 0;
    uint8_t plot = 0;
    std::string name;  // GBK
    int32_t price = 0, landTax = 0;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// One text the housing map shows over a plot: where (screen pixels), what, in which colour, its wrap
// width and line step, and whether it takes the 24-pixel font.
struct HouseLabel {
    int32_t x = 0, y = 0;
    std::string text;  // GBK
    uint16_t colour = 0;
    int32_t wrapWidth = 0, lineStep = 0;
    bool large = false;
};

// The two price values of a plot of the plot table (land and house).
struct HousePlotPrice {
    uint16_t map = 0;
    uint8_t plot = 0;
    int32_t landPrice = 0, housePrice = 0;
};

// One plot of a housing map as the server reported it.
struct Rmirv_EmptySpace {
    uint16_t map = 0;
    int32_t ownerId = 0, tenantId = 0;
    uint8_t plot = 0;
    std::string address;
    uint8_t style = 0;  // 0 no house, 1..20
    uint16_t groundMap = 0, upperMap = 0;
    uint8_t groundDoor = 0, upperDoor = 0;  // 1 open, 2 closed
    uint8_t signboard = 0;                  // the signboard kind: 0 none, 1..6 (the third state byte)
    std::string signboardName;              // GBK, at most 16 bytes: the text on the signboard
    uint8_t loanPeriodsLeft = 0;
    int32_t landPrice = 0, housePrice = 0;
    int32_t labelX = 0, labelY = 0;
    int32_t signX = 0, signY = 0;           // where the signboard text stands (map pixels)
    std::string ownerText;                  // the owner's name as the owner label last named it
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
    static constexpr int32_t FurnitureRecords = 120;

    // Builds the plot table of the 17 housing maps and the label points of their plots.
    Tmirv_homeHandle();

    // The ground floor of plot p of housing map M (the spelling the sold-plot receivers use).
    static uint16_t PlotToHouseMap(uint16_t map, uint8_t plot) { return HouseMapNumber(map, plot); }
    // The housing map and plot number of interior map h. RangeError for a map outside 23000..24999 or a
    // plot number above 23 (rooms 47..99 of a map belong to no plot).
    struct PlotOfHouse {
        uint16_t map = 0;
        uint8_t plot = 0;
    };
    static PlotOfHouse PlotOfHouseMap(uint16_t houseMap);
    // Sets HousePlotMap and HousePlotNo from interior map h (as PlotOfHouseMap).
    void HouseMapToPlot(uint16_t houseMap);
    // The exit of the house being left: for a ground floor (odd h) the point in front of the plot's door
    // and the facing of its house kind; an upper floor changes nothing. RangeError for a plot number
    // outside its series (1..23 village, 1..22 town).
    void FindHouseExit(uint16_t houseMap);
    uint8_t UpperDoorStateAt(uint16_t houseMap) const;
    bool IsHouseBuilt(uint16_t houseMap) const;
    // The house whose floor is the current map `currentMap` becomes the current house: its plot, owner,
    // tenant, kind, doors, signboard, then its kind's values and its address. A lookup that finds nothing
    // keeps what was there.
    void LoadCurrentHouse(int32_t currentMap);
    // The clicked plot among the sold plots: sets ClickedOwnerId and ClickedHasHouse when found.
    bool FindSoldPlot();
    bool IsOwnId(int32_t id) const;
    bool HasMaxPlots() const;
    void Reset();
    // A press on a housing map at map point (x, y) while `currentMap` is shown: finds the plot under it
    // (PlotClickConsumed tells the window manager the press is used) and acts on it.
    void PlotMouseDown(int32_t x, int32_t y, int32_t currentMap);
    void PlotClicked();
    void AskBuyPlot();
    // The house purchase list for the clicked plot, its kind group's first kind shown first.
    void OpenHouseCatalogue();
    // The first house kind of the group the plot at table index `index` (1..384) takes; 0 outside.
    static uint8_t FirstKindOfPlotIndex(int32_t index);
    // The resident's right click on furniture record r (0..119) of kind `kind`: the command menu for
    // storage, the usage-price input for beds and the go board. RangeError for r above 119.
    void FurnitureClicked(int32_t record, uint16_t kind);
    // The furniture category 1..22 of a house furniture kind; 0 for kind 0 or above 77.
    static int32_t FurnitureCategoryOf(uint16_t kind);
    void PlaceLabels();
    void PlaceSignboards();
    // The texts of the housing map for the view at (viewX, viewY): "sold" over bare sold plots, the
    // signboards, and the owner label of the house door under the pointer.
    std::vector<HouseLabel> SoldLabels(int32_t viewX, int32_t viewY) const;
    std::vector<HouseLabel> Signboards(int32_t viewX, int32_t viewY) const;
    // `nameOf` answers the player directory's name of an id (nullopt: not in the directory).
    using NameLookup = std::function<std::optional<std::string>(int32_t id)>;
    std::vector<HouseLabel> OwnerLabel(int32_t viewX, int32_t viewY, bool gameMaster, const NameLookup& nameOf);
    // The exit points by plot number - 1.
    static const std::array<std::array<int32_t, 2>, 23>& VillageExits();
    static const std::array<std::array<int32_t, 2>, 22>& TownExits();

    // --- the spelling of the housing windows ---
    int32_t ownId = 0;  // the own character's id (IsOwnId)
    uint16_t clickedPlotMap = 0;
    int32_t clickedOwnerId = 0;
    bool clickedHasHouse = false;
    bool plotClickConsumed = false;
    uint8_t confirmMode = 0, inputMode = 0;
    // --- what the confirmation and input dialogs read for their mode; the caller sets them first ---
    uint8_t permitMode = 0;        // input mode 2 under menu 3: 1 authorise names, 2 withdraw them
    uint8_t signboardKind = 0;     // 0..5 a signboard kind, 6 none (the signboard menu's choice)
    int32_t rentTenantId = 0;      // the tenant the rent chain picked (input mode 0, read by mode 3)
    int32_t rentPrice = 0;
    int32_t buyerId = 0;           // the buyer the plot sale chain picked (mode 7, read by mode 8)
    int32_t salePrice = 0;
    std::string purchaseName;      // GBK: the purchase stall entry confirmed or cancelled (modes 3, 4)
    int32_t purchaseCount = 0, purchaseTotal = 0;
    uint8_t purchaseSlot = 0;
    std::string saleName;          // GBK: the sales stall entry taken back (mode 5)
    uint16_t saleItemNumber = 0, saleItemValue = 0;  // the item priced in input mode 5
    uint8_t saleItemUses = 0;
    // Which window the furniture item cells read (1 the house attributes window) and whether they exist.
    uint8_t itemSlotOwner = 0, itemSlotsReady = 0;
    uint8_t furnitureSlot = 0;
    int32_t furnitureCategory = 0;
    // The current house.
    uint16_t housePlotMap = 0;
    uint8_t housePlotNo = 0;
    uint8_t houseKind = 0, houseSize = 0, doorState1 = 0, doorState2 = 0, houseExtraByte = 0;
    int32_t housePrice = 0, houseTax = 0, loanInstalment = 0;
    std::string houseKindName, houseAddress, signboardName;
    // The exit of the house being left.
    int32_t exitX = 0, exitY = 0;
    uint8_t exitFacing = 0;
    // Drawing: the current map is a housing map; the house door tested this frame.
    bool housingMapShown = false;
    uint16_t pointedHouseMap = 0;
    bool pointedHouseValid = false;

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
    // Every record takes its label and signboard points (PlaceLabels, PlaceSignboards).
    void FillPlotLabels();
    // The first record whose floor map is the current map becomes the current plot (LoadCurrentHouse).
    void RefreshCurrentPlot(int32_t currentMap) { LoadCurrentHouse(currentMap); }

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
    // Each view counts its own filled entries (0..30): a list a visitor was shown must never count in the
    // owner's stall, where an item set for sale would then be numbered past the thirtieth place.
    uint8_t salesStallCount = 0;  // of salesStall
    uint8_t buyerStallCount = 0;  // of buyerStall
    uint8_t selectedSalesItem = 0;
    uint16_t selectedWantedItem = 0;
    // The home game board's flag: set by every opener of the board; a mini-game chosen there ends as a
    // practice game. Nothing clears it while the controller lives.
    uint8_t gameBoardOpen = 0;
};
