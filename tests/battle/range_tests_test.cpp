// Which cells a command reaches and which an action's area covers, as small pictures of the field: a
// table of cases, each with the picture it must draw.
#include <gtest/gtest.h>

#include <string>

#include "base/errors.h"
#include "base/global.h"
#include "battle/kesh_fight.h"
#include "battle/range_tests.h"

namespace {

// The pictures span rows and columns 6 to 14. The expected pictures below are drawn for exactly
// these two numbers, so a change to either means redrawing them all.
constexpr int32_t RtCentre = 10, RtRadius = 4;

// Makes a new TKesh_Fight for each test and destroys it afterwards, so what one test writes into
// the records does not reach the next.
struct RangeBench : ::testing::Test {
    TKesh_Fight* fight = nullptr;
    void SetUp() override { fight = &make<TKesh_Fight>(); }
    void TearDown() override { destroy<TKesh_Fight>(); }

    // Table 1 gives the fighter record, any other number the unit record. The index is fixed at 3,
    // and the calls under test must pass the same 3 or they would read a record nobody has filled.
    Human& Actor(int32_t table) { return table == 1 ? fight->fighters[3] : fight->units[3]; }
    // Overwrites just these four fields. Anything else a test puts on the record, such as the
    // action target in the effect area test, stays as it was from case to case.
    void Give(int32_t table, uint8_t reach, uint8_t size, int32_t shape, int32_t kind = 1) {
        Human& h = Actor(table);
        h.attackReach = reach;
        h.areaSize = size;
        h.areaShape = shape;
        h.kind = kind;
    }

    // The 9 x 9 cells around (10, 10), one line per row: '#' inside, '.' outside; the cell at `mark` is
    // drawn as `in` or `out` instead.
    template <class Test>
    std::string Picture(Test inside, std::pair<int32_t, int32_t> mark = {RtCentre, RtCentre}, char in = '@',
                        char out = 'A') {
        // Rows are the outer loop, so the first text line is row 6 and character j of line i is
        // the cell (6 + i, 6 + j).
        std::string s;
        for (int32_t r = RtCentre - RtRadius; r <= RtCentre + RtRadius; ++r) {
            for (int32_t c = RtCentre - RtRadius; c <= RtCentre + RtRadius; ++c) {
                const bool hit = inside(r, c);
                // The marked cell still shows its result, by the choice between `in` and `out`.
                // The pair is (row, column), the same order in which `inside` is called.
                s += std::make_pair(r, c) == mark ? (hit ? in : out) : (hit ? '#' : '.');
            }
            s += '\n';
        }
        return s;
    }
};

// Ends each line with a newline, the last one included, because Picture does the same and the two
// strings are compared whole.
std::string RtLines(std::initializer_list<const char*> lines) {
    std::string s;
    for (const char* l : lines) (s += l) += '\n';
    return s;
}

// The fighter holds 5 and 2, the unit 7 and 3, so each expected number tells which record was
// read, and a mixed-up table cannot pass by chance.
TEST_F(RangeBench, ReachAndAreaSizeFollowTheCommandAndTheTable) {
    fight->fighters[3].attackReach = 5;
    fight->fighters[3].areaSize = 2;
    fight->units[3].attackReach = 7;
    fight->units[3].areaSize = 3;
    struct Case {
        int32_t table, command, reach, size;
    };
    // Columns are table, command, expected reach and expected size. 170 is looked up as 17 and 190
    // as 19, while 20 is used as it stands.
    const Case cases[] = {
        {1, 2, 2, 0},    {2, 2, 2, 0},   {3, 2, 2, 0},  // the ordinary attack reaches 2 whatever the record
        {1, 3, 5, 2},    {2, 27, 7, 3},  {4, 4, 7, 0},  // table 4 reads the unit's reach but no size
        {3, 3, 0, 0},    {1, 35, 0, 0},  {1, 9, 0, 0},  // no record for table 3; commands not listed
        {1, 170, 5, 2},  {2, 190, 7, 3}, {1, 20, 5, 2},  // above 100: its tenth
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BattleAttackReach(*fight, c.table, c.command, 3), c.reach) << c.table << "/" << c.command;
        EXPECT_EQ(BattleAreaSize(*fight, c.table, c.command, 3), c.size) << c.table << "/" << c.command;
    }
    // Command 3 is one that reads the record, so a bad index has to be noticed. One call goes past
    // the upper end, the other below zero, each on a different table.
    EXPECT_THROW(BattleAttackReach(*fight, 1, 3, 250), RangeError);
    EXPECT_THROW(BattleAreaSize(*fight, 2, 3, -1), RangeError);
}

