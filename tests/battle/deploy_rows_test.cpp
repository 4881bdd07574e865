// The frame's field walks pass over the rows that hold no usable cell (and the cell-effect rows that hold
// no running effect) without reading them: every write into the tables notes its row. Each case lays the
// field out through the set-up's own steps, then writes into it the ways the battle code does, and
// compares every frame's walk with a plain walk over every cell.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "base/global.h"
#include "battle/cell_decorations.h"
#include "battle/cell_overlay.h"
#include "battle/event_field.h"
#include "battle/field_map.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "player/zor_role.h"
#include "world/interior.h"

namespace {

constexpr int32_t DrOwnId = 4242;

// A layer `size` cells square whose cell (row, column) is usable where `usable` says so.
template <class F> InteriorArea DrLayer(int32_t size, int32_t lastCell, F usable) {
    InteriorArea a;
    a.farX = 900;
    a.farY = static_cast<int16_t>(16 * lastCell - 100);  // the field's height gives its last cell
    a.size = size;
    a.cells.assign(static_cast<size_t>(size * size * 4), 0);
    for (int32_t c = 0; c < size; ++c)
        for (int32_t r = 0; r < size; ++r) {
            const size_t at = static_cast<size_t>((c * size + r) * 4);
            a.cells[at] = usable(r, c) ? 1 : 0;
            a.cells[at + 3] = 1;
        }
    return a;
}

struct DeployRowsBench : ::testing::Test {
    Made<TKesh> screen;
    Made<TKesh_Fight> made;
    Made<Tzor_Role> role;
    TKesh_Fight& fight = *made;

    void SetUp() override {
        Human& own = fight.fighters[0];
        own.inUse = own.present = 1, own.id = DrOwnId, own.camp = 1;
        role->SetOwnId(DrOwnId);
        fight.setup.mode = 2;     // a mode whose field-map rules leave the cells as the layer has them
        fight.controlKey = true;  // the grid marks every usable cell on the screen
    }
    void TearDown() override { TheBattleScreenHooks() = BattleScreenHooks{}; }

    // The battle set-up's field steps: the layer's deployment map, then the cells' places.
    void LayOut(const InteriorArea& layer) {
        BattleFieldFromLayer(*screen, fight, 1002, layer);
        fight.LayOutCells();
    }

