// The housing controller's plot table, the plot and house numbering, the presses on the housing maps, the
// current house and the texts drawn over the plots.
#include <algorithm>

#include "base/errors.h"
#include "base/gbk.h"
#include "base/notices.h"
#include "housing/mirv_homehandle.h"
#include "housing/windows/mirv_dialogs.h"
#include "housing/windows/mirv_pickup.h"
#include "net/msgsender.h"
#include "player/pet_services.h"
#include "world/zor_scene.h"
#include "base/global.h"

namespace {

// Edges in map pixels. AddMapPlots copies them into the plot table, where PlotMouseDown takes left
// and top as inside and right and bottom as outside.
struct PlotRect {
    int32_t left, top, right, bottom;
};

// Indexed by plot number - 1 and shared by each village map, so changing one rectangle moves that
// plot in all ten villages. The order follows the plot numbers, not the position on the map, and
// must stay in step with VillageExits.
constexpr PlotRect VillageRects[23] = {
    {2900, 120, 3060, 180},   {870, 120, 1030, 180},    {1300, 260, 1460, 320},   {1740, 400, 1900, 460},
    {2180, 545, 2340, 605},   {2905, 793, 3065, 853},   {440, 640, 600, 700},     {890, 783, 1050, 843},
    {2190, 1210, 2350, 1290}, {2595, 1355, 2755, 1415}, {3020, 1500, 3180, 1560}, {1110, 1570, 1290, 1630},
    {1545, 1705, 1705, 1785}, {1980, 1855, 2140, 1920}, {2400, 2000, 2565, 2060}, {2840, 2140, 3020, 2205},
    {530, 2010, 710, 2070},   {985, 2165, 1170, 2230},  {2565, 440, 2725, 520},   {1560, 770, 1780, 825},
    {1150, 885, 1330, 970},   {560, 1090, 760, 1170},   {140, 1250, 340, 1310}};
// The town counterpart with 22 plots, in the same plot order as TownExits.
constexpr PlotRect TownRects[22] = {
    {2115, 199, 2315, 259},   {2565, 327, 2743, 407},   {2993, 481, 3170, 560},   {1570, 717, 1732, 777},
    {2000, 860, 2180, 920},   {2448, 990, 2608, 1070},  {2867, 1144, 3030, 1205}, {300, 1000, 480, 1060},
    {747, 1148, 947, 1208},   {1172, 1280, 1332, 1355}, {1330, 1995, 1510, 2067}, {1750, 2135, 1930, 2210},
    {898, 212, 1078, 280},    {460, 350, 640, 430},     {20, 500, 220, 580},      {1960, 1252, 2140, 1333},
    {1515, 1405, 1710, 1485}, {860, 1640, 1040, 1700},  {440, 1780, 600, 1858},   {20, 1928, 180, 2007},
    {2488, 1852, 2668, 1933}, {2065, 2000, 2245, 2080}};

// The range tests come before the subtraction that makes the index, so a map outside both series
// gets the empty name instead of reading past an array.
const std::string& PlaceNameOfMap(uint16_t map) {
    static const std::string villages[10] = {"百花村"_gbk, "雁阳村"_gbk, "绿柳村"_gbk, "剑芫村"_gbk, "怀湘村"_gbk,
                                             "天禄村"_gbk, "梅村"_gbk,   "欣合村"_gbk, "沁扬村"_gbk, "青郎村"_gbk};
    // The fifth town's second character is the white square of the name as the server knows it.
    static const std::string towns[7] = {"大理镇"_gbk,   "京城小镇"_gbk, "西夏镇"_gbk, "扬州小镇"_gbk,
                                         "艋"_gbk + "\xA1\xF5" + "小镇"_gbk, "打狗小镇"_gbk, "莞香镇"_gbk};
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    if (Tmirv_homeHandle::IsVillageMap(map)) return villages[map - 21000];
    if (Tmirv_homeHandle::IsTownMap(map)) return towns[map - 22000];
    return none;
}

// Appends the rows of one map in ascending plot order. FirstKindOfPlotIndex works out the plot
// number from a row's position alone, so the count per map (23 or 22) and the order must not
// change on one side only.
void AddMapPlots(std::vector<HousePlot>& out, uint16_t map) {
    const bool village = Tmirv_homeHandle::IsVillageMap(map);
    const int32_t count = village ? 23 : 22;
    for (int32_t p = 1; p <= count; ++p) {
        const PlotRect& r = (village ? VillageRects : TownRects)[p - 1];
        HousePlot row;
        row.map = map;
        row.plot = static_cast<uint8_t>(p);
        row.name = PlaceNameOfMap(map) + std::to_string(p) + "号"_gbk;
        row.price = village ? 1'000'000 : 3'000'000;
        row.landTax = village ? 800'000 : 1'600'000;
        row.left = r.left;
        row.top = r.top;
        row.right = r.right;
        row.bottom = r.bottom;
        out.push_back(std::move(row));
    }
}

// The facing of a player leaving a house of that kind; 0 for no house.
uint8_t ExitFacingOfKind(uint8_t kind) {
    // The ranges are the four kind groups of FirstKindOfPlotIndex: the first group of villages and
    // of towns faces 1, the second group of each faces 2.
    if ((kind >= 1 && kind <= 6) || (kind >= 12 && kind <= 16)) return 1;
    if ((kind >= 7 && kind <= 11) || (kind >= 17 && kind <= 20)) return 2;
    return 0;
}

}  // namespace

