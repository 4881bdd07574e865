// The headquarters drawer's walls, siege damage, beast labels and building effects: which pictures are
// blitted where, read through the blit observer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "housing/house_draw.h"
#include "housing/hq_interior.h"
#include "housing/hq_siege.h"
#include "media/zor_file.h"
#include "support/house_kind_files.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"

namespace {

// Picture n is (10 + n) pixels wide, so a blit's source width names the picture.
std::string SiegePicture(uint16_t n) {
    const int32_t w = 10 + n, h = 10;
    const std::vector<uint16_t> palette{0, 0x1234};
    const std::vector<uint8_t> indices(static_cast<size_t>(w * h), 1);
    return fixtures::RlePictureEntry(w, h, 0, 0, palette, indices);
}

struct SeenBlit {
    int32_t picture, x, y;
    bool operator==(const SeenBlit&) const = default;
};

struct SiegeRecorder final : BlitObserver {
    std::vector<SeenBlit> seen;
    void OnBlit(const Tzor_PlainPic&, const BlitEvent& b) override { seen.push_back({b.source.Width - 10, b.x, b.y}); }
};

struct HqSiegeTest : ::testing::Test {
    Tzor_PlainPic target{800, 600};
    TVosk_KDraw draw;
    KSceneRef scene{9701, 6};
    SiegeRecorder recorder;

    HqSiegeTest() {
        std::vector<fixtures::MrgEntry> entries;
        for (uint16_t p : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 17, 309, 312, 316, 320, 916})
            entries.push_back({KPictureCache::PictureName(p), SiegePicture(p)});
        std::vector<std::unique_ptr<Tzor_MrgFile>> archives;
        archives.push_back(Tzor_MrgFile::FromBytes(fixtures::BuildMrg(entries)));
        draw.engine->Cache = std::make_unique<KPictureCache>(InteriorKind::Headquarters, std::move(archives), -1);
        std::vector<fixtures::KindRecipe> kinds(163);
        for (size_t k = 1; k < kinds.size(); ++k) kinds[k] = {1, 1, 1, {{static_cast<uint16_t>(k), 0, 0}}};
        EXPECT_TRUE(draw.engine->Pieces.LoadPieceBytes(fixtures::PieceAttrFile({{0, 0, 0, 0}}),
                                                       fixtures::KindFile(kinds, fixtures::TestInteriorKindKeys),
                                                       fixtures::TestInteriorKindKeys));
        draw.sceneRef = [this] { return scene; };
        draw.engine->Target = &target;
        draw.engine->Grid.SetSpans({0, 0});
        Tzor_PlainPic::Observer = &recorder;
    }
    ~HqSiegeTest() override { Tzor_PlainPic::Observer = nullptr; }

    // Stores a record of kind at (col, row) in the current layout with the given piece picture.
    int32_t Piece(uint16_t kind, uint16_t picture, int32_t col, int32_t row, int32_t layout) {
        KLayoutStore& store = draw.engine->Store;
        std::vector<KLayoutRecord>& records = store.Layout(layout);
        int32_t i = 0;
        while (records[static_cast<size_t>(i)].Kind != 0) ++i;
        records[static_cast<size_t>(i)] = {KLayoutStore::UnitCodeOf(kind), kind, static_cast<uint16_t>(col),
                                           static_cast<uint16_t>(row), 1, 0, 1, 1, 0};
        store.Layout(0)[static_cast<size_t>(i)] = records[static_cast<size_t>(i)];
        draw.engine->AddPiece(picture, col, row, static_cast<uint16_t>(i), 1, true);
        hq_walls::RefillWallGrid(*draw.engine);
        return i;
    }
    // The pictures drawn for the layer-1 entry of record r, in order.
    std::vector<SeenBlit> DrawRecord(int32_t record, int32_t viewX = -400, int32_t viewY = -100) {
        recorder.seen.clear();
        for (int32_t i = 0; i < draw.engine->Draw.Counts[1]; ++i)
            if (draw.engine->Draw.Entries[1][static_cast<size_t>(i)].RecordIndex == record)
                HqDrawPlacedPiece(draw, viewX, viewY, 0, false, i);
        return recorder.seen;
    }
    static std::vector<int32_t> Pictures(const std::vector<SeenBlit>& seen) {
        std::vector<int32_t> out;
        for (const SeenBlit& s : seen) out.push_back(s.picture);
        return out;
    }
};