// The arguments are the length n, then the cell's row and column, then the origin's. With n = 4
// the main diagonal runs 4 steps both ways, the other one 4 div 2 + 1 = 3.
TEST_F(RangeBench, DiagonalsAndRays) {
    // The main diagonal reaches n steps, the other one n div 2 + 1.
    EXPECT_TRUE(BattleOnDiagonal(4, 14, 14, 10, 10));
    EXPECT_TRUE(BattleOnDiagonal(4, 6, 6, 10, 10));
    EXPECT_FALSE(BattleOnDiagonal(4, 15, 15, 10, 10));
    // The origin is not part of its own diagonal; the next line's cell (12, 8) lies two steps down
    // and two left, which is the other diagonal.
    EXPECT_FALSE(BattleOnDiagonal(4, 10, 10, 10, 10));
    EXPECT_FALSE(BattleOnDiagonal(4, 12, 8, 10, 10));
    EXPECT_TRUE(BattleOnAntiDiagonal(4, 7, 13, 10, 10));
    EXPECT_TRUE(BattleOnAntiDiagonal(4, 13, 7, 10, 10));
    // (6, 14) is four steps out, one more than the three allowed; (7, 13) above is the last cell
    // that counts.
    EXPECT_FALSE(BattleOnAntiDiagonal(4, 6, 14, 10, 10));
    EXPECT_FALSE(BattleOnAntiDiagonal(4, 11, 11, 10, 10));
    // Cell, origin and aim on one line, cell on the aim's side.
    EXPECT_TRUE(BattleOnRay(10, 12, 10, 10, 10, 11));
    EXPECT_FALSE(BattleOnRay(10, 8, 10, 10, 10, 11));
    // The aim (9, 10) gives just the direction: (7, 10) lies two cells beyond it and is still on
    // the ray.
    EXPECT_TRUE(BattleOnRay(7, 10, 10, 10, 9, 10));
    EXPECT_FALSE(BattleOnRay(10, 10, 10, 10, 10, 11));  // the origin itself is on no side
    EXPECT_FALSE(BattleOnRay(11, 12, 10, 10, 10, 11));
}

