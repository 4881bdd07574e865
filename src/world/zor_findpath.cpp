#include "world/zor_findpath.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {
// North, west, south, east, then the diagonals north-west, south-west, south-east, north-east. The walk
// back takes the first neighbour of the right wave number in this order, which settles ties between
// equally short routes.
constexpr std::array<GridCell, 8> SquareSteps{{{0, -1}, {-1, 0}, {0, 1}, {1, 0}, {-1, -1}, {-1, 1}, {1, 1}, {1, -1}}};
// (row, column) steps of the diamond search: clockwise from north.
constexpr std::array<DiamondCell, 8> DiamondSteps{{{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}}};

int32_t Sign(int32_t v) { return (v > 0) - (v < 0); }
}  // namespace

// ---- square grid ---------------------------------------------------------------------------------------

void Tzor_FindPath::SetSize(int32_t columns, int32_t rows) {
    columns_ = std::max(columns, 0);
    rows_ = std::max(rows, 0);
    if (columns_ == 0 || rows_ == 0) columns_ = rows_ = 0;
    const size_t cells = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);
    grid_.clear();
    if (cells > 0) {
        grid_.assign(static_cast<size_t>(columns_ + 2) * static_cast<size_t>(rows_ + 2), Blocked);
        for (int32_t r = 0; r < rows_; ++r) std::fill_n(&Cell(0, r), columns_, Free);
    }
    // Each cell joins a front once, the walker's cell too; the front's last write may land one past it.
    waveA_.assign(cells + 1, 0);
    waveB_.assign(cells + 1, 0);
    pathLength_ = 0;
    turnCount_ = 0;
}

void Tzor_FindPath::SetMaxPathLength(int32_t n) {
    // Wave numbers live in the int16 grid.
    n = std::clamp<int32_t>(n, 0, 32767);
    path_.assign(static_cast<size_t>(n), GridCell{});
    turnList_.assign(static_cast<size_t>(n), 0);
    pathLength_ = 0;
    turnCount_ = 0;
}

int16_t Tzor_FindPath::GetCell(int32_t column, int32_t row) const {
    if (!Inside(column, row)) return Blocked;
    return grid_[Index(column, row)];
}

bool Tzor_FindPath::Fail() {
    pathLength_ = 0;
    return false;
}

bool Tzor_FindPath::Search(int32_t fromColumn, int32_t fromRow, int32_t toColumn, int32_t toRow) {
    pathLength_ = 0;
    if (!Inside(fromColumn, fromRow) || !Inside(toColumn, toRow) || path_.empty()) return false;
    if (Cell(toColumn, toRow) == Blocked) return false;

    const GridCell from{fromColumn, fromRow};
    const auto maxLength = static_cast<int32_t>(path_.size());
    const auto stride = columns_ + 2;
    std::array<int32_t, 8> offsets{};
    for (size_t k = 0; k < SquareSteps.size(); ++k) offsets[k] = SquareSteps[k].Row * stride + SquareSteps[k].Column;
    int16_t* grid = grid_.data();
    const auto walker = static_cast<int32_t>(Index(fromColumn, fromRow));
    const auto target = static_cast<int32_t>(Index(toColumn, toRow));
    // The walker's cell is entered whatever it holds, so a walker standing on a blocked cell still finds
    // its way off it: it reads as free during the waves and gets its old value back if no wave reaches it.
    const int16_t walkerValue = grid[walker];
    grid[walker] = Free;
    grid[target] = 1;
    int32_t reached = (walker == target) ? 1 : 0;

    int32_t* front = waveA_.data();
    int32_t* next = waveB_.data();
    size_t frontCount = 1;
    front[0] = target;
    for (int32_t w = 2; reached == 0 && w <= maxLength; ++w) {
        const auto wave = static_cast<int16_t>(w);
        size_t nextCount = 0;
        for (size_t i = 0; i < frontCount; ++i) {
            const int32_t base = front[i];
            // Without branches: every neighbour's index is written to the next front and its cell written
            // back, and only a free cell moves the count on and takes the wave number. Which neighbours
            // are free follows the walls, which no branch predictor guesses.
#pragma GCC unroll 8
            for (size_t k = 0; k < SquareSteps.size(); ++k) {
                const int32_t index = base + offsets[k];
                const int16_t value = grid[index];
                const bool free = value == Free;
                grid[index] = free ? wave : value;
                next[nextCount] = index;
                nextCount += free ? 1 : 0;
            }
        }
        if (grid[walker] != Free) reached = w;
        if (nextCount == 0) break;
        std::swap(front, next);
        frontCount = nextCount;
    }
    if (reached == 0) {
        grid[walker] = walkerValue;
        return false;
    }

    // Walk back down the wave numbers from the walker; the frame never holds a wave number.
    path_[0] = from;
    GridCell at = from;
    int32_t atIndex = walker;
    for (int32_t v = reached - 1; v >= 1; --v) {
        bool stepped = false;
        for (size_t k = 0; k < SquareSteps.size(); ++k) {
            if (grid[atIndex + offsets[k]] == v) {
                atIndex += offsets[k];
                at = {at.Column + SquareSteps[k].Column, at.Row + SquareSteps[k].Row};
                path_[static_cast<size_t>(reached - v)] = at;
                stepped = true;
                break;
            }
        }
        // Only a grid the caller filled with its own positive values can leave a gap.
        if (!stepped) return Fail();
    }
    pathLength_ = reached;
    return true;
}

