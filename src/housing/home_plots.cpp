/*
 * Works out scroll steps for the house lists, the map number inside a house, and the addresses and
 * prices of the plot records.
 */
#include "base/errors.h"
#include "housing/mirv_homehandle.h"

namespace {

// Shares 222 among the rows that do not fit: 10 entries with 4 shown give 222 / 6 = 37. When all
// fit, the test avoids a division by zero.
int32_t HomeScrollStep(int32_t count, int32_t shown) { return count > shown ? 222 / (count - shown) : 222; }

}  // namespace

void HousePermitBoard::Refresh() {
    const auto count = static_cast<int32_t>(names.size());
    scrollStep = HomeScrollStep(count, Rows);
    visibleRows = count < firstVisibleRow + Rows ? count : Rows;
}

void HousePurchaseStall::Refresh() {
    scrollStep = HomeScrollStep(wantedCount, Rows);
    visibleRows = wantedCount < firstVisibleRow + Rows ? wantedCount : Rows;
}

void HouseSalesStall::SetScroll(int32_t count) {
    entryCount = count;
    scrollStep = HomeScrollStep(count, Rows);
}

uint16_t Tmirv_homeHandle::HouseMapNumber(uint16_t map, uint8_t plot) {
    // Plots outside 1..23 count as plot 1. Map 21000, plot 5 gives 23000 + 9 = 23009; the same
    // plot on map 22000 gives 24009.
    const int32_t p = plot == 0 || plot > 23 ? 1 : plot;
    int32_t ground = 0;
    if (map / 1000 == 21) ground = map * 100 - 2'077'000 + 2 * p - 1;
    else if (map / 1000 == 22) ground = map * 100 - 2'176'000 + 2 * p - 1;
    else return 0;
    // The upper floor, one more, must fit as well.
    if (ground + 1 > 65535) throw RangeError();
    return static_cast<uint16_t>(ground);
}

void Tmirv_homeHandle::FillPlotPrices() {
    for (Rmirv_EmptySpace& r : plotRecords) {
        // The first matching row wins; a record without one keeps its old values.
        for (const HousePlot& row : plots)
            if (row.map == r.map && row.plot == r.plot) {
                r.address = row.name;
                break;
            }
        for (const HousePlotPrice& row : plotPrices)
            if (row.map == r.map && row.plot == r.plot) {
                r.landPrice = row.landPrice;
                r.housePrice = row.housePrice;
                break;
            }
    }
}

void Tmirv_homeHandle::FillPlotLabels() {
    PlaceLabels();
    PlaceSignboards();
}
