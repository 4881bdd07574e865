#pragma once
// The two path finders the walking features share: a wave search on a square grid of 8-neighbour cells
// (the walk window around the view on world maps and in interiors) and a best-first search on the diamond
// grid of a building. The finders know only cells; their callers translate map pixels into cells and back.
//
// Every buffer is allocated by SetSize / SetMaxPathLength and reused by every search, so a search
// allocates nothing. The buffers are sized so that no layout can outgrow them: a wave front can hold the
// whole grid, the turn list holds an int per path cell, and a diamond route with more turns than its
// turn-point capacity is reported as not found rather than cut short.
//
// The square grid keeps a frame of blocked cells around the caller's cells, so the wave and the walk back
// look at a neighbour without asking whether it lies inside.
#include <cstdint>
#include <span>
#include <vector>

struct GridCell {
    int32_t Column = 0;
    int32_t Row = 0;
    bool operator==(const GridCell&) const = default;
};

class Tzor_FindPath {
public:
    static constexpr int16_t Free = 0;
    static constexpr int16_t Blocked = -1;

    // A grid of free cells; sizes below 1 give an empty grid in which every search fails.
    void SetSize(int32_t columns, int32_t rows);
    // The longest path in cells; it also bounds the waves a search runs (n - 1 at most).
    void SetMaxPathLength(int32_t n);
    // Cells outside the grid are left alone (and read as blocked).
    void SetCell(int32_t column, int32_t row, int16_t value) {
        if (Inside(column, row)) Cell(column, row) = value;
    }
    int16_t GetCell(int32_t column, int32_t row) const;

    // Floods the grid in waves from the destination (to) and walks back down the wave numbers from the
    // walker (from). On success the path runs from the walker's cell to the destination, each cell one
    // straight or diagonal step from the one before. A blocked destination fails at once; a blocked
    // walker's cell does not matter. A cell outside the grid fails.
    bool Search(int32_t fromColumn, int32_t fromRow, int32_t toColumn, int32_t toRow);
    // The stepped straight line between the two cells, cut before the first blocked cell (and at the
    // longest path length).
    void StraightPath(int32_t fromColumn, int32_t fromRow, int32_t toColumn, int32_t toRow);
    // The path indexes at which the step direction changes; entry 0 is 0 for any path of two cells or more.
    void BuildTurnList();

    int32_t Columns() const { return columns_; }
    int32_t Rows() const { return rows_; }
    int32_t MaxPathLength() const { return static_cast<int32_t>(path_.size()); }
    int32_t PathLength() const { return pathLength_; }
    std::span<const GridCell> Path() const { return {path_.data(), static_cast<size_t>(pathLength_)}; }
    int32_t TurnCount() const { return turnCount_; }
    std::span<const int32_t> TurnList() const { return {turnList_.data(), static_cast<size_t>(turnCount_)}; }

private:
    bool Inside(int32_t column, int32_t row) const {
        return column >= 0 && column < columns_ && row >= 0 && row < rows_;
    }
    // The index in the framed grid: one blocked row above, one blocked column to the left.
    size_t Index(int32_t column, int32_t row) const {
        return static_cast<size_t>(row + 1) * static_cast<size_t>(columns_ + 2) + static_cast<size_t>(column + 1);
    }
    int16_t& Cell(int32_t column, int32_t row) { return grid_[Index(column, row)]; }
    bool Fail();

    std::vector<int16_t> grid_;  // (columns_ + 2) × (rows_ + 2), the frame Blocked
    std::vector<int32_t> waveA_, waveB_;  // framed grid indexes
    int32_t columns_ = 0, rows_ = 0;
    int32_t pathLength_ = 0;
    std::vector<GridCell> path_;
    int32_t turnCount_ = 0;
    std::vector<int32_t> turnList_;
};

// Cells are (row, column) here, as the building grid numbers them.
struct DiamondCell {
    int32_t Row = 0;
    int32_t Column = 0;
    bool operator==(const DiamondCell&) const = default;
};

class Tzor_FindDiamondPath {
public:
    void SetSize(int32_t columns, int32_t rows);
    // The capacity of the first step, the turn points and the waypoints.
    void SetMaxPathLength(int32_t n);
    // Every cell: no parent, out of the open list, not expanded; blocked bytes, costs and estimates stay.
    void Reset();
    // Cells outside the grid are left alone.
    void SetCell(int32_t row, int32_t column, uint8_t blocked);

    // Best-first search, 10 per step and 1 more for each change of direction, so that among routes of one
    // length the one with fewer turns wins. On success: StepCount, FirstStep and the turn points (the goal
    // first, then each cell where the route turns, towards the start). A start equal to the goal succeeds
    // with 0 steps and leaves the other results as they were. Cells outside the grid fail.
    bool Search(int32_t startRow, int32_t startColumn, int32_t goalRow, int32_t goalColumn);

    int32_t Columns() const { return columns_; }
    int32_t Rows() const { return rows_; }
    int32_t MaxLength() const { return maxLength_; }
    int32_t StepCount() const { return stepCount_; }
    // The cell entered by the route's first step.
    DiamondCell FirstStep() const { return firstStep_; }
    int32_t TurnCount() const { return turnCount_; }
    std::span<const DiamondCell> TurnPoints() const {
        return {turnPoints_.data(), static_cast<size_t>(turnCount_)};
    }
    int32_t CostAt(int32_t row, int32_t column) const { return cells_[Index(row, column)].cost; }

    // Map positions the caller fills from the turn points.
    struct Waypoint {
        int32_t X = 0;
        int32_t Y = 0;
    };
    int32_t waypointCount = 0;
    std::vector<Waypoint> waypoints;

private:
    struct Node {
        uint8_t blocked = 0;
        int32_t cost = 0;
        int32_t estimate = 0;
        int32_t parent = -1;  // cell index
        uint8_t open = 1;
        int32_t previous = -1;
        int32_t next = -1;
    };
    size_t Index(int32_t row, int32_t column) const {
        return static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column);
    }
    bool Inside(int32_t row, int32_t column) const {
        return row >= 0 && row < rows_ && column >= 0 && column < columns_;
    }
    int32_t Estimate(int32_t row, int32_t column, int32_t cost) const;
    void Expand(int32_t index);
    int32_t PickBest() const;
    bool BuildTurnPoints();

    std::vector<Node> cells_;
    int32_t columns_ = 0, rows_ = 0;
    int32_t startIndex_ = 0, goalRow_ = 0, goalColumn_ = 0, tail_ = -1;
    int32_t maxLength_ = 0;
    int32_t stepCount_ = 0;
    DiamondCell firstStep_;
    int32_t turnCount_ = 0;
    std::vector<DiamondCell> turnPoints_;
};