    // One frame's overlay walk, checked against a plain walk over every cell of 0..highest: each usable
    // cell has its screen point and on-screen flag, and the grid marks exactly the usable cells on the
    // screen, row by row.
    void FrameMatchesThePlainWalk(const char* when) {
        SCOPED_TRACE(when);
        const std::vector<CellOverlayDraw> draws = CellOverlayDraws(*screen, fight);
        std::vector<std::pair<int32_t, int32_t>> walked, plain;
        for (const CellOverlayDraw& d : draws)
            if (d.kind == CellOverlayDraw::Cell && d.originY == 49) walked.emplace_back(d.x, d.y);
        const int32_t last = fight.highestCell;
        for (int32_t r = 0; r <= last; ++r)
            for (int32_t c = 0; c <= last; ++c) {
                if (std::as_const(fight).Deploy(r, c)->usable == 0) continue;
                const BattleCell& cell = fight.Cell(r, c);
                const int32_t x = cell.baseX + fight.viewX, y = cell.baseY + fight.viewY;
                const bool on = x >= -96 && x <= 899 && y >= -32 && y <= 699;
                EXPECT_EQ(cell.screenX, x) << r << "," << c;
                EXPECT_EQ(cell.onScreen, on ? 1 : 0) << r << "," << c;
                const TKesh_Fight::CellPoint& p = fight.cellScreen[static_cast<size_t>(r * TKesh_Fight::DeploySide + c)];
                EXPECT_EQ(p.y, y) << r << "," << c;
                if (on) plain.emplace_back(x, y);
            }
        EXPECT_EQ(walked, plain);
    }
    size_t GridDraws() {
        size_t n = 0;
        for (const CellOverlayDraw& d : CellOverlayDraws(*screen, fight)) n += d.kind == CellOverlayDraw::Cell && d.originY == 49;
        return n;
    }
};

TEST_F(DeployRowsBench, WritesAfterAFrameReachTheNextFrameWhicheverWayTheyCome) {
    // Rows 3, 10, 17, ... hold no usable cell; the others a scattering; the view shows part of the field.
    LayOut(DrLayer(61, 60, [](int32_t r, int32_t c) { return r % 7 != 3 && (r * 3 + c) % 5 == 0; }));
    ASSERT_EQ(fight.highestCell, 60);
    FrameMatchesThePlainWalk("the set-up's field");
    // From here on the view stands off the set-up's, so that a cell the walk missed keeps a stale point.
    fight.viewX = 240, fight.viewY = 300;
    FrameMatchesThePlainWalk("the view moved");
    // Cells made usable in rows the walks found empty, through the cell accessor, the table's element
    // access and its raw data; and a usable cell taken away.
    fight.viewX = 7;
    fight.Deploy(10, 12)->usable = 1;
    fight.deployment[static_cast<size_t>(17 * TKesh_Fight::DeploySide + 30)].usable = 1;
    fight.deployment.data()[24 * TKesh_Fight::DeploySide + 20].usable = 1;
    fight.Deploy(0, 0)->usable = 0;
    FrameMatchesThePlainWalk("cells written after a frame");
    EXPECT_EQ(fight.Cell(10, 12).screenX, fight.Cell(10, 12).baseX + 7);
    EXPECT_EQ(fight.Cell(10, 12).onScreen, 1);
    // The battle's event scene lays a new map over the old one: only row 3 is usable now.
    InteriorArea event = DrLayer(61, 60, [](int32_t r, int32_t) { return r == 3; });
    BattleEventSceneLayer(fight, event);
    fight.LayOutCells();
    fight.viewX = 9, fight.viewY = 300;
    FrameMatchesThePlainWalk("the event scene's map");
    EXPECT_GT(GridDraws(), 0u);
    // The whole map cleared and filled again.
    fight.deployment.assign(fight.deployment.size(), {});
    FrameMatchesThePlainWalk("a cleared map");
    EXPECT_EQ(GridDraws(), 0u);
    for (auto& d : fight.deployment) d.usable = 1;
    FrameMatchesThePlainWalk("a map filled through its cells");
}

TEST_F(DeployRowsBench, ARowsCellsBeyondTheFieldCountWhenTheFieldGrows) {
    // Row 5's only usable cell lies past the field's last column: the walk passes it by, and finds it
    // once a larger field takes it in.
    // The event scene's map covers the whole layer; the field laid out over it is smaller.
    BattleEventSceneLayer(fight, DrLayer(61, 60, [](int32_t r, int32_t c) { return (r == 5 && c == 40) || (r == 6 && c == 6); }));
    const struct Step {
        const char* what;
        int32_t lastCell, viewX;
        bool reachesRow5;
    } steps[] = {{"the small field", 20, 5, false}, {"the field grown", 60, 11, true}};
    for (const Step& s : steps) {
        fight.fieldHeight = 16 * s.lastCell;
        fight.LayOutCells();
        ASSERT_EQ(fight.highestCell, s.lastCell);
        fight.viewX = s.viewX;
        FrameMatchesThePlainWalk(s.what);
        EXPECT_EQ(fight.Cell(5, 40).screenX == fight.Cell(5, 40).baseX + s.viewX, s.reachesRow5) << s.what;
    }
}

struct DrEffectRecorder : CellDecorationCanvas {
    std::vector<BattleFigureCall> figures;
    void DrawFigure(const BattleFigureCall& c) override { figures.push_back(c); }
    void DrawText(int32_t, int32_t, uint16_t, const std::string&) override {}
    bool DrawSnake(const SnakePictureCall&) override { return true; }
    int32_t SceneMap() override { return 0; }
};

TEST_F(DeployRowsBench, AnEffectPlacedInARowTheWalkFoundEmptyRunsItsFrames) {
    LayOut(DrLayer(61, 60, [](int32_t, int32_t) { return true; }));
    DrEffectRecorder out;
    SetCellDecorationCanvas(&out);
    auto effect = [&](int32_t r, int32_t c) -> TKesh_Fight::CellEffect& {
        return fight.cellEffects[static_cast<size_t>(r * TKesh_Fight::DeploySide + c)];
    };
    for (int frame = 0; frame < 3; ++frame) BattleDrawCellEffects();
    EXPECT_TRUE(out.figures.empty());
    // Twice in a row: placed, run to its end (the row found empty again), placed again.
    for (int round = 0; round < 2; ++round) {
        effect(30, 30) = {9, 1, 0};
        int frames = 0;
        for (int frame = 0; frame < 120; ++frame) {
            out.figures.clear();
            BattleDrawCellEffects();
            frames += !out.figures.empty();
        }
        EXPECT_EQ(frames, 101) << round;
        EXPECT_EQ(effect(30, 30).active, 0) << round;
    }
    SetCellDecorationCanvas(nullptr);
}

}  // namespace