// The order of the four loops is part of the table's meaning: 8 x 23 + 4 x 22 + 2 x 23 + 3 x 22 =
// 384 rows, equal to PlotCount. FirstKindOfPlotIndex walks the same four blocks, so sorting the
// maps by number here would give plots the wrong house kinds.
Tmirv_homeHandle::Tmirv_homeHandle() {
    plots.reserve(PlotCount);
    for (uint16_t m = 21000; m <= 21007; ++m) AddMapPlots(plots, m);
    for (uint16_t m = 22000; m <= 22003; ++m) AddMapPlots(plots, m);
    for (uint16_t m = 21008; m <= 21009; ++m) AddMapPlots(plots, m);
    for (uint16_t m = 22004; m <= 22006; ++m) AddMapPlots(plots, m);
    Reset();
}

// Serves two purposes: FindHouseExit puts the leaving player here, and PlaceSignboards measures
// the signboard text from the same point. Moving an exit moves the sign with it.
const std::array<std::array<int32_t, 2>, 23>& Tmirv_homeHandle::VillageExits() {
    static constexpr std::array<std::array<int32_t, 2>, 23> exits = {{
        {3058, 311},  {960, 311},   {1436, 443},  {1876, 585},  {2280, 731},  {3056, 985},  {214, 689},
        {656, 843},   {1974, 1269}, {2374, 1409}, {2806, 1561}, {910, 1619},  {1336, 1765}, {1776, 1905},
        {2202, 2061}, {2624, 2207}, {316, 2085},  {756, 2225},  {2894, 521},  {1960, 813},  {1540, 965},
        {936, 1185},  {496, 1325}}};
    return exits;
}

const std::array<std::array<int32_t, 2>, 22>& Tmirv_homeHandle::TownExits() {
    static constexpr std::array<std::array<int32_t, 2>, 22> exits = {{
        {2274, 385},  {2716, 525},  {3156, 645},  {1736, 885},  {2176, 1025}, {2596, 1165}, {3036, 1325},
        {116, 1047},  {536, 1185},  {934, 1325},  {1516, 2185}, {1936, 2320}, {1256, 287},  {836, 447},
        {396, 567},   {2356, 1347}, {1896, 1485}, {1256, 1705}, {856, 1827},  {396, 1985},  {2876, 1925},
        {2456, 2069}}};
    return exits;
}

// Forgets only the clicked plot. The plot records, the own plots and the current house stay as
// they are.
void Tmirv_homeHandle::Reset() {
    clickedPlotIndex = 0;
    clickedPlotNo = 0;
    clickedOwnerId = 0;
    clickedHasHouse = false;
}

// The hundreds digit picks the housing map and the last two digits the plot. For 23512 the digit 5
// gives map 21005, and (12 + 1) / 2 gives plot 6; its ground floor 23511 gives the same plot. A
// number ending in 00 gives plot 0 without an error.
Tmirv_homeHandle::PlotOfHouse Tmirv_homeHandle::PlotOfHouseMap(uint16_t houseMap) {
    PlotOfHouse out;
    if (houseMap >= 23000 && houseMap <= 23999) out.map = static_cast<uint16_t>(21000 + houseMap / 100 % 10);
    else if (houseMap >= 24000 && houseMap <= 24999) out.map = static_cast<uint16_t>(22000 + houseMap / 100 % 10);
    else throw RangeError();
    // Halving with the + 1 pairs each odd ground floor with the even upper floor after it: 45 and
    // 46 both give 23, while 47 gives 24 and is refused below.
    const int32_t plot = (houseMap % 100 + 1) / 2;
    // Room numbers past the 23rd plot name no plot: the tables stop there.
    if (plot > 23) throw RangeError();
    out.plot = static_cast<uint8_t>(plot);
    return out;
}

