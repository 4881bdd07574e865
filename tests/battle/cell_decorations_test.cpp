// The cell decorations, gates, cell effects, kill count line and snakes (recorded through the canvas),
// and the control panel's marked cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/gbk.h"
#include "base/global.h"
#include "battle/cell_decorations.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "media/zor_graph.h"
#include "player/zor_role.h"

namespace {

struct DecoRecorder : CellDecorationCanvas {
    std::vector<BattleFigureCall> figures;
    std::vector<std::pair<int32_t, std::string>> texts;  // y, text
    std::vector<SnakePictureCall> snakes;
    int32_t map = 0;
    void DrawFigure(const BattleFigureCall& c) override { figures.push_back(c); }
    void DrawText(int32_t, int32_t y, uint16_t colour, const std::string& text) override {
        // The colour is tested here once for whatever line a test draws; x is not recorded, so no
        // test notices a change in it.
        EXPECT_EQ(colour, 0xFFE0);
        texts.emplace_back(y, text);
    }
    bool DrawSnake(const SnakePictureCall& c) override {
        snakes.push_back(c);
        return true;
    }
    int32_t SceneMap() override { return map; }
};

// Cells 3 pixels apart, so that a draw point tells its cell; every cell is on screen.
constexpr int32_t Pitch = 3;

struct DecoBench : ::testing::Test {
    Made<TKesh_Fight> made;
    Made<TKesh> screenMade;
    // Members are initialised in the order they are declared, so the two Made holders must stay
    // above these references to the objects they set up.
    TKesh_Fight& fight = the<TKesh_Fight>();
    TKesh& screen = the<TKesh>();
    DecoRecorder out;