// Draws the cells a command may be aimed at. Each case fills record 3, asks about all 81 cells
// with the origin at (10, 10) and compares the whole picture, so a cell too many fails as surely
// as one missing.
TEST_F(RangeBench, AttackRangeByCommandAndShape) {
    struct Case {
        const char* name;
        int32_t table, command;
        uint8_t reach, size;
        int32_t shape, kind;
        std::string picture;
    };
    // The numbers are table, command, reach, size, shape and kind. For shape 7 with reach 3, the
    // even reach is 2 and its half 1, which gives the 3 x 3 square. For shape 9 with reach 4, the
    // other diagonal stops after 3 steps, at (7, 13) and (13, 7).
    const Case cases[] = {
        {"ordinary attack: the 3 x 3 square whatever the reach", 1, 2, 5, 0, 0, 1,
         RtLines({".........", ".........", ".........", "...###...", "...#@#...", "...###...", ".........",
                ".........", "........."})},
        {"hidden weapon: a diamond of the reach", 1, 4, 2, 0, 0, 1,
         RtLines({".........", ".........", "....#....", "...###...", "..##@##..", "...###...", "....#....",
                ".........", "........."})},
        {"a command not listed reaches nothing", 1, 35, 4, 0, 0, 1,
         RtLines({".........", ".........", ".........", ".........", "....A....", ".........", ".........",
                ".........", "........."})},
        {"shape 0: the diamond", 1, 3, 2, 1, 0, 1,
         RtLines({".........", ".........", "....#....", "...###...", "..##@##..", "...###...", "....#....",
                ".........", "........."})},
        {"shape 1: the cross", 1, 27, 3, 1, 1, 1,
         RtLines({".........", "....#....", "....#....", "....#....", ".###@###.", "....#....", "....#....",
                "....#....", "........."})},
        {"shape 3: the cross and the main diagonal", 1, 3, 2, 1, 3, 1,
         RtLines({".........", ".........", "..#.#....", "...##....", "..##@##..", "....##...", "....#.#..",
                ".........", "........."})},
        {"shape 6, reach 5: the ring two out and the eight around", 1, 3, 5, 1, 6, 1,
         RtLines({".........", ".........", "..#####..", "..#####..", "..##A##..", "..#####..", "..#####..",
                ".........", "........."})},
        {"shape 7, reach 3: the square of half the reach within the even reach", 1, 3, 3, 1, 7, 1,
         RtLines({".........", ".........", ".........", "...###...", "...#@#...", "...###...", ".........",
                ".........", "........."})},
        {"shape 9, reach 4: the cross, the diagonal to 4, the other diagonal to 3", 1, 3, 4, 1, 9, 1,
         RtLines({"#...#....", ".#..#..#.", "..#.#.#..", "...###...", "####@####", "...###...", "..#.#.#..",
                ".#..#..#.", "....#...#"})},
        {"270 is 27 for the reach and the switch, with no size and shape 0", 1, 270, 2, 1, 1, 1,
         RtLines({".........", ".........", "....#....", "...###...", "..##@##..", "...###...", "....#....",
                ".........", "........."})},
        {"a unit with an area art also reaches the eight around", 2, 3, 3, 1, 1, 1,
         RtLines({".........", "....#....", "....#....", "...###...", ".###@###.", "...###...", "....#....",
                "....#....", "........."})},
        {"the ridable unit does not", 2, 3, 3, 1, 1, 38179,
         RtLines({".........", "....#....", "....#....", "....#....", ".###@###.", "....#....", "....#....",
                "....#....", "........."})},
        {"nor a unit whose area is of shape 4 or 5", 2, 3, 1, 2, 4, 1,
         RtLines({".........", ".........", ".........", "....#....", "...#@#...", "....#....", ".........",
                ".........", "........."})},
    };
    for (const Case& c : cases) {
        // The record must be filled before the picture is drawn, as the range test looks up reach,
        // shape and kind there. All four fields are written, so no case inherits them from the one
        // before.
        Give(c.table, c.reach, c.size, c.shape, c.kind);
        // Here the command comes before the table, whereas BattleAttackReach and BattleAreaSize
        // take the table first. Both are int32_t, so a swap compiles without complaint.
        const std::string got = Picture([&](int32_t r, int32_t col) {
            return BattleInAttackRange(*fight, r, col, RtCentre, RtCentre, c.command, c.table, 3);
        });
        EXPECT_EQ(got, c.picture) << c.name << "\n" << got;
    }
}

