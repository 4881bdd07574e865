#include "base/hq_ground_plans.h"

#include <algorithm>

namespace hq_plans {

namespace {

// A ground whose rows first..last open from column 74 (or `left`) to a right edge that starts at
// `right` and widens by one column a row, never past column 166.
Plan MakePlan(int32_t firstRow, int32_t lastRow, int32_t left, int32_t right, int32_t limit) {
    Plan p;
    for (int32_t row = firstRow; row <= lastRow; ++row)
        p.runs.push_back({left, std::min(166, right + (row - firstRow)), row});
    p.columnLimit = limit;
    const int32_t mid = (firstRow + lastRow) / 2;
    // The west gate: a passage three rows high through the wall, with its stone post.
    p.gateOpen = {{68, mid - 5, 73, mid - 3}, {71, mid - 2, 73, mid - 2}};
    p.gateClosed = {{68, mid - 3, 69, mid - 3}};
    return p;
}

std::vector<Plan> BuildPlans() {
    std::vector<Plan> plans;
    Plan p6 = MakePlan(87, 122, 74, 148, 149);
    p6.obstacles = {{81, 100, 88, 106}, {77, 98, 78, 99}, {77, 106, 78, 107}, {92, 92, 92, 92}, {94, 92, 94, 92}, {96, 92, 96, 92}};
    p6.gateOpen = {{68, 99, 73, 101}, {71, 102, 73, 102}};
    p6.gateClosed = {{68, 101, 69, 101}};
    plans.push_back(std::move(p6));
    Plan p7 = MakePlan(89, 120, 76, 152, 153);
    p7.obstacles = {{84, 108, 90, 112}, {100, 95, 100, 95}};
    plans.push_back(std::move(p7));
    Plan p8 = MakePlan(88, 125, 75, 150, 151);
    p8.obstacles = {{92, 96, 97, 100}, {110, 94, 110, 94}};
    plans.push_back(std::move(p8));
    Plan p9 = MakePlan(89, 116, 76, 151, 152);
    p9.obstacles = {{96, 100, 100, 104}};
    plans.push_back(std::move(p9));
    Plan p10 = MakePlan(89, 116, 74, 146, 147);
    p10.obstacles = {{100, 96, 104, 100}, {120, 92, 120, 92}};
    plans.push_back(std::move(p10));
    return plans;
}

}  // namespace

const Plan* PlanOf(int32_t map) {
    static const std::vector<Plan> plans = BuildPlans();
    switch (map) {
        case 9606: return &plans[0];
        case 9607: return &plans[1];
        case 9608: case 9612: return &plans[2];
        case 9609: case 9613: return &plans[3];
        case 9610: case 9611: return &plans[4];
        default: return nullptr;
    }
}

}  // namespace hq_plans
