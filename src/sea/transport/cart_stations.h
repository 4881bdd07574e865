#pragma once
// The station names of the six carriage ticket lines (items 38001..38006), as the ticket window and the
// item tooltip show them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sea/transport/cart_lines.h"

class TDask_CartStations {
public:
    static constexpr std::array<int32_t, 6> StationCounts{10, 10, 12, 12, 3, 3};

    TDask_CartStations() {
        for (size_t i = 0; i < names.size(); ++i) {
            const int32_t line = static_cast<int32_t>(i) + 1;
            for (int32_t p = 1; p <= StationCounts[i]; ++p) names[i].push_back(LineTable::StopName(line, p));
        }
    }
    // The name of station 1..count of line 1..6; empty outside the line's stations.
    const std::string& Name(int32_t line, int32_t station) const {
        static const std::string none;
        if (line < 1 || line > 6) return none;
        const std::vector<std::string>& list = names[static_cast<size_t>(line - 1)];
        if (station < 1 || static_cast<size_t>(station) > list.size()) return none;
        return list[static_cast<size_t>(station - 1)];
    }

    std::array<std::vector<std::string>, 6> names;  // GBK, sized by StationCounts
};
