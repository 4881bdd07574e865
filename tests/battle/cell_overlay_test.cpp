// The marker layer over the battlefield's cells: a chosen skill's aimed, target and move cells, the
// stored screen positions of cells off screen, effect counters, the goal and exit cells, the team marks
// of mode 19, and the pointer cell.
#include <gtest/gtest.h>

#include "player/zor_role.h"

#include <string>
#include <vector>

#include "base/gbk.h"
#include "base/global.h"
#include "battle/cell_overlay.h"
#include "battle/command_buttons.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "player/zor_items.h"

namespace {

using CoDraw = CellOverlayDraw;
constexpr int32_t CoOwnId = 4242;
constexpr int32_t CoChip2 = 1, CoChip2g = 16, CoNBArt1 = 50;

CoDraw CoCell(int32_t slot, int32_t column, int32_t x, int32_t y, int32_t originY = 0, int32_t height = 33) {
    CoDraw d;
    d.slot = slot, d.column = column, d.x = x, d.y = y, d.originY = originY, d.height = height;
    return d;
}

CoDraw CoCaption(const std::string& text, int32_t x, int32_t y, uint16_t colour = 0xFFFF) {
    CoDraw d;
    d.kind = CoDraw::Caption, d.text = text, d.x = x, d.y = y, d.colour = colour;
    return d;
}

struct CellOverlayTest : ::testing::Test {
    Made<TKesh> screen;
    Made<TKesh_Fight> made;
    Made<Tzor_Role> role;
    TKesh_Fight& fight = *made;
    Human& own = fight.fighters[0];