    void SetUp() override {
        fight.highestCell = 150;
        for (int32_t r = 0; r <= 150; ++r)
            for (int32_t c = 0; c <= 150; ++c) {
                BattleCell& cell = fight.Cell(r, c);
                // The largest position is 150 * 3 = 450. Base and screen positions start out
                // equal, so a test can push one cell off the screen by changing screenX alone.
                cell.baseX = cell.screenX = c * Pitch;
                cell.baseY = cell.screenY = r * Pitch;
                fight.Deploy(r, c)->usable = 1;
            }
        SetCellDecorationCanvas(&out);
    }
    // The canvas pointer refers to a member of this fixture, so it is taken back before the
    // fixture is destroyed.
    void TearDown() override { SetCellDecorationCanvas(nullptr); }
    // The cells the effect figures were drawn on, with how often.
    std::map<std::pair<int32_t, int32_t>, int> EffectCells() const {
        std::map<std::pair<int32_t, int32_t>, int> cells;
        for (const BattleFigureCall& f : out.figures) {
            EXPECT_EQ(f.figure, 42007);
            ++cells[{(f.y - 50) / Pitch, (f.x - 50) / Pitch}];
        }
        return cells;
    }
    TKesh_Fight::CellEffect& Effect(int32_t r, int32_t c) {
        return fight.cellEffects[static_cast<size_t>(r * TKesh_Fight::DeploySide + c)];
    }
};

TEST_F(DecoBench, EffectPatternsByKind) {
    // The 146 of kind 6 is the full diamond of distance 8, 2 * 8 * 9 + 1 = 145 cells, plus the
    // second draw of the centre.
    struct Case {
        uint8_t kind;
        int32_t row, column;
        size_t draws;
    } cases[] = {{5, 50, 50, 30}, {6, 50, 50, 146}, {7, 50, 50, 18}, {9, 50, 50, 18}, {8, 50, 50, 0},
                 {0, 50, 50, 0},  {5, 0, 0, 16},    {7, 85, 149, 9 + 6}, {7, 148, 50, 0}};
    for (const Case& c : cases) {
        out.figures.clear();
        BattleDrawCellEffectPattern(c.kind, c.row, c.column);
        EXPECT_EQ(out.figures.size(), c.draws) << int(c.kind) << " at " << c.row << "," << c.column;
    }
    // Kind 6: the diamond of Manhattan distance 8, cut at row 90 and at column 0; the centre twice.
    out.figures.clear();
    BattleDrawCellEffectPattern(6, 85, 2);
    std::map<std::pair<int32_t, int32_t>, int> expected;
    // Row 89 is 4 away from the centre row, so 4 steps are left for the column: -2..6, cut to
    // 0..6. Row 77 is 8 away and keeps column 2 only.
    for (int32_t r = 77; r < 90; ++r)
        for (int32_t c = 0; c <= 10; ++c)
            if (std::abs(r - 85) + std::abs(c - 2) <= 8) expected[{r, c}] = 1;
    expected[{85, 2}] = 2;
    EXPECT_EQ(EffectCells(), expected);
    // A cell not usable as 1, or off the screen, is left out.
    fight.Deploy(50, 51)->usable = 2;
    fight.Cell(50, 52).screenX = 900;
    out.figures.clear();
    BattleDrawCellEffectPattern(9, 50, 50);
    EXPECT_EQ(EffectCells().count({50, 51}) + EffectCells().count({50, 52}), 0u);
    // A whole pattern of kind 9 has 18 draws; the two cells left out were drawn once each.
    EXPECT_EQ(out.figures.size(), 16u);
}

TEST_F(DecoBench, EffectRunsOneHundredAndOneFramesAndTheRowGoesOn) {
    // The values are the kind, the active flag and the age in frames.
    Effect(10, 5) = {7, 1, 0};
    int frames = 0;
    // The bound of 500 ends the loop should an effect never finish; the count then fails the test
    // instead of hanging it.
    while (Effect(10, 5).active != 0 && frames < 500) {
        out.figures.clear();
        BattleDrawCellEffects();
        if (!out.figures.empty()) ++frames;
    }
    EXPECT_EQ(frames, 101);
    EXPECT_EQ(Effect(10, 5).age, 0);
    // The frame an effect ends in, the later effects of its row still age and draw.
    Effect(10, 5) = {7, 1, 101};
    Effect(10, 20) = {9, 1, 0};
    out.figures.clear();
    BattleDrawCellEffects();
    EXPECT_EQ(Effect(10, 5).active, 0);
    EXPECT_EQ(Effect(10, 20).age, 1);
    EXPECT_EQ(EffectCells().count({10, 20}), 1u);
}

TEST_F(DecoBench, EffectsAtTheFieldsEdgesRunAndThoseBeyondItDoNot) {
    // The first and last cell of a row, each alone in its row; a cell past the last column; an ended
    // effect that kept its kind.
    Effect(0, 0) = {9, 1, 0};
    Effect(20, 150) = {9, 1, 0};
    Effect(30, 151) = {9, 1, 0};
    Effect(40, 7) = {7, 0, 0};
    BattleDrawCellEffects();
    // A running effect ages by one in each call, so an age still at 0 below shows that the cell
    // was passed over.
    EXPECT_EQ(Effect(0, 0).age, 1);
    EXPECT_EQ(Effect(20, 150).age, 1);
    EXPECT_EQ(Effect(30, 151).age, 0);
    EXPECT_EQ(Effect(40, 7).age, 0);
    EXPECT_EQ(EffectCells().count({0, 0}), 1u);
    EXPECT_EQ(EffectCells().count({20, 150}), 1u);
}

TEST_F(DecoBench, EachBattleDecoratesItsOwnCells) {
    // Mind the order: the row comes after the battle number, apart from the column. Figure 0 means
    // that nothing may be drawn at that point.
    struct Case {
        uint8_t mode;
        int32_t column, number, row, map, figure;
    } cases[] = {
        {13, 45, 9601, 83, 0, 41133},      {13, 84, 9603, 77, 0, 41130},  {13, 45, 9604, 83, 0, 0},
        {13, 83, 9602, 45, 0, 0},          {14, 49, 1713400, 27, 0, 41145}, {14, 63, 1713400, 81, 0, 41146},
        {14, 49, 1713401, 27, 0, 0},       {19, 76, 0, 39, 17128, 10763}, {19, 76, 0, 39, 17129, 0},
        {19, 73, 0, 74, 17129, 10763},     {20, 73, 5, 90, 0, 41131},     {20, 67, 777777, 61, 0, 41130},
        {20, 55, 0, 77, 0, 41087},         {15, 46, 0, 89, 0, 41131},     {12, 45, 9601, 83, 0, 0},
    };
    for (const Case& c : cases) {
        fight.battleKind = c.mode;
        fight.setup.battleNumber = c.number;
        out.map = c.map;
        out.figures.clear();
        BattleDrawCellDecorations();
        // Column 45, row 83 in mode 13 gives x = 45 * 3 + 40 = 175 and y = 83 * 3 + 15 = 264; mode
        // 19 stands its figures 9 pixels lower.
        const int32_t x = c.column * Pitch + 40, y = c.row * Pitch + (c.mode == 19 ? 24 : 15);
        int32_t figure = 0;
        // A battle draws other figures too, so only the one at the expected point is taken.
        for (const BattleFigureCall& f : out.figures)
            if (f.x == x && f.y == y) figure = f.figure;
        EXPECT_EQ(figure, c.figure) << int(c.mode) << " (" << c.column << "," << c.row << ")";
    }
}

TEST_F(DecoBench, DecorationsAndGatesStandOnTheirCellsOnScreen) {
    fight.battleKind = 19;
    out.map = 17129;
    fight.viewX = 10, fight.viewY = 20;
    BattleDrawGateFigures();
    ASSERT_EQ(out.figures.size(), 5u);
    // The view offset is added to the cell's base position: x = 153 + 10 + 40 = 203, y = 210 + 20
    // + 24 = 254. SetUp's screen positions do not contain the offset, so using them here would
    // give other numbers.
    const BattleFigureCall gate{51 * Pitch + 10 + 40, 70 * Pitch + 20 + 24, 0, true, 0, 1, 0, 3, 10762};
    EXPECT_EQ(out.figures.front(), gate);
    out.figures.clear();
    fight.Deploy(73, 72)->usable = 0;  // row 73 column 72: no draw (cells are (row, column))
    fight.Deploy(72, 73)->usable = 0;  // column 73 row 72
    BattleDrawCellDecorations();
    EXPECT_EQ(out.figures.size(), 4u);
    // Mode 15 draws its row of seven figures directly, 15 pixels down.
    fight.battleKind = 15;
    fight.viewX = fight.viewY = 0;
    out.figures.clear();
    BattleDrawCellDecorations();
    ASSERT_EQ(out.figures.size(), 7u);
    EXPECT_EQ(out.figures[0], (BattleFigureCall{46 * Pitch + 40, 89 * Pitch + 15, 0, true, 0, 1, 0, 3, 41131}));
    // No battle: nothing is drawn on any cell.
    fight.battleKind = 3;
    out.figures.clear();
    BattleDrawCellDecorations();
    BattleDrawGateFigures();
    EXPECT_TRUE(out.figures.empty());
}

TEST_F(DecoBench, KillCountLineByMode) {
    Made<Tzor_Role> role;
    // Three different counts, so that the drawn number tells which counter a mode read.
    the<Tzor_Role>().tournamentKills = 12;
    the<Tzor_Role>().mode15Kills = 3;
    the<Tzor_Role>().mode26Kills = 40;
    // The expected label is converted to GBK because the recorded texts are compared byte for
    // byte.
    const std::string label = "『 累计人斩值 』:"_gbk;
    // An empty list means no line at all. Mode 14 with number 9601 shows that the number alone is
    // not enough; the mode must fit as well.
    struct Case {
        uint8_t mode;
        int32_t number;
        std::vector<std::pair<int32_t, std::string>> texts;
    } cases[] = {
        {13, 9601, {{40, label + "12"}}}, {13, 9603, {{40, label + "12"}}}, {13, 9604, {}},
        {15, 0, {{40, label + "3"}}},     {26, 1, {{50, label + "40"}}},    {14, 9601, {}},
    };
    for (const Case& c : cases) {
        fight.battleKind = c.mode;
        fight.setup.battleNumber = c.number;
        out.texts.clear();
        BattleDrawCellDecorations();
        EXPECT_EQ(out.texts, c.texts) << int(c.mode) << " " << c.number;
    }
}

TEST_F(DecoBench, SnakesFallUntilFrameFortyOne) {
    fight.snakeDisplay = true;
    // A picture is put in place only so that its release at the end of the fall can be seen.
    screen.snakePics[0] = std::make_unique<Tzor_Mem8bit>();
    screen.snakeFrame = 10;
    screen.snakePhase = 2;
    BattleDrawSnakes();
    ASSERT_EQ(out.snakes.size(), 12u);
    // The first snake's y is 7 pixels a frame: 10 * 7 = 70 here and 41 * 7 = 287 at the last
    // frame. The third value is the phase times the fifth: 2 * 144 = 288, and 2 * 96 = 192 for the
    // smaller snakes.
    EXPECT_EQ(out.snakes[0], (SnakePictureCall{1, 0, 288, 144, 144, 180, 70}));
    EXPECT_EQ(out.snakes[3], (SnakePictureCall{2, 0, 192, 144, 96, 280, 70}));
    EXPECT_EQ(out.snakes[11], (SnakePictureCall{4, 0, 192, 144, 96, 80, 30}));
    EXPECT_TRUE(fight.snakeDisplay);
    screen.snakeFrame = 41;
    out.snakes.clear();
    out.figures.clear();
    BattleDrawSnakes();
    ASSERT_FALSE(out.snakes.empty());
    EXPECT_EQ(out.snakes[0].y, 287);
    EXPECT_EQ(out.figures, (std::vector<BattleFigureCall>{{410, 357, 0, true, 0, 1, 4, 2, 10614}}));
    // The last frame still draws the snakes and one figure; the same call then switches the
    // display off, sets the frame back to 0 and frees the picture, so the next call draws nothing.
    EXPECT_FALSE(fight.snakeDisplay);
    EXPECT_EQ(screen.snakeFrame, 0);
    EXPECT_EQ(screen.snakePics[0], nullptr);
    out.snakes.clear();
    BattleDrawSnakes();
    EXPECT_TRUE(out.snakes.empty());
}

TEST(MarkedCells, ListsByBattleAndListBTiming) {
    BattleMarkedCells m;
    // Entries are stored as column, row, active, while the look-up takes row before column: this
    // one is marked at row 9, column 7.
    m.list211200[14] = {7, 9, 1};
    m.list1713300[0] = {8, 9, 1};
    m.listA[3] = {1, 2, 1};
    m.listB[4] = {3, 4, 1};
    m.listB[5] = {5, 6, 0};
    // Only 7,296 ticks remain before the 32-bit wrap, so t + 11'999 is stored as 4,703. The
    // unsigned difference from the start is still 11,999, which is why the time must be tested by
    // subtraction and not by comparing now with an end time.
    m.time = 4'294'960'000u;  // the tick wraps within the 12 seconds
    const uint32_t t = m.time;
    // List B needs selector 1 and an active entry, and lasts for less than 12,000 ticks; keep
    // lifts the time limit but not the selector or the battle number.
    struct Case {
        int32_t number;
        uint8_t selector, keep;
        uint32_t now;
        int32_t row, column;
        bool marked;
    } cases[] = {
        {211200, 0, 0, t, 9, 7, true},       {211200, 0, 0, t, 7, 9, false},      {1713300, 0, 0, t, 9, 8, true},
        {1713300, 0, 0, t, 9, 7, false},     {211400, 0, 0, t, 2, 1, true},       {211400, 0, 0, t, 4, 3, false},
        {211400, 1, 0, t, 4, 3, true},       {211400, 1, 0, t + 11'999, 4, 3, true}, {211400, 1, 0, t + 12'000, 4, 3, false},
        {211400, 1, 1, t + 99'000, 4, 3, true}, {211400, 1, 0, t, 6, 5, false},   {211400, 2, 1, t, 4, 3, false},
        {211401, 1, 1, t, 4, 3, false},
    };
    for (const Case& c : cases) {
        m.selector = c.selector;
        m.keep = c.keep;
        EXPECT_EQ(BattleIsMarkedCell(m, c.number, c.now, c.row, c.column), c.marked)
            << c.number << " sel " << int(c.selector) << " at " << c.now - t;
    }
}

// A kind-14 battle start clears the lists of its own battle value and leaves the others' lists alone.
TEST(MarkedCells, BattleStartClearsTheListsOfItsValue) {
    BattleMarkedCells filled;
    for (auto* list : {&filled.list211200, &filled.list1713300, &filled.listA, &filled.listB}) (*list)[2] = {4, 5, 1};
    filled.selector = 1, filled.keep = 1, filled.time = 77;
    const BattleMarkedCells::List none{};

    BattleMarkedCells m = filled;
    // The value for this list is 17133, not the battle number 1713300 that the look-up takes.
    BattleClearMarkedCells(m, 17133);
    EXPECT_EQ(m.list1713300[2].active, 0);
    EXPECT_EQ(m.list211200[2].active, 1);
    EXPECT_EQ(m.listB[2].active, 1);
    EXPECT_EQ(m.selector, 1);

    m = filled;
    BattleClearMarkedCells(m, 211200);
    // Every field is checked, not just the active flag, so a cleared list may hold no old
    // positions.
    for (const auto* list : {&m.list211200, &m.listA, &m.listB})
        for (size_t k = 0; k < none.size(); ++k) EXPECT_EQ((*list)[k].active + (*list)[k].column + (*list)[k].row, 0);
    EXPECT_EQ(m.list1713300[2].column, 4);
    EXPECT_EQ(m.selector + m.keep + m.time, 0u);
    EXPECT_FALSE(BattleIsMarkedCell(m, 211200, 0, 5, 4));

    // 1713300 and 211400 are numbers the look-up knows, yet as clearing values they must leave the
    // lists as they are.
    for (const int32_t other : {0, 645600, 1713300, 211400}) {
        m = filled;
        BattleClearMarkedCells(m, other);
        EXPECT_TRUE(BattleIsMarkedCell(m, 211200, 0, 5, 4) && BattleIsMarkedCell(m, 1713300, 0, 5, 4)) << other;
        EXPECT_EQ(m.keep, 1) << other;
    }
}

}  // namespace
