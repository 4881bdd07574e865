/*
 * Checks two grid path finders on small drawn maps and on random ones, with a plain breadth-first
 * search as the yardstick. Square and Diamond turn rows of text into a ready finder; the tests
 * then run a search or a straight line and compare the copied path, turn list or turn points. The
 * two finders take coordinates in opposite order: column first for Tzor_FindPath and GridCell, row
 * first for Tzor_FindDiamondPath and DiamondCell. BfsSteps serves both halves, so both searches
 * are held to its rule for diagonal steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "world/zor_findpath.h"

namespace {

// Rows of '.' (free) and '#' (blocked).
Tzor_FindPath Square(const std::vector<std::string>& rows, int32_t maxLength = 360) {
    Tzor_FindPath f;
    // The first row sets the width, so there must be at least one row, and a longer one below it
    // would address columns outside the grid.
    f.SetSize(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()));
    f.SetMaxPathLength(maxLength);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            f.SetCell(static_cast<int32_t>(c), static_cast<int32_t>(r), rows[r][c] == '#' ? -1 : 0);
    return f;
}

// Copies the path, so the result can be compared whole and no longer depends on the finder.
std::vector<GridCell> PathOf(const Tzor_FindPath& f) { return {f.Path().begin(), f.Path().end()}; }

TEST(SquareSearch, EndsAndBlockedCells) {
    {
        // Start and goal in one cell is a success with a path of one cell, not an empty path.
        auto f = Square({"...", "...", "..."});
        ASSERT_TRUE(f.Search(1, 1, 1, 1));
        EXPECT_EQ(PathOf(f), (std::vector<GridCell>{{1, 1}}));
    }
    {
        // A blocked destination fails at once, even right beside the walker.
        auto f = Square({".#.", "...", "..."});
        EXPECT_FALSE(f.Search(0, 0, 1, 0));
        EXPECT_EQ(f.PathLength(), 0);
    }
    {
        // A walker standing on a blocked cell still finds its way off it.
        auto f = Square({"#...", "...."});
        ASSERT_TRUE(f.Search(0, 0, 3, 0));
        EXPECT_EQ(PathOf(f), (std::vector<GridCell>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    }
    {
        // Walled off: the waves run dry.
        auto f = Square({"..#..", "..#..", "..#.."});
        EXPECT_FALSE(f.Search(0, 1, 4, 1));
        EXPECT_EQ(f.PathLength(), 0);
        // A blocked walker's cell the waves never reach keeps what the caller put there.
        auto g = Square({"#.#..", "..#..", "..#.."});
        // Search lets the walker leave a blocked cell, yet a failed search must not leave that
        // cell altered, or the caller's next search would run on a different map.
        EXPECT_FALSE(g.Search(0, 0, 4, 1));
        EXPECT_EQ(g.GetCell(0, 0), Tzor_FindPath::Blocked);
    }
    {
        // Cells outside the grid are no search at all.
        auto f = Square({"...", "..."});
        EXPECT_FALSE(f.Search(-1, 0, 2, 1));
        EXPECT_FALSE(f.Search(0, 0, 3, 1));
        // A cell outside the grid reads as -1, the value Square writes for a wall, so the edge
        // looks blocked to whoever reads it.
        EXPECT_EQ(f.GetCell(3, 0), -1);
    }
}

TEST(SquareSearch, TiesFollowTheNeighbourOrder) {
    // Two routes of three cells round the wall; south-east comes before north-east in the order.
    auto f = Square({"...", ".#.", "..."});
    ASSERT_TRUE(f.Search(0, 1, 2, 1));
    EXPECT_EQ(PathOf(f), (std::vector<GridCell>{{0, 1}, {1, 2}, {2, 1}}));
    // A straight neighbour wins over a diagonal one of the same wave.
    auto g = Square({"...", "...", "..."});
    // Both (1,0) and (1,1) are one step from the goal (2,1), so length alone cannot decide; the
    // straight step east has to win.
    ASSERT_TRUE(g.Search(0, 0, 2, 1));
    EXPECT_EQ(PathOf(g), (std::vector<GridCell>{{0, 0}, {1, 0}, {2, 1}}));
}

TEST(SquareSearch, TheLongestPathBoundsTheWaves) {
    const std::vector<std::string> corridor{".........."};
    // The limit counts cells with the start included: 9 steps along the corridor make 10 cells,
    // which fit a limit of 10 and fail at 9.
    auto fits = Square(corridor, 10);
    ASSERT_TRUE(fits.Search(0, 0, 9, 0));
    EXPECT_EQ(fits.PathLength(), 10);
    auto tooFar = Square(corridor, 9);
    EXPECT_FALSE(tooFar.Search(0, 0, 9, 0));
    EXPECT_EQ(tooFar.PathLength(), 0);
}

TEST(SquareSearch, StraightLines) {
    struct Case {
        std::vector<std::string> grid;
        GridCell from, to;
        std::vector<GridCell> expected;
    };
    const std::vector<std::string> open(6, "......");
    // In the two slanted lines the short axis moves at the last step: from (0,0) to (3,1) the rows
    // run 0, 0, 0, 1. A wall does not void the line but ends it on the cell before, so the third
    // case stops at (1,0). A line of no length gives its own cell when that is free and nothing
    // when it is blocked.
    const std::vector<Case> cases{
        {open, {0, 0}, {3, 1}, {{0, 0}, {1, 0}, {2, 0}, {3, 1}}},
        {open, {5, 5}, {5, 2}, {{5, 5}, {5, 4}, {5, 3}, {5, 2}}},
        {{"..#...", "......"}, {0, 0}, {3, 1}, {{0, 0}, {1, 0}}},
        {open, {2, 2}, {2, 2}, {{2, 2}}},
        {{"......", "..#..."}, {2, 1}, {2, 1}, {}},
        {open, {0, 5}, {1, 0}, {{0, 5}, {0, 4}, {0, 3}, {0, 2}, {0, 1}, {1, 0}}},
        {open, {4, 0}, {0, 0}, {{4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        auto f = Square(c.grid);
        f.StraightPath(c.from.Column, c.from.Row, c.to.Column, c.to.Row);
        EXPECT_EQ(PathOf(f), c.expected) << "from " << c.from.Column << "," << c.from.Row;
    }
    // The line never outgrows the path it is written into.
    auto f = Square({std::string(40, '.')}, 12);
    f.StraightPath(0, 0, 39, 0);
    EXPECT_EQ(f.PathLength(), 12);
}

TEST(SquareSearch, TurnList) {
    // East, east, north-east, north-east.
    auto f = Square(std::vector<std::string>(3, "......"));
    f.StraightPath(0, 2, 2, 2);
    f.BuildTurnList();
    // The list holds path indexes at which a new direction begins. The first run counts too, so a
    // straight path gives {0}; in the path below the step from (2,2) changes from east to
    // north-east, which adds index 2.
    EXPECT_EQ(std::vector<int32_t>(f.TurnList().begin(), f.TurnList().end()), (std::vector<int32_t>{0}));
    ASSERT_TRUE(f.Search(0, 2, 4, 0));
    ASSERT_EQ(PathOf(f), (std::vector<GridCell>{{0, 2}, {1, 2}, {2, 2}, {3, 1}, {4, 0}}));
    f.BuildTurnList();
    EXPECT_EQ(std::vector<int32_t>(f.TurnList().begin(), f.TurnList().end()), (std::vector<int32_t>{0, 2}));

    // A zigzag of 300 cells turns at every step: every turn is kept, past any byte-sized index.
    auto z = Square(std::vector<std::string>(2, std::string(300, '.')), 300);
    // Blocks row 1 in even columns and row 0 in odd ones, which leaves one free cell per column.
    // The 300 cells just fit the limit, and their 299 steps alternate between south-east and
    // north-east, so the indexes run from 0 to 298.
    for (int32_t c = 0; c < 300; ++c) z.SetCell(c, (c % 2) ? 0 : 1, -1);
    ASSERT_TRUE(z.Search(0, 0, 299, 1));
    z.BuildTurnList();
    EXPECT_EQ(z.TurnCount(), 299);
    EXPECT_EQ(z.TurnList().back(), 298);
}

// Breadth-first distance in 8-neighbour steps, -1 when unreachable.
int32_t BfsSteps(const std::vector<int16_t>& grid, int32_t cols, int32_t rows, GridCell from, GridCell to) {
    std::vector<int32_t> dist(grid.size(), -1);
    std::deque<GridCell> queue{from};
    dist[static_cast<size_t>(from.Row * cols + from.Column)] = 0;
    while (!queue.empty()) {
        GridCell at = queue.front();
        queue.pop_front();
        if (at == to) return dist[static_cast<size_t>(at.Row * cols + at.Column)];
        for (int32_t dr = -1; dr <= 1; ++dr)
            for (int32_t dc = -1; dc <= 1; ++dc) {
                GridCell n{at.Column + dc, at.Row + dr};
                if (n.Column < 0 || n.Column >= cols || n.Row < 0 || n.Row >= rows) continue;
                auto i = static_cast<size_t>(n.Row * cols + n.Column);
                // Any value but 0 is a wall. Cells are marked when queued, and the queue runs in
                // order of distance, so the first mark is the shortest one; the same test drops
                // the step of 0,0. A diagonal step does not look at the two cells beside it, so
                // routes may pass between walls that touch at a corner.
                if (grid[i] != 0 || dist[i] >= 0) continue;
                dist[i] = dist[static_cast<size_t>(at.Row * cols + at.Column)] + 1;
                queue.push_back(n);
            }
    }
    return -1;
}

TEST(SquareSearch, EveryPathIsAsShortAsBreadthFirstAndCrossesOnlyFreeCells) {
    // The seed is fixed and the numbers are taken with % instead of a library distribution, so
    // each run draws the same maps and a failing round can be repeated.
    std::mt19937 rng(7);
    constexpr int32_t Cols = 51, Rows = 39, MaxLength = 30;
    Tzor_FindPath f;
    f.SetSize(Cols, Rows);
    f.SetMaxPathLength(MaxLength);
    int found = 0, refused = 0;
    for (int round = 0; round < 300; ++round) {
        const int wallShare = 10 + static_cast<int>(rng() % 45);
        std::vector<int16_t> grid(Cols * Rows);
        for (auto& g : grid) g = (static_cast<int>(rng() % 100) < wallShare) ? -1 : 0;
        GridCell from{static_cast<int32_t>(rng() % Cols), static_cast<int32_t>(rng() % Rows)};
        GridCell to{static_cast<int32_t>(rng() % Cols), static_cast<int32_t>(rng() % Rows)};
        // Both ends are cleared, so a refusal can come from walls between them or from the length
        // limit, but not from a blocked end.
        grid[static_cast<size_t>(from.Row * Cols + from.Column)] = 0;
        grid[static_cast<size_t>(to.Row * Cols + to.Column)] = 0;
        // The finder is reused between rounds, so each cell is written again and nothing of the
        // last round's map is left.
        for (int32_t r = 0; r < Rows; ++r)
            for (int32_t c = 0; c < Cols; ++c) f.SetCell(c, r, grid[static_cast<size_t>(r * Cols + c)]);

        const int32_t steps = BfsSteps(grid, Cols, Rows, from, to);
        const bool ok = f.Search(from.Column, from.Row, to.Column, to.Row);
        // Steps are one less than cells: 29 steps make 30 cells and still fit, 30 steps must be
        // refused.
        if (steps < 0 || steps + 1 > MaxLength) {
            EXPECT_FALSE(ok) << "round " << round;
            ++refused;
            continue;
        }
        ASSERT_TRUE(ok) << "round " << round;
        ++found;
        auto path = PathOf(f);
        ASSERT_EQ(static_cast<int32_t>(path.size()), steps + 1) << "round " << round;
        EXPECT_EQ(path.front(), from);
        EXPECT_EQ(path.back(), to);
        for (size_t i = 0; i < path.size(); ++i) {
            EXPECT_EQ(grid[static_cast<size_t>(path[i].Row * Cols + path[i].Column)], 0);
            if (i > 0) {
                EXPECT_LE(std::abs(path[i].Column - path[i - 1].Column), 1);
                EXPECT_LE(std::abs(path[i].Row - path[i - 1].Row), 1);
                EXPECT_FALSE(path[i] == path[i - 1]);
            }
        }
    }
    // Guards the test itself: if nearly all rounds ended the same way, one of the two branches
    // above would hardly be tested.
    EXPECT_GT(found, 50);
    EXPECT_GT(refused, 10);
}

// ---- diamond grid ------------------------------------------------------------------------------------

Tzor_FindDiamondPath Diamond(const std::vector<std::string>& rows, int32_t maxLength = 224) {
    Tzor_FindDiamondPath d;
    d.SetSize(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()));
    d.SetMaxPathLength(maxLength);
    d.Reset();
    // Here a wall is written as 1, not -1, and the row comes before the column.
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            d.SetCell(static_cast<int32_t>(r), static_cast<int32_t>(c), rows[r][c] == '#' ? 1 : 0);
    return d;
}

std::vector<DiamondCell> TurnsOf(const Tzor_FindDiamondPath& d) { return {d.TurnPoints().begin(), d.TurnPoints().end()}; }

TEST(DiamondSearch, StraightRunAndStartAtGoal) {
    auto d = Diamond(std::vector<std::string>(28, std::string(28, '.')));
    ASSERT_TRUE(d.Search(5, 5, 5, 9));
    EXPECT_EQ(d.StepCount(), 4);
    EXPECT_EQ(TurnsOf(d), (std::vector<DiamondCell>{{5, 9}}));
    // The first step is the neighbouring cell on the way, not the first turn point, which here is
    // already the goal.
    EXPECT_EQ(d.FirstStep(), (DiamondCell{5, 6}));

    d.Reset();
    // Success with no steps does not touch the turn points, so a caller has to look at StepCount
    // before following them.
    EXPECT_TRUE(d.Search(3, 3, 3, 3));
    EXPECT_EQ(d.StepCount(), 0);
    EXPECT_EQ(TurnsOf(d), (std::vector<DiamondCell>{{5, 9}}));  // left as it was
}

TEST(DiamondSearch, BlockedGoalAndWalledStartFail) {
    auto d = Diamond({".....", "..#..", "....."});
    EXPECT_FALSE(d.Search(0, 0, 1, 2));
    auto walled = Diamond({".#...", "##...", "....."});
    EXPECT_FALSE(walled.Search(0, 0, 2, 4));
    EXPECT_FALSE(walled.Search(0, 0, 9, 9));
}

// Walks the route the turn points describe, from the start, and answers whether every cell is free.
bool RouteIsWalkable(const Tzor_FindDiamondPath& d, const std::vector<std::string>& grid, DiamondCell start) {
    DiamondCell at = start;
    auto turns = TurnsOf(d);
    int32_t steps = 0;
    // Turn points are stored from the goal back to the start and leave the start out, hence the
    // reverse walk. Each leg moves by the signs of the differences: from (2,2) to (4,4) that is
    // 1,1 taken twice.
    for (auto it = turns.rbegin(); it != turns.rend(); ++it) {
        const int32_t dr = (it->Row > at.Row) - (it->Row < at.Row), dc = (it->Column > at.Column) - (it->Column < at.Column);
        while (!(at == *it)) {
            at = {at.Row + dr, at.Column + dc};
            ++steps;
            if (grid[static_cast<size_t>(at.Row)][static_cast<size_t>(at.Column)] == '#') return false;
            if (steps > 1000) return false;
        }
    }
    // Ties the two results together: the legs must add up to the step count the search reports.
    return steps == d.StepCount();
}

TEST(DiamondSearch, RoutesAroundWallsCrossOnlyFreeCellsAndPreferFewTurns) {
    const std::vector<std::string> grid{
        "..........",
        "....#.....",
        "....#.....",
        "....#.....",
        "..........",
    };
    auto d = Diamond(grid);
    ASSERT_TRUE(d.Search(2, 2, 2, 7));
    EXPECT_TRUE(RouteIsWalkable(d, grid, {2, 2}));
    // The goal lies 5 columns away, so 5 steps is the least possible, and diagonals make the
    // detour free. Going by (4,4) and (2,6) to (2,7) takes three turn points, goal included; an
    // equally short way by (4,4), (3,5) and (3,6) takes four and would fail the next check.
    EXPECT_EQ(d.StepCount(), 5);
    EXPECT_LE(d.TurnCount(), 3);

    std::mt19937 rng(11);
    for (int round = 0; round < 100; ++round) {
        std::vector<std::string> g(28, std::string(28, '.'));
        for (auto& row : g)
            for (char& ch : row) ch = (rng() % 100 < 25) ? '#' : '.';
        DiamondCell s{static_cast<int32_t>(rng() % 28), static_cast<int32_t>(rng() % 28)};
        DiamondCell t{static_cast<int32_t>(rng() % 28), static_cast<int32_t>(rng() % 28)};
        g[static_cast<size_t>(s.Row)][static_cast<size_t>(s.Column)] = '.';
        g[static_cast<size_t>(t.Row)][static_cast<size_t>(t.Column)] = '.';
        std::vector<int16_t> flat;
        for (auto& row : g)
            for (char ch : row) flat.push_back(ch == '#' ? -1 : 0);
        // BfsSteps wants the column first, so the row-first cells are swapped here.
        const bool reachable = BfsSteps(flat, 28, 28, {s.Column, s.Row}, {t.Column, t.Row}) >= 0;
        // The room of 784 is 28 times 28, one for each cell, so it should not be what refuses a
        // route and the answer must match plain reachability.
        auto dd = Diamond(g, 784);
        EXPECT_EQ(dd.Search(s.Row, s.Column, t.Row, t.Column), reachable) << "round " << round;
        if (reachable && !(s == t)) {
            EXPECT_TRUE(RouteIsWalkable(dd, g, s)) << "round " << round;
        }
    }
}

TEST(DiamondSearch, MoreTurnsThanRoomIsNoRoute) {
    // The only way through is a zigzag with four turns.
    const std::vector<std::string> grid{
        ".#...",
        ".#.#.",
        "...#.",
    };
    auto roomy = Diamond(grid, 8);
    ASSERT_TRUE(roomy.Search(0, 0, 0, 4));
    EXPECT_TRUE(RouteIsWalkable(roomy, grid, {0, 0}));
    const int32_t turns = roomy.TurnCount();
    // The room limits turn points, not steps. It is taken from the route just found: with (1,0),
    // (2,1), (0,3) and the goal (0,4) there are four, so room for three must fail and leave no
    // partial list behind.
    auto tight = Diamond(grid, turns - 1);
    EXPECT_FALSE(tight.Search(0, 0, 0, 4));
    EXPECT_EQ(tight.TurnCount(), 0);
}

}  // namespace