void Tmirv_homeHandle::HouseMapToPlot(uint16_t houseMap) {
    // Converted into a local first, so a RangeError leaves both fields unchanged.
    const PlotOfHouse p = PlotOfHouseMap(houseMap);
    housePlotMap = p.map;
    housePlotNo = p.plot;
}

void Tmirv_homeHandle::FindHouseExit(uint16_t houseMap) {
    // Upper floors have even numbers. They return before the conversion, so an even number never
    // raises RangeError here.
    if (houseMap % 2 == 0) return;
    const PlotOfHouse p = PlotOfHouseMap(houseMap);
    const bool village = IsVillageMap(p.map);
    // Guards the table lookups below. The conversion accepts more than the tables hold: 24045
    // gives plot 23 of a town, and 24701 gives map 22007, which is no town map.
    if (p.plot < 1 || p.plot > (village ? 23 : 22) || (!village && !IsTownMap(p.map))) throw RangeError();
    uint8_t kind = 0;
    for (const Rmirv_EmptySpace& r : plotRecords)
        if (r.map == p.map && r.plot == p.plot) {
            kind = r.style;
            break;
        }
    // With no record of the plot, or no house on it, the kind is 0 and the previous facing stays;
    // the exit point is still set.
    if (const uint8_t facing = ExitFacingOfKind(kind); facing != 0) exitFacing = facing;
    const auto& at = village ? VillageExits()[p.plot - 1u] : TownExits()[p.plot - 1u];
    exitX = at[0];
    exitY = at[1];
}

// Matches the ground floor's number only. 0 means no record was found under it, as an upper
// floor's number would give.
uint8_t Tmirv_homeHandle::UpperDoorStateAt(uint16_t houseMap) const {
    for (const Rmirv_EmptySpace& r : plotRecords)
        if (r.groundMap == houseMap) return r.upperDoor;
    return 0;
}

bool Tmirv_homeHandle::IsHouseBuilt(uint16_t houseMap) const {
    return std::any_of(plotRecords.begin(), plotRecords.end(),
                       [&](const Rmirv_EmptySpace& r) { return r.groundMap == houseMap && r.style != 0; });
}

// Three lookups in a chain: the record sets the house kind and plot, the kind then selects the
// style row, and the plot selects the address. The record must therefore come first. When no
// record matches, the later two run again with the kind and plot already held.
void Tmirv_homeHandle::LoadCurrentHouse(int32_t currentMap) {
    for (size_t i = 0; i < plotRecords.size(); ++i) {
        Rmirv_EmptySpace& r = plotRecords[i];
        if (r.groundMap != currentMap && r.upperMap != currentMap) continue;
        currentPlotIndex = static_cast<int32_t>(i);
        // The controller's own count is written into the record before the copy, so the record and
        // currentPlot agree on it.
        r.loanPeriodsLeft = loanPeriodsLeft;
        currentPlot = r;
        housePlotMap = r.map;
        housePlotNo = r.plot;
        ownerId = r.ownerId;
        tenantId = r.tenantId;
        houseKind = r.style;
        doorState1 = r.groundDoor;
        doorState2 = r.upperDoor;
        upperDoorState = r.upperDoor;
        houseExtraByte = r.signboard;
        signboardName = r.signboardName;
        break;
    }
    for (const Rmirv_HomeStyle& s : HouseStyleTable())
        if (s.kind == houseKind) {
            houseKindName = s.name;
            houseSize = s.size;
            housePrice = s.totalPrice;
            houseTax = s.tax;
            loanInstalment = s.instalment;
            break;
        }
    for (const HousePlot& p : plots)
        if (p.map == housePlotMap && p.plot == housePlotNo) {
            houseAddress = p.name;
            break;
        }
}

// Searches by clickedPlotNo and clickedPlotMap, which PlotMouseDown sets. On false the two result
// fields are not written, so read them only after true.
bool Tmirv_homeHandle::FindSoldPlot() {
    // An entry without an owner is land for sale (the plot updates drop such entries too).
    for (const Rmirv_EmptySpace& r : plotRecords)
        if (r.plot == clickedPlotNo && r.map == clickedPlotMap && r.ownerId != 0) {
            clickedOwnerId = r.ownerId;
            clickedHasHouse = r.style != 0;
            return true;
        }
    return false;
}

bool Tmirv_homeHandle::IsOwnId(int32_t id) const { return id == ownId; }

