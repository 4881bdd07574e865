#pragma once
// The ground plans of the outer headquarters grounds 9606..9613: the runs of cells the ground opens, the
// obstacles on it, its gate passages and the column no building may reach. The client's headquarters
// engine and the data kit's outer scenes are both built from this one table, so the walkable ground
// and the painted ground agree.
#include <cstdint>
#include <vector>

namespace hq_plans {

struct Run {
    int32_t first = 0, last = 0, row = 0;  // columns first..last of the row
};
struct Box {
    int32_t left = 0, top = 0, right = 0, bottom = 0;  // columns and rows, inclusive
};
struct Plan {
    std::vector<Run> runs;
    std::vector<Box> obstacles;   // blocked again after the runs (single cells are 1 x 1 boxes)
    std::vector<Box> gateOpen;    // freed outside battles
    std::vector<Box> gateClosed;  // blocked again after the gate passages
    int32_t columnLimit = -1;     // no building at or beyond this column
};

// The plan of an outer ground, null for other maps. 9611, 9612 and 9613 share the plans of 9610, 9608
// and 9609.
const Plan* PlanOf(int32_t map);

}  // namespace hq_plans