TEST_F(HqSiegeTest, StoneWallsJoinAlongTheirRun) {
    const int32_t layout = 3;  // hall 9701
    const int32_t a = Piece(1, 1, 10, 10, layout), b = Piece(1, 1, 11, 10, layout), c = Piece(1, 1, 12, 10, layout);
    // The first two run on to the east: their own picture, then picture + 7 raised by 160 px.
    const std::vector<SeenBlit> first = DrawRecord(a);
    ASSERT_EQ(Pictures(first), (std::vector<int32_t>{1, 8}));
    EXPECT_EQ(first[1].y, first[0].y - 160);
    EXPECT_EQ(Pictures(DrawRecord(b)), (std::vector<int32_t>{1, 8}));
    // The last one ends the run.
    EXPECT_EQ(Pictures(DrawRecord(c)), (std::vector<int32_t>{7}));
    // With a neighbour to the south as well only the upper part is drawn; to the south alone picture + 3.
    const int32_t south = Piece(1, 2, 10, 11, layout);
    EXPECT_EQ(Pictures(DrawRecord(a)), (std::vector<int32_t>{8}));
    const int32_t lone = Piece(1, 3, 5, 12, layout);
    Piece(1, 1, 5, 13, layout);
    EXPECT_EQ(Pictures(DrawRecord(lone)), (std::vector<int32_t>{6, 10}));
    (void)south;
    // Wooden walls: a run along the columns, one along the rows, and a lone one.
    const int32_t w1 = Piece(2, 4, 14, 6, layout);
    Piece(2, 4, 15, 6, layout);
    Piece(2, 4, 13, 6, layout);
    EXPECT_EQ(Pictures(DrawRecord(w1)), (std::vector<int32_t>{11}));
    const int32_t w2 = Piece(2, 5, 6, 14, layout);
    Piece(2, 4, 6, 15, layout);
    Piece(2, 4, 6, 13, layout);
    EXPECT_EQ(Pictures(DrawRecord(w2)), (std::vector<int32_t>{15}));
    EXPECT_EQ(Pictures(DrawRecord(Piece(2, 4, 2, 2, layout))), (std::vector<int32_t>{17}));
}

// A layout from the server lays its walls into the wall grid, and the next layout takes away those it
// no longer has: without that the walls of a laid-out layout would never join.
TEST_F(HqSiegeTest, ALaidOutLayoutRefillsTheWallGrid) {
    draw.map = 9701;
    const auto wallAt = [&](int32_t c, int32_t r) {
        const size_t slot = hq_walls::SlotIndex(c, r, 1);
        return slot < draw.engine->WallGrid.size() ? draw.engine->WallGrid[slot].Picture : uint16_t{0};
    };
    EXPECT_TRUE(draw.engine->WallGrid.empty());  // the grid's 2 MB wait for the first walls
    draw.ApplyLayout({{1, 66, 70}, {1, 67, 70}});
    EXPECT_EQ(wallAt(66, 70), 1);
    EXPECT_EQ(wallAt(67, 70), 1);
    draw.ApplyLayout({{1, 66, 70}});
    EXPECT_EQ(wallAt(66, 70), 1);
    EXPECT_EQ(wallAt(67, 70), 0);
    // A cleared layout gives the grid back and joins nothing.
    draw.engine->ClearLayout();
    EXPECT_TRUE(draw.engine->WallGrid.empty());
    EXPECT_EQ(wallAt(66, 70), 0);
}

