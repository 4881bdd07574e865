#pragma once
// The housing controller's part the item windows read: the house plots a deed's value points at.
#include <cstdint>
#include <string>
#include <vector>

struct HousePlot {
    uint16_t map = 0;
    uint8_t plot = 0;
    std::string name;  // GBK
};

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
};