bool Tmirv_homeHandle::HasMaxPlots() const {
    // An own-plot slot is in use when its plot number is not 0. The answer is true from the third
    // used slot on.
    return std::count_if(ownPlots.begin(), ownPlots.end(), [](const Rmirv_EmptySpace& r) { return r.plot != 0; }) >= 3;
}

void Tmirv_homeHandle::PlotMouseDown(int32_t x, int32_t y, int32_t currentMap) {
    // Cleared before the search so that a press beside all plots leaves no plot selected and
    // PlotClicked is not called.
    clickedPlotNo = 0;
    clickedPlotMap = 0;
    clickedPlotIndex = 0;
    for (size_t i = 0; i < plots.size(); ++i) {
        const HousePlot& p = plots[i];
        if (p.map != currentMap || x < p.left || x >= p.right || y < p.top || y >= p.bottom) continue;
        // Stored 1-based because 0 stands for no plot: plot 1 of map 21001 is row 23 and gets
        // index 24.
        clickedPlotIndex = static_cast<int32_t>(i + 1);
        clickedPlotNo = p.plot;
        clickedPlotMap = p.map;
        plotClickConsumed = true;
        break;
    }
    if (clickedPlotNo != 0) PlotClicked();
}

// Unsold land leads to the purchase question, the player's own bare plot to menu 5, and someone
// else's bare plot to a notice. A plot with a house on it does nothing here.
void Tmirv_homeHandle::PlotClicked() {
    if (!FindSoldPlot()) {
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendHomeRequest();
        AskBuyPlot();
        return;
    }
    if (clickedHasHouse) return;
    if (IsOwnId(clickedOwnerId)) {
        menuKind = 5;
        Tmirv_PickUpForm::Open();
        return;
    }
    notices::Notice("此空地不属于你的"_gbk, 0);
}

void Tmirv_homeHandle::AskBuyPlot() {
    // The mode is set before the form opens, since the dialog takes its meaning from it.
    confirmMode = 0;
    Tmirv_OkCancelForm::Open();
}

// Example: index 203 lies past the 184 rows of the first eight villages, leaving 19. That falls in
// the town block as plot 19, above 12, so the result is 17.
uint8_t Tmirv_homeHandle::FirstKindOfPlotIndex(int32_t index) {
    if (index < 1 || index > static_cast<int32_t>(PlotCount)) return 0;
    // The table runs eight villages, four towns, two villages and three towns; within a map the
    // village plots 1..18 take kinds 1..6 and 19..23 kinds 7..11, the town plots 1..12 kinds 12..16 and
    // 13..22 kinds 17..20.
    int32_t at = index;
    // Each call that fails takes its block off `at`, so the calls must follow the table's order
    // and each must run at most once.
    auto inMaps = [&](int32_t maps, int32_t plotsPerMap, uint8_t& plot) {
        if (at > maps * plotsPerMap) {
            at -= maps * plotsPerMap;
            return false;
        }
        // Subtracting 1 before the remainder and adding it after keeps the plot 1-based: 23 stays
        // 23 and 24 becomes 1.
        plot = static_cast<uint8_t>((at - 1) % plotsPerMap + 1);
        return true;
    };
    uint8_t plot = 0;
    if (inMaps(8, 23, plot)) return plot <= 18 ? 1 : 7;
    if (inMaps(4, 22, plot)) return plot <= 12 ? 12 : 17;
    if (inMaps(2, 23, plot)) return plot <= 18 ? 1 : 7;
    // The result needs no test: an index of at most 384 leaves at most 66 here, exactly 3 x 22.
    inMaps(3, 22, plot);
    return plot <= 12 ? 12 : 17;
}

void Tmirv_homeHandle::OpenHouseCatalogue() {
    const uint8_t kind = FirstKindOfPlotIndex(clickedPlotIndex);
    // 0 means no plot is selected, and nothing opens.
    if (kind == 0) return;
    ThePetServices().OpenHouseCatalogue(kind);
    if (auto* scene = find<Tzor_SceneCtrl>()) scene->EndEffect();
}

// Kinds 1..72 come four to a category, so kind 5 gives 2 and 72 gives 18. Kinds 73 and 74 share
// 19, and 75, 76 and 77 get 20, 21 and 22.
int32_t Tmirv_homeHandle::FurnitureCategoryOf(uint16_t kind) {
    if (kind == 0 || kind > 77) return 0;
    if (kind <= 72) return (kind - 1) / 4 + 1;
    if (kind <= 74) return 19;
    return kind - 75 + 20;
}

