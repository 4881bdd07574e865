// The battlefield objects of the depth list: trees and bushes of the open field, scene and sea elements,
// and the headquarters pieces with their blends and life bars, read from the plans the drawing draws.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "base/global.h"
#include "battle/draw_list.h"
#include "battle/field_objects.h"
#include "battle/kesh_fight.h"

namespace {

using namespace groundslots;

// Holds the three inputs of a plan: the fight, the depth list and the sources. Tests change them
// in place and call Plan again, so settings carry over between the checks of one test unless put
// back.
struct ObjectBench : ::testing::Test {
    Made<TKesh_Fight> made;
    // Bound to the object that made owns, so made has to be declared first.
    TKesh_Fight& fight = *made;
    std::vector<uint8_t> table = std::vector<uint8_t>(65536, 0);
    DepthList list;
    FieldObjectSources sources;
    std::map<int32_t, BattleZonePiece> zones;

    void SetUp() override {
        // A fixed pattern keeps random draws repeatable. The i / 256 term shifts each block of 256
        // by one, so entry 0 is 0 and entry 256 is 1 instead of the blocks repeating.
        for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint8_t>(i * 7 + i / 256);
        fight.randomTable = &table;
        fight.viewX = 10;
        fight.viewY = 20;
        fight.fieldOriginX = 1;
        fight.fieldOriginY = 2;
        // The map is searched at call time, so a test may edit zones after SetUp and the next plan
        // sees it. An unknown zone returns false and leaves out untouched.
        sources.zonePiece = [this](int32_t z, BattleZonePiece& out) {
            auto it = zones.find(z);
            if (it == zones.end()) return false;
            out = it->second;
            return true;
        };
    }
    // Depth-list entry 0 names object n.
    FieldObjectPlan Plan(int32_t n) {
        // The object number is stored with 1000 added, so Plan(-1001) stores -1, a negative entry.
        // The list is rebuilt on each call, which discards entries a test set itself.
        list.entries = {{0, 0, 1000 + n}, {0, 0, 0}};
        return BattleFieldObjectPlan(fight, list, 0, sources);
    }
    // Piece 0 stands for zone 7 on cell (4, 6), whose screen point is (300, 200).
    BattleZonePiece& Piece(uint16_t kind) {
        fight.battleKind = 5;
        sources.pieceZones = {7};
        BattleCell& c = fight.Cell(4, 6);
        c.screenX = 300;
        c.screenY = 200;
        BattleZonePiece& z = zones[7];
        // Every call wipes the piece, so flags such as barFlag must be set again after it. The
        // returned reference always names the same zones[7], and an earlier one sees the new
        // values.
        z = {};
        z.kind = kind;
        z.row = 4;
        z.column = 6;
        z.height = 2;
        z.life = 20;
        return z;
    }
};

TEST_F(ObjectBench, OpenFieldTreesAndBushesByScenery) {
    fight.battleKind = 4;
    // Both objects share position and third value and differ in the last one, the kind, so that
    // alone explains why the second draws nothing.
    list.objects = {{500, 400, 3, 2}, {500, 400, 3, 1}};
    // The bush frame is taken from the same table the drawing uses, so the expectation follows the
    // SetUp pattern instead of a copied number.
    const int32_t bush = fight.RandomValue(5, 2) == 0 ? 0 : 3;
    const BattleSheetDraw tree{T010, 366, 353, 0, 0, 0, 0, 367, 69};
    struct Case {
        int32_t scenery;
        std::vector<BattleSheetDraw> expected;
    } cases[] = {
        {0, {tree}},
        {2, {tree}},
        {3, {tree, {Obj0, 150, 100, 0, 350, 0, bush, 475, 362}}},
        {4, {{Obj0, 100, 200, 0, 650, 0, 3, 498, 225}}},
        {5, {}},
    };
    for (const Case& c : cases) {
        fight.scenery = c.scenery;
        EXPECT_EQ(Plan(0).cells, c.expected) << c.scenery;
    }
    fight.scenery = 3;
    EXPECT_EQ(Plan(0).cells, Plan(0).cells) << "the bush never changes between frames";
    EXPECT_TRUE(Plan(1).cells.empty()) << "only standing objects (kind 2) are trees";
    EXPECT_TRUE(Plan(2).cells.empty()) << "an object past the list draws nothing";
    sources.seeThrough = true;
    EXPECT_TRUE(Plan(0).cells.empty()) << "staff holding Ctrl see through";
}

TEST_F(ObjectBench, SceneElementsLandAtTheirScenePositionPlusViewAndOrigin) {
    fight.battleKind = 1;
    sources.sceneElements = {40, 41};
    // The position is the negated sum of view and origin: -(10 + 1) and -(20 + 2). Object 1 picks
    // the second entry of sceneElements, 41.
    EXPECT_EQ(Plan(1).element, (FieldObjectPlan::Element{-11, -22, 0, 0, 41}));
    EXPECT_FALSE(Plan(2).element);
    sources.seeThrough = true;
    EXPECT_FALSE(Plan(1).element);
    // Switched off again so that the headquarters battle number is the sole reason for the last
    // refusal.
    sources.seeThrough = false;
    fight.battleKind = 12;
    fight.setup.battleNumber = 9602;  // a headquarters battle: its objects are placed pieces
    EXPECT_FALSE(Plan(1).element);
}

TEST_F(ObjectBench, SeaElementsByKindStateAndShip) {
    fight.battleKind = 8;
    sources.sceneElements = {5};
    int32_t kind = 0;
    // The lambda holds kind by reference, so assigning the local variable changes what the next
    // plan sees. The answer is tied to element 5, whose state sits in structures[5].
    sources.elementKind = [&kind](int32_t element) { return element == 5 ? kind : 0; };
    BattleStructure& o = fight.structures[5];
    struct Case {
        int32_t kind;
        uint8_t state;
        std::optional<uint8_t> frame;  // none: not drawn
    } cases[] = {
        {150, 2, 3},  // a destroyed engine still shows, its state as frame + 1
        {150, 1, 2},
        {60, 2, std::nullopt},
        {60, 0, 0},
        {107, 0, 6},
        {107, 2, 7},
        {250, 1, 0},
        {250, 2, std::nullopt},
        {300, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        kind = c.kind;
        o.state = c.state;
        const FieldObjectPlan plan = Plan(0);
        // Has to be an ASSERT: the frame check below dereferences plan.element, which is valid
        // once both sides are known to agree.
        ASSERT_EQ(plan.element.has_value(), c.frame.has_value()) << c.kind << " " << int(c.state);
        if (c.frame) {
            EXPECT_EQ(plan.element->frame, *c.frame) << c.kind;
        }
    }
    kind = 60;
    o.state = 0;
    o.coversHover = 1;
    // Hover and attackable are both set here, and hover wins with blend 8; clearing it lets the
    // attackable blend 6 through.
    o.attackable = 1;
    EXPECT_EQ(Plan(0).element->blend, 8);
    o.coversHover = 0;
    EXPECT_EQ(Plan(0).element->blend, 6);
    // The flagship's fall hides kinds 8 and 9; kind 6 shows only for ship kind 3 in battle 990200 at sea.
    kind = 8;
    fight.structure107Destroyed = true;
    EXPECT_FALSE(Plan(0).element);
    kind = 6;
    // Ship kind, sea map and battle number must all fit. The first two are set here and still draw
    // nothing until the battle number follows.
    sources.shipKind = 3;
    sources.mapNumber = 9801;
    EXPECT_FALSE(Plan(0).element);
    fight.setup.battleNumber = 990200;
    EXPECT_TRUE(Plan(0).element);
    sources.mapNumber = 9701;  // not a sea map: the ship does not count
    EXPECT_FALSE(Plan(0).element);
    // An element number beyond the table is ignored.
    sources.sceneElements = {256};
    EXPECT_FALSE(Plan(0).element);
}

TEST_F(ObjectBench, HeadquartersPiecesWithBlendsAndBars) {
    BattleZonePiece& z = Piece(45010);
    z.barFlag = 1;
    FieldObjectPlan plan = Plan(0);
    // Unlike scene elements, a piece is shifted by the view alone; the field origin of 1 and 2
    // does not enter.
    EXPECT_EQ(plan.piece, (FieldObjectPlan::Piece{-10, -20, 0, 0, 0}));
    // The bar holds life, then y, then x. From the cell point (300, 200) it lands 48 to the right
    // and 12 higher.
    EXPECT_EQ(plan.bar, (FieldObjectPlan::Bar{20, 220 - 32, 348}));

    // The base point moves for three kinds.
    struct Base {
        uint16_t kind;
        int32_t x, y;
    } bases[] = {{45019, 268, 188}, {45006, 328, 188}, {45002, 348, 218}};
    // Against the usual bar point (348, 188), kind 45019 moves 80 left, 45006 20 left and 45002 30
    // down.
    for (const Base& b : bases) {
        Piece(b.kind).barFlag = 1;
        EXPECT_EQ(Plan(0).bar, (FieldObjectPlan::Bar{20, b.y, b.x})) << b.kind;
    }

    // Blend: highlight, then aimed at while the own fighter idles, then the state.
    BattleZonePiece& p = Piece(45010);
    p.state = 1;
    p.targetable = 1;
    fight.selectedCommand = 27;
    EXPECT_EQ(Plan(0).piece->blend, 6);
    // The piece is still targetable, but a fighter in action state 3 is not idle, so the blend
    // falls back from 6 to the state's 10.
    fight.fighters[0].actionState = 3;
    EXPECT_EQ(Plan(0).piece->blend, 10);
    p.highlight = 1;
    EXPECT_EQ(Plan(0).piece->blend, 8);
}

TEST_F(ObjectBench, LifeBarsFollowCtrlTheSafeZoneAndTheSiegeValues) {
    // barFlag stays 0 here, so a bar can come from the Ctrl key alone.
    BattleZonePiece& z = Piece(45010);
    EXPECT_FALSE(Plan(0).bar);
    fight.controlKey = true;  // any player holding Ctrl sees every piece's bar
    EXPECT_TRUE(Plan(0).bar);
    z.inSafeZone = true;
    EXPECT_FALSE(Plan(0).bar) << "a piece in a safe-zone row shows no bar even with Ctrl held";
    z.inSafeZone = false;
    fight.setup.battleNumber = 9606;
    // Ctrl is still held, so these values suppress the bar in battle 9606 by themselves; 155, one
    // above the last of them, shows it again.
    for (uint16_t value : {42, 105, 154}) {
        z.value = value;
        EXPECT_FALSE(Plan(0).bar) << value;
    }
    z.value = 155;
    EXPECT_TRUE(Plan(0).bar);
}

TEST_F(ObjectBench, PicturePiecesAndPiecesStandingAsUnits) {
    struct Case {
        uint16_t kind;
        int32_t slot, width, height;
    } cases[] = {{45001, T00920, 96, 48}, {45024, T00921, 190, 97}, {45028, T00921, 190, 97},
                 {45025, T00923, 190, 96}, {45029, T00923, 190, 96}, {45003, Break3, 108, 57}};
    for (const Case& c : cases) {
        BattleZonePiece& z = Piece(c.kind);
        z.pictureFlag = 2;
        z.frame = 1;
        z.barFlag = 1;
        const FieldObjectPlan plan = Plan(0);
        // The picture is drawn 20 above the cell point, at (300, 180), and the piece's frame 1 is
        // passed through as the sheet frame.
        EXPECT_EQ(plan.cells, (std::vector<BattleSheetDraw>{{c.slot, c.width, c.height, 0, 0, 0, 1, 300, 180}}))
            << c.kind;
        EXPECT_FALSE(plan.piece);
        EXPECT_FALSE(plan.bar) << "a picture piece has no bar";
    }
    for (uint16_t kind : {44003, 44007, 44009, 44999, 41391, 41399}) {
        Piece(kind).barFlag = 1;
        const FieldObjectPlan plan = Plan(0);
        EXPECT_FALSE(plan.piece || plan.bar || !plan.cells.empty()) << kind;
    }
    // 44008 lies between two kinds that draw nothing, 44007 and 44009, so the excluded kinds
    // cannot be tested as one plain range.
    Piece(44008).barFlag = 1;
    EXPECT_TRUE(Plan(0).piece);
}

TEST_F(ObjectBench, OutOfRangeNumbersDrawNothing) {
    Piece(45010).barFlag = 1;
    // Proves the setup draws before any number is broken; without it the refusals below could pass
    // for the wrong reason.
    EXPECT_TRUE(Plan(0).piece);
    EXPECT_FALSE(Plan(1).piece) << "a piece past the drawer's list";
    EXPECT_FALSE(Plan(-1001).piece);
    // With 2501 entries the index 2500 does exist in the list, so the limit on piece numbers is
    // what refuses it.
    sources.pieceZones = std::vector<int32_t>(2501, 7);
    EXPECT_FALSE(Plan(2500).piece) << "piece numbers stop at 2499";
    sources.pieceZones = {1501};
    // The zone is filled in so that a lookup would succeed and the refusal must come from the
    // limit.
    zones[1501] = zones[7];
    EXPECT_FALSE(Plan(0).piece) << "zone numbers stop at 1500";
    sources.pieceZones = {7};
    zones[7].row = 251;
    EXPECT_FALSE(Plan(0).piece) << "a cell past the grid";
    zones[7].row = 4;
    // Plan always asks for position 0 and refills the list, so this check calls the function
    // directly with position 1 of a one-entry list.
    list.entries = {{0, 0, 1000}};
    EXPECT_FALSE(BattleFieldObjectPlan(fight, list, 1, sources).piece) << "a position past the list";
    fight.battleKind = 2;
    EXPECT_FALSE(Plan(0).piece) << "other modes draw no objects";
}

}  // namespace