TEST_F(HqSiegeTest, ADestroyedNeighbourBreaksTheJoinInBattle) {
    scene = {9602, 2, true, 11, 9602};
    const int32_t layout = 4;  // the battleground's courtyard
    const int32_t a = Piece(1, 1, 10, 10, layout), b = Piece(1, 1, 11, 10, layout);
    EXPECT_EQ(Pictures(DrawRecord(a)), (std::vector<int32_t>{1, 8}));
    draw.engine->Store.SetItemState(b, 2);
    EXPECT_EQ(Pictures(DrawRecord(a)), (std::vector<int32_t>{7}));
    EXPECT_EQ(Pictures(DrawRecord(b)), (std::vector<int32_t>{916}));  // the ruin
}

TEST_F(HqSiegeTest, DamagedDefenceBuildingsShowOnlyTheirDamagedPictures) {
    const int32_t layout = 3;
    const int32_t tower = Piece(100, 309, 10, 10, layout), roof = Piece(100, 320, 12, 12, layout);
    const int32_t wall = Piece(1, 1, 30, 30, layout);
    const std::vector<SeenBlit> intact = DrawRecord(tower);
    for (int32_t r : {tower, roof, wall}) draw.engine->Store.SetItemState(r, 3);
    const std::vector<SeenBlit> damaged = DrawRecord(tower);
    ASSERT_EQ(Pictures(damaged), (std::vector<int32_t>{316}));
    // 48 px further right, less the wider picture's larger half-width anchor.
    EXPECT_EQ(damaged[0].x - intact[0].x, 48 - ((10 + 316) / 2 - (10 + 309) / 2));
    EXPECT_TRUE(DrawRecord(roof).empty());  // the roof outside 305..311 vanishes
    EXPECT_TRUE(DrawRecord(wall).empty());  // not a defence building
    struct Case {
        uint16_t unit, picture;
        uint8_t state;
        HqPieceDraws expected;
    };
    auto draws = [](std::initializer_list<HqPieceDraw> d) {
        HqPieceDraws out;
        for (const HqPieceDraw& x : d) out.Add(x.picture, x.dx, x.dy);
        return out;
    };
    const Case cases[] = {
        {45025, 309, 4, draws({{323, 48, 16}})}, {45025, 310, 4, draws({{324, 48, 0}})},
        {45025, 316, 4, draws({{323, 48, 0}})},  {45025, 312, 3, draws({})},
        {45023, 357, 3, draws({{360, 0, 0}})},   {45023, 359, 4, draws({{362, 0, 0}})},
        {45029, 27, 4, draws({})},               {45028, 36, 4, draws({{39, 0, 0}})},
        {45026, 331, 4, draws({{336, 0, 0}})},   {45025, 309, 2, draws({})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hq_siege::DamagedPictures(c.unit, c.picture, c.state), c.expected) << c.unit << " " << c.picture;
}

TEST(HqSiegeRules, BeastLabelsAndTheScreenTest) {
    hq_siege::BeastSlot slot{1, 5, 0};
    EXPECT_EQ(hq_siege::BeastLabelOffset(93, slot), std::pair(-47, -360));
    slot.status = 0;  // no beast: the "other" offset
    EXPECT_EQ(hq_siege::BeastLabelOffset(93, slot), std::pair(-47, -121));
    EXPECT_EQ(hq_siege::BeastLabelOffset(161, {2, 3, 0}), std::pair(-60, -260));
    EXPECT_EQ(hq_siege::SlotOfBeastKind(96), 4);
    EXPECT_EQ(hq_siege::SlotOfBeastPicture(1002), 4);
    EXPECT_TRUE(hq_siege::BeastName(42).empty());
    EXPECT_TRUE(hq_siege::OnScreen(-296, 1199, 9606, 0));
    EXPECT_FALSE(hq_siege::OnScreen(-296, 1199, 9701, 0));
    EXPECT_TRUE(hq_siege::OnScreen(999, 650, 9701, 2));
    EXPECT_FALSE(hq_siege::OnScreen(1000, 0, 9701, 0));
    EXPECT_FALSE(hq_siege::OnScreen(0, -33, 9701, 0));
}

// A beast's slot comes from its headquarters' holy-beast record; its label sits where the slot says, in the
// font and colour of its status.
TEST(HqSiegeRules, BeastSlotsFromHolyBeastsAndTheirLabels) {
    EXPECT_EQ(hq_siege::HolyBeastSiteOfMap(9603), 3);
    EXPECT_EQ(hq_siege::HolyBeastSiteOfMap(9606), 1);  // the outer grounds count from site 1 again
    EXPECT_EQ(hq_siege::HolyBeastSiteOfMap(9713), 8);
    EXPECT_EQ(hq_siege::HolyBeastSiteOfMap(9600), 0);
    EXPECT_EQ(hq_siege::HolyBeastSiteOfMap(9614), 0);
    EXPECT_EQ(hq_siege::HolyBeastSiteOfMap(1001), 0);

    const hq_siege::BeastSlot grown = hq_siege::BeastSlotFromHolyBeast(7, 5, 44004);
    EXPECT_EQ(grown.status, 3);
    EXPECT_EQ(grown.level, 5);
    EXPECT_EQ(grown.look, 44004);
    EXPECT_EQ(hq_siege::BeastSlotFromHolyBeast(1, 9, 41051).level, 0);  // a stage beyond 5 is no level

    hq_siege::BeastLabel label = hq_siege::BeastLabelAt(93, {1, 5, 1001}, 400, 500);  // level 5: 360 px above
    ASSERT_NE(label.text, nullptr);
    EXPECT_EQ(*label.text, "玄武"_gbk);
    EXPECT_EQ(label.x, 353);
    EXPECT_EQ(label.y, 140);
    EXPECT_TRUE(label.large);
    EXPECT_EQ(label.colour, 0xF800);
    label = hq_siege::BeastLabelAt(160, {0, 3, 0}, 100, 300);  // no beast yet: the small yellow name
    EXPECT_EQ(*label.text, "战狼"_gbk);
    EXPECT_EQ(label.x, 58);
    EXPECT_EQ(label.y, 56);
    EXPECT_FALSE(label.large);
    EXPECT_EQ(label.colour, 0xFFE0);
    EXPECT_EQ(hq_siege::BeastLabelAt(162, {3, 1, 0}, 0, 0).colour, 0x001F);
    EXPECT_EQ(hq_siege::BeastLabelAt(72, {1, 1, 0}, 0, 0).text, nullptr);
}

TEST(HqSiegeRules, EffectCountersAndFrames) {
    hq_siege::BuildingEffects fx;
    fx.Step(366, 80);  // A and B wait more than 80 ms, C at least 81
    EXPECT_EQ(std::tuple(fx.A, fx.B, fx.C), std::tuple(uint8_t{0}, uint8_t{0}, uint8_t{0}));
    fx.Step(366, 81);
    EXPECT_EQ(std::tuple(fx.A, fx.B, fx.C), std::tuple(uint8_t{1}, uint8_t{1}, uint8_t{1}));
    fx.Step(5, 200);  // A steps on every effect call, B and C only for their pictures
    EXPECT_EQ(std::tuple(fx.A, fx.B, fx.C), std::tuple(uint8_t{2}, uint8_t{1}, uint8_t{1}));
    fx.Step(356, 300);
    EXPECT_EQ(fx.C, 2);
    const auto tall = fx.Plan(356, 100, 100, 0);
    ASSERT_EQ(tall.size(), 8u);
    EXPECT_EQ(tall[0], (hq_siege::EffectDraw{39, {391, 0, 583, 130}, -16, 106}));
    EXPECT_EQ(fx.Plan(356, 100, 100, 4).size(), 2u);
    fx.A = 40;  // the third strip of each run, its frame counted from 34
    const auto fire = fx.Plan(365, 0, 0, 4);
    ASSERT_EQ(fire.size(), 2u);
    EXPECT_EQ(fire[0].strip, 32);
    EXPECT_EQ(fire[1].strip, 35);
    EXPECT_EQ(fire[0].band.Left, 147 * 6);
    EXPECT_TRUE(fx.Plan(366, 0, 0, 4).empty());
    EXPECT_EQ(fx.Plan(372, 0, 0, 4).size(), 2u);
    EXPECT_FALSE(fx.StripLoaded(36));  // nothing loaded: nothing is drawn
}

}  // namespace