// Draws the cells an action hits once it is aimed. Unlike the range test, the marked cell is the
// aim, which may differ from the origin (10, 10); the origin then appears as a plain '#' or '.'.
TEST_F(RangeBench, EffectAreaByCommandAndShape) {
    struct Case {
        const char* name;
        int32_t table, command;
        uint8_t reach, size;
        int32_t shape, kind;
        std::pair<int32_t, int32_t> aim;  // the origin is (10, 10); the aim is drawn '@' inside, 'A' outside
        std::string picture;
    };
    // Shape 1 with reach 3 aimed at (10, 12) covers columns 11, 12 and 13: it starts one cell past
    // the origin and runs on beyond the aim. Shape 12 with reach 2 keeps (9, 11), (10, 10) and
    // (11, 11), whose row and column add up to an even number like the aim's 22; (10, 14) matches
    // too but is 4 from the origin.
    const Case cases[] = {
        {"the ordinary attack covers the origin alone", 1, 2, 5, 3, 0, 1, {10, 10},
         RtLines({".........", ".........", ".........", ".........", "....@....", ".........", ".........",
                ".........", "........."})},
        {"hidden weapon: the area size around the origin", 1, 4, 3, 1, 0, 1, {10, 10},
         RtLines({".........", ".........", ".........", "....#....", "...#@#...", "....#....", ".........",
                ".........", "........."})},
        {"shape 1: a thrust from the origin towards the aim", 1, 3, 3, 1, 1, 1, {10, 12},
         RtLines({".........", ".........", ".........", ".........", ".....#@#.", ".........", ".........",
                ".........", "........."})},
        {"shape 1 aimed at the origin thrusts nowhere", 1, 27, 3, 1, 1, 1, {10, 10},
         RtLines({".........", ".........", ".........", ".........", "....A....", ".........", ".........",
                ".........", "........."})},
        {"270 is 27 with no size and shape 0: the diamond of the reach", 1, 270, 1, 1, 1, 1, {10, 10},
         RtLines({".........", ".........", ".........", "....#....", "...#@#...", "....#....", ".........",
                ".........", "........."})},
        {"shape 8, area size 0: the aim alone", 1, 3, 4, 0, 8, 1, {8, 12},
         RtLines({".........", ".........", "......@..", ".........", ".........", ".........", ".........",
                ".........", "........."})},
        {"shape 8, a larger area: the 3 x 3 around the aim", 1, 3, 4, 5, 8, 1, {8, 12},
         RtLines({".........", ".....###.", ".....#@#.", ".....###.", ".........", ".........", ".........",
                ".........", "........."})},
        {"shape 11: the aim's colour in the 3 x 3 around it", 1, 3, 4, 1, 11, 1, {8, 12},
         RtLines({".........", ".....#.#.", "......@..", ".....#.#.", ".........", ".........", ".........",
                ".........", "........."})},
        {"shape 12: the aim's colour within 2 of it and the reach", 1, 3, 2, 1, 12, 1, {10, 12},
         RtLines({".........", ".........", ".........", ".....#...", "....#.@..", ".....#...", ".........",
                ".........", "........."})},
        {"shape 4: within the reach, the area size around the aim", 1, 3, 3, 1, 4, 1, {10, 12},
         RtLines({".........", ".........", ".........", "......#..", ".....#@#.", "......#..", ".........",
                ".........", "........."})},
        {"shape 10: within the reach and 2 of the aim", 1, 3, 2, 1, 10, 1, {10, 12},
         RtLines({".........", ".........", ".........", ".....#...", "....##@..", ".....#...", ".........",
                ".........", "........."})},
        {"a unit with an area art also hits the eight around the origin", 2, 3, 4, 1, 8, 1, {7, 13},
         RtLines({"......###", "......#@#", "......###", "...###...", "...#.#...", "...###...", ".........",
                ".........", "........."})},
        {"a special unit hits within 2 of its target (12, 8)", 2, 4, 3, 0, 0, 50003, {10, 10},
         RtLines({".........", ".........", ".........", ".........", "..#.@....", ".###.....", "#####....",
                ".###.....", "..#......"})},
    };
    // Only the last case, of kind 50003, draws anything around this target. Its aim is (10, 10),
    // so the picture shows that the centre comes from the record and not from the aim arguments.
    // The origin is 4 steps from (12, 8) and still inside: the hit around the target is added to
    // the normal area.
    fight->units[3].actionTargetRow = 12;
    fight->units[3].actionTargetColumn = 8;
    for (const Case& c : cases) {
        Give(c.table, c.reach, c.size, c.shape, c.kind);
        const auto [ar, ac] = c.aim;
        // The aim's parts are copied into the lambda by name, because C++17 does not let a lambda
        // capture structured bindings directly.
        const std::string got = Picture(
            [&, ar = ar, ac = ac](int32_t r, int32_t col) {
                // The order is cell, origin, aim, then command, table and index, with the row
                // before the column in each pair.
                return BattleInEffectArea(*fight, r, col, RtCentre, RtCentre, ar, ac, c.command, c.table, 3);
            },
            c.aim);
        EXPECT_EQ(got, c.picture) << c.name << "\n" << got;
    }
}

}  // namespace