    void SetUp() override {
        fight.highestCell = 100;
        fight.viewX = 5, fight.viewY = 7;
        own.inUse = own.present = 1, own.id = CoOwnId, own.camp = 1, own.row = 50, own.column = 50;
        role->SetOwnId(CoOwnId);
    }
    void TearDown() override {
        TheCellOverlayHooks() = CellOverlayHooks{};
    }
    // Puts the cell on the field with its base position.
    BattleCell& FieldCell(int32_t row, int32_t column, int32_t baseX = 100, int32_t baseY = 100) {
        fight.Deploy(row, column)->usable = 1;
        BattleCell& c = fight.Cell(row, column);
        c.baseX = baseX, c.baseY = baseY;
        return c;
    }
    std::vector<CoDraw> Draws() { return CellOverlayDraws(*screen, fight); }
};

TEST_F(CellOverlayTest, AChosenSkillMarksItsAreaTargetsAndMoves) {
    FieldCell(1, 1, 100, 100).areaMark = 1;
    FieldCell(1, 2, 200, 100).targetMark = 1;
    FieldCell(2, 2, 300, 100).moveMark = 1;
    fight.validatingCommand = 2;
    own.hiddenWeapon.item = 31;
    EXPECT_EQ(Draws(), (std::vector<CoDraw>{
                           CoCell(CoChip2, 7, 104, 107),
                           [] { CoDraw d; d.kind = CoDraw::GroundItem, d.value = 31, d.x = 134, d.y = 107; return d; }(),
                           CoCell(CoChip2, 4, 205, 107),
                           CoCell(CoChip2g, 0, 305, 108),
                       }));

    // A command that aims at no area shows the area cell as a target; an acting fighter shows neither.
    fight.validatingCommand = 1;
    own.hiddenWeapon.item = 0;
    EXPECT_EQ(Draws().front(), CoCell(CoChip2, 4, 105, 107));
    own.actionState = 2;
    EXPECT_EQ(Draws(), std::vector<CoDraw>{CoCell(CoChip2g, 0, 305, 108)});

    // Range suppression hides the aim and target overlays, kept only by weapons 14902..14910.
    own.actionState = 0;
    fight.validatingCommand = 2;
    own.rangeSuppressed = 1;
    own.weapon = 14905;
    EXPECT_EQ(Draws(), std::vector<CoDraw>{CoCell(CoChip2g, 0, 305, 108)});
    own.weapon = 100;
    EXPECT_EQ(Draws().size(), 3u);
    EXPECT_EQ(own.rangeSuppressed, 0);
}

TEST_F(CellOverlayTest, CellsOffScreenKeepTheirPositionButGetNothing) {
    fight.controlKey = true;  // the grid marks every cell on screen
    struct Case {
        int32_t baseX, baseY;
        bool shown;
    } cases[] = {{895, 0, false}, {894, 0, true}, {0, 693, false}, {0, 692, true}, {-101, 0, true}, {-102, 0, false}};
    for (const Case& c : cases) {
        FieldCell(3, 3, c.baseX, c.baseY);
        EXPECT_EQ(Draws().size(), c.shown ? 1u : 0u) << c.baseX << "," << c.baseY;
        const BattleCell& cell = fight.Cell(3, 3);
        EXPECT_EQ(cell.screenX, c.baseX + 5);
        EXPECT_EQ(cell.screenY, c.baseY + 7);
        EXPECT_EQ(cell.onScreen, c.shown ? 1 : 0);
        const auto& p = fight.cellScreen[static_cast<size_t>(3 * TKesh_Fight::DeploySide + 3)];
        EXPECT_EQ(p.x, c.baseX + 5);
    }
    // A cell outside the field is not walked at all.
    fight.Deploy(3, 3)->usable = 0;
    fight.Cell(3, 3).baseX = 10;
    EXPECT_TRUE(Draws().empty());
    EXPECT_NE(fight.Cell(3, 3).screenX, 15);
}

TEST_F(CellOverlayTest, EffectCountersDrawDownFromFourAndStopAtALongOne) {
    BattleCell& c = FieldCell(4, 4);
    c.effects = {0, 1, 3, 1};  // counters 1..4
    EXPECT_EQ(Draws(), (std::vector<CoDraw>{CoCell(CoNBArt1 + 3, 0, 105, 107), CoCell(CoNBArt1 + 4, 0, 105, 107)}));
    c.effects = {1, 0, 0, 1};
    EXPECT_EQ(Draws(), (std::vector<CoDraw>{CoCell(CoNBArt1 + 3, 0, 105, 107), CoCell(CoNBArt1, 0, 105, 107)}));
}

TEST_F(CellOverlayTest, GoalCellsOfMode11AndExitsInReachUnderControl) {
    fight.battleKind = 11;
    FieldCell(26, 66);
    FieldCell(25, 65, 300, 100);
    EXPECT_EQ(Draws(), (std::vector<CoDraw>{CoCell(CoChip2, 4, 304, 107), CoCell(CoChip2, 4, 104, 107),
                                            CoCell(CoChip2, 7, 104, 107), CoCaption("终点"_gbk, 135, 117)}));

    // Exits within the move points show under Control only, and not in the modes with exits of their own.
    fight.battleKind = 1;
    fight.Deploy(26, 66)->usable = 0;
    fight.Deploy(25, 65)->usable = 0;
    FieldCell(9, 9).moveStep = 2;
    fight.Deploy(9, 9)->exit = 1;
    own.moveRange = 3;
    EXPECT_TRUE(Draws().empty());
    fight.controlKey = true;
    EXPECT_EQ(Draws(), (std::vector<CoDraw>{CoCell(CoChip2, 4, 105, 107, 49), CoCell(CoChip2, 9, 105, 107)}));
    own.moveRange = 2;
    EXPECT_EQ(Draws().size(), 1u);
    fight.battleKind = 22;
    own.moveRange = 3;
    EXPECT_EQ(Draws().size(), 1u);
}

// The battles of modes 23, 24 and 31 mark their own exit cells, by battle number; another battle's cell
// of the same place is a plain cell.
TEST_F(CellOverlayTest, TheExitCellsOfABattleAreMarkedByItsNumber) {
    fight.battleKind = 23;
    fight.setup.battleNumber = 1711700;
    FieldCell(38, 32);
    const auto exits = [&] {
        int32_t n = 0;
        for (const CoDraw& d : Draws()) n += d.kind == CellOverlayDraw::Cell && d.slot == CoChip2 && d.column == 9 && d.x == 104;
        return n;
    };
    EXPECT_EQ(exits(), 1);
    fight.setup.battleNumber = 1711400;
    EXPECT_EQ(exits(), 0);
    fight.battleKind = 1;
    fight.setup.battleNumber = 1711700;
    EXPECT_EQ(exits(), 0);
}

TEST_F(CellOverlayTest, TeamMarksDrawOnlyForTheirOwnKind) {
    fight.battleKind = 19;
    FieldCell(10, 20);
    FieldCell(11, 21, 300, 200);
    auto& marks = screen->teamMarks;
    marks[1] = {60267, 0, 0, 20, 10, 0};  // mark 2 holding mark 1's kind
    marks[0] = {60269, 0, 0, 20, 10, 3};
    EXPECT_TRUE(Draws().empty());

    marks[1] = {60269, 0, 0, 20, 10, 0};
    marks[0] = {60267, 0, 0, 20, 10, 1};
    screen->teamCounters[1] = 13;  // TeamCounters 69
    CoDraw sheet;
    sheet.kind = CoDraw::Sheet, sheet.value = 6, sheet.sourceX = 194;
    CoDraw figure1, figure2;
    figure1.kind = figure2.kind = CoDraw::Figure;
    figure1.value = 41132, figure2.value = 41057;
    figure1.x = figure2.x = 151, figure1.y = figure2.y = 117;
    CoDraw sheet1 = sheet, sheet2 = sheet;
    sheet1.x = 55, sheet1.y = -273;
    sheet2.x = 255, sheet2.y = -173;
    EXPECT_EQ(Draws(), (std::vector<CoDraw>{sheet1, figure1, figure2, sheet2}));

    // Past frame 41 the area shows nothing; a mark at row or column 0 has no area at all.
    screen->teamCounters[1] = 42;
    EXPECT_EQ(Draws(), (std::vector<CoDraw>{figure1, figure2}));
    screen->teamCounters[1] = 0;
    marks[0][4] = 0;
    marks[1] = {};
    EXPECT_TRUE(Draws().empty());
}

TEST_F(CellOverlayTest, PointerCellShowsTheMoveOrderOrTheCellAndItsItem) {
    Made<Tzor_ItemTable> items;
    std::string record(itemrec::Description, '\0');
    record[itemrec::Number] = 7;
    record[itemrec::Name] = 4;
    record.replace(itemrec::Name + 1, 4, "Herb");
    items->SetRecord(1, record);
    BattleCell& c = FieldCell(50, 50);
    c.screenX = 100, c.screenY = 200, c.onScreen = 1, c.item = 7;
    fight.hoverRow = 50, fight.hoverColumn = 50;
    EXPECT_EQ(PointerCellDraws(*screen, fight),
              (std::vector<CoDraw>{CoCell(CoChip2, 5, 100, 200, 0, 38), CoCaption("Herb", 132, 185, 0xFFE0)}));
    fight.animationCycle = 2;
    EXPECT_EQ(PointerCellDraws(*screen, fight), std::vector<CoDraw>{CoCell(CoChip2, 6, 100, 200, 49)});
    own.column = 51;
    EXPECT_TRUE(PointerCellDraws(*screen, fight).empty());
    fight.animationCycle = 0;
    fight.buttonDragging = true;
    EXPECT_TRUE(PointerCellDraws(*screen, fight).empty());
}

}  // namespace
