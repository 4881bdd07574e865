#pragma once
// The housing controller's part the item windows read: the house plots a deed's value points at.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct HousePlot {
    uint16_t map = 0;
    uint8_t plot = 0;
    std::string name;  // GBK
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

class Tmirv_homeHandle {
public:
    static constexpr size_t PlotCount = 384;

    // The name of the first plot on that map with that number; empty when none matches.
    std::string PlotName(uint16_t map, uint8_t plot) const {
        for (const HousePlot& p : plots)
            if (p.map == map && p.plot == plot) return p.name;
        return {};
    }

    std::vector<HousePlot> plots;  // at most PlotCount
    uint8_t itemFlag = 0;          // set by the house-request item
    // The house the own character stands in: its owner and tenant (0: not let); the tax request sent.
    int32_t ownerId = 0, tenantId = 0;
    bool taxRequested = false;
    // --- the clicked plot: its 1-based index in the plot table and its number (0: no plot) ---
    int32_t clickedPlotIndex = 0;
    uint16_t clickedPlotNo = 0;
};