void Tzor_FindPath::StraightPath(int32_t fromColumn, int32_t fromRow, int32_t toColumn, int32_t toRow) {
    pathLength_ = 0;
    if (!Inside(fromColumn, fromRow) || !Inside(toColumn, toRow)) return;
    const auto capacity = static_cast<int32_t>(path_.size());
    auto add = [&](int32_t column, int32_t row) {
        if (pathLength_ >= capacity || Cell(column, row) == Blocked) return false;
        path_[static_cast<size_t>(pathLength_++)] = {column, row};
        return true;
    };
    const int32_t dx = toColumn - fromColumn, dy = toRow - fromRow;
    const int32_t sx = Sign(dx), sy = Sign(dy);
    const int32_t a = std::abs(dx), b = std::abs(dy);
    int32_t column = fromColumn, row = fromRow, e = 0;
    // The error starts at 0, not at half a step, so the minor coordinate changes late.
    if (a >= b) {
        for (int32_t k = 0; k <= a; ++k) {
            if (!add(column, row)) return;
            column += sx;
            e += b;
            if (a > 0 && e >= a) {
                e -= a;
                row += sy;
            }
        }
    } else {
        for (int32_t k = 0; k <= b; ++k) {
            if (!add(column, row)) return;
            row += sy;
            e += a;
            if (e >= b) {
                e -= b;
                column += sx;
            }
        }
    }
}

void Tzor_FindPath::BuildTurnList() {
    turnCount_ = 0;
    GridCell previous{};
    bool hasPrevious = false;
    for (int32_t i = 1; i < pathLength_; ++i) {
        const GridCell& a = path_[static_cast<size_t>(i - 1)];
        const GridCell& b = path_[static_cast<size_t>(i)];
        const GridCell step{b.Column - a.Column, b.Row - a.Row};
        if (!hasPrevious || step != previous) {
            turnList_[static_cast<size_t>(turnCount_++)] = i - 1;
            previous = step;
            hasPrevious = true;
        }
    }
}

// ---- diamond grid --------------------------------------------------------------------------------------

void Tzor_FindDiamondPath::SetSize(int32_t columns, int32_t rows) {
    columns_ = std::max(columns, 0);
    rows_ = std::max(rows, 0);
    if (columns_ == 0 || rows_ == 0) columns_ = rows_ = 0;
    cells_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), Node{});
    stepCount_ = 0;
    turnCount_ = 0;
}

void Tzor_FindDiamondPath::SetMaxPathLength(int32_t n) {
    maxLength_ = std::max(n, 0);
    turnPoints_.assign(static_cast<size_t>(maxLength_), DiamondCell{});
    waypoints.assign(static_cast<size_t>(maxLength_), Waypoint{});
    waypointCount = 0;
    turnCount_ = 0;
}

void Tzor_FindDiamondPath::Reset() {
    for (Node& n : cells_) {
        n.parent = n.previous = n.next = -1;
        n.open = 1;
    }
}

void Tzor_FindDiamondPath::SetCell(int32_t row, int32_t column, uint8_t blocked) {
    if (Inside(row, column)) cells_[Index(row, column)].blocked = blocked;
}