void Tmirv_homeHandle::FurnitureClicked(int32_t record, uint16_t kind) {
    if (record < 0 || record >= FurnitureRecords) throw RangeError();
    // The slot is the record number plus one, 1..120, which fits the byte.
    furnitureSlot = static_cast<uint8_t>(record + 1);
    if (const int32_t c = FurnitureCategoryOf(kind); c != 0) furnitureCategory = c;
    // By kind, 1..16 open the menu, while 25..32 and 77 open the input; the other categories open
    // no window.
    if (furnitureCategory >= 1 && furnitureCategory <= 4) {
        menuKind = 3;
        Tmirv_PickUpForm::Open();
    } else if (furnitureCategory == 7 || furnitureCategory == 8 || furnitureCategory == 22) {
        inputMode = 6;
        Tmirv_InPutForm::Open();
    }
}

// The label point is the top-left corner of the plot's rectangle. A record without a row in the
// table keeps its old point.
void Tmirv_homeHandle::PlaceLabels() {
    for (Rmirv_EmptySpace& r : plotRecords)
        for (const HousePlot& p : plots)
            if (p.map == r.map && p.plot == r.plot) {
                r.labelX = p.left;
                r.labelY = p.top;
                break;
            }
}

void Tmirv_homeHandle::PlaceSignboards() {
    for (Rmirv_EmptySpace& r : plotRecords) {
        const bool town = r.map > 21999;
        // Keeps the index inside the exit tables; a record with another plot number keeps its old
        // sign point.
        if (r.plot < 1 || r.plot > (town ? 22 : 23)) continue;
        const auto& at = town ? TownExits()[r.plot - 1u] : VillageExits()[r.plot - 1u];
        // The text stands 25 right of the exit and 218 above it: village plot 1 with its exit at
        // (3058, 311) gets (3083, 93).
        r.signX = at[0] + 25;
        r.signY = at[1] - 218;
    }
}

// Subtracting the view's corner turns map pixels into screen pixels. PlaceLabels must have run on
// the records first, or the texts are placed from point (0, 0).
std::vector<HouseLabel> Tmirv_homeHandle::SoldLabels(int32_t viewX, int32_t viewY) const {
    std::vector<HouseLabel> out;
    for (const Rmirv_EmptySpace& r : plotRecords)
        if (r.style == 0 && r.ownerId != 0)
            out.push_back({r.labelX + 30 - viewX, r.labelY + 20 - viewY, "此空地已售出"_gbk, 0xFFFF, 168, 18, false});
    return out;
}

std::vector<HouseLabel> Tmirv_homeHandle::Signboards(int32_t viewX, int32_t viewY) const {
    std::vector<HouseLabel> out;
    // Relies on the points set by PlaceSignboards; a record without signboard text adds no label.
    for (const Rmirv_EmptySpace& r : plotRecords)
        if (!r.signboardName.empty()) out.push_back({r.signX - viewX, r.signY - viewY, r.signboardName, 0xFFE0, 16, 20, false});
    return out;
}

// Not const, because it also stores the name found in the record's ownerText. Only the first
// record whose ground floor is pointedHouseMap gets a label.
std::vector<HouseLabel> Tmirv_homeHandle::OwnerLabel(int32_t viewX, int32_t viewY, bool gameMaster, const NameLookup& nameOf) {
    std::vector<HouseLabel> out;
    for (Rmirv_EmptySpace& r : plotRecords) {
        if (r.groundMap != pointedHouseMap) continue;
        const bool house = r.style != 0;
        std::string line;
        // An empty nameOf is tested first, since calling an empty std::function throws; it then
        // counts as a name not found.
        if (const std::optional<std::string> name = nameOf ? nameOf(r.ownerId) : std::nullopt) {
            r.ownerText = *name;
            line = *name + (house ? "的家"_gbk : "的空地"_gbk);
        } else {
            // A bare plot whose owner is not found gets an empty line, but its address is still
            // shown.
            r.ownerText = house ? "主人不在家"_gbk : std::string();
            line = r.ownerText;
        }
        const int32_t x = r.labelX + 30 - viewX, y = r.labelY - viewY;
        // The lines stack upwards in steps of 30 from the address at y: the owner line above it,
        // and the owner's id on top for a game master.
        if (gameMaster) out.push_back({x, y - 60, std::to_string(r.ownerId), 0xFFE0, 220, 18, true});
        out.push_back({x, y - 30, line, 0xFFE0, 220, 18, true});
        out.push_back({x, y, PlotName(r.map, r.plot), 0xFFE0, 220, 18, true});
        break;
    }
    return out;
}