int32_t Tzor_FindDiamondPath::Estimate(int32_t row, int32_t column, int32_t cost) const {
    return cost + 10 * std::max(std::abs(goalRow_ - row), std::abs(goalColumn_ - column));
}

bool Tzor_FindDiamondPath::Search(int32_t startRow, int32_t startColumn, int32_t goalRow, int32_t goalColumn) {
    if (!Inside(startRow, startColumn) || !Inside(goalRow, goalColumn)) return false;
    if (startRow == goalRow && startColumn == goalColumn) {
        stepCount_ = 0;
        return true;
    }
    goalRow_ = goalRow;
    goalColumn_ = goalColumn;
    startIndex_ = static_cast<int32_t>(Index(startRow, startColumn));
    Node& start = cells_[static_cast<size_t>(startIndex_)];
    start.cost = 0;
    start.estimate = Estimate(startRow, startColumn, 0);
    start.next = -1;
    tail_ = startIndex_;
    Expand(startIndex_);
    start.open = 0;

    const auto goal = static_cast<int32_t>(Index(goalRow, goalColumn));
    for (;;) {
        const int32_t best = PickBest();
        if (best < 0) return false;
        if (best == goal) break;
        Expand(best);
        cells_[static_cast<size_t>(best)].open = 0;
    }
    return BuildTurnPoints();
}

void Tzor_FindDiamondPath::Expand(int32_t index) {
    const int32_t row = index / columns_, column = index % columns_;
    const Node& at = cells_[static_cast<size_t>(index)];
    DiamondCell reachedBy{0, 0};
    if (at.parent >= 0) reachedBy = {row - at.parent / columns_, column - at.parent % columns_};
    for (const DiamondCell& d : DiamondSteps) {
        const int32_t r = row + d.Row, c = column + d.Column;
        if (!Inside(r, c)) continue;
        const auto ni = static_cast<int32_t>(Index(r, c));
        Node& n = cells_[static_cast<size_t>(ni)];
        if (n.blocked != 0 || n.open == 0) continue;
        // Every change of direction costs one more, so straighter routes win among equal lengths.
        const int32_t cost = at.cost + 10 + ((at.parent >= 0 && d != reachedBy) ? 1 : 0);
        if (n.parent < 0) {
            n.cost = cost;
            n.estimate = Estimate(r, c, cost);
            n.parent = index;
            cells_[static_cast<size_t>(tail_)].next = ni;
            n.previous = tail_;
            n.next = -1;
            tail_ = ni;
        } else if (cost < n.cost) {
            n.cost = cost;
            n.estimate = Estimate(r, c, cost);
            n.parent = index;
        }
    }
}

int32_t Tzor_FindDiamondPath::PickBest() const {
    int32_t best = -1;
    for (int32_t i = cells_[static_cast<size_t>(startIndex_)].next; i >= 0; i = cells_[static_cast<size_t>(i)].next) {
        const Node& n = cells_[static_cast<size_t>(i)];
        if (n.open != 0 && (best < 0 || n.estimate < cells_[static_cast<size_t>(best)].estimate)) best = i;
    }
    return best;
}

bool Tzor_FindDiamondPath::BuildTurnPoints() {
    stepCount_ = 0;
    turnCount_ = 0;
    DiamondCell previous{};
    bool hasPrevious = false;
    const auto limit = static_cast<int32_t>(cells_.size());
    for (int32_t at = static_cast<int32_t>(Index(goalRow_, goalColumn_)); at != startIndex_;) {
        const int32_t parent = cells_[static_cast<size_t>(at)].parent;
        const DiamondCell cell{at / columns_, at % columns_};
        if (parent < 0 || stepCount_ >= limit) {
            stepCount_ = turnCount_ = 0;
            return false;
        }
        firstStep_ = cell;
        ++stepCount_;
        const DiamondCell step{cell.Row - parent / columns_, cell.Column - parent % columns_};
        if (!hasPrevious || step != previous) {
            // A route with more turns than the caller can hold is no route for it.
            if (turnCount_ >= maxLength_) {
                stepCount_ = turnCount_ = 0;
                return false;
            }
            turnPoints_[static_cast<size_t>(turnCount_++)] = cell;
            previous = step;
            hasPrevious = true;
        }
        at = parent;
    }
    return true;
}
