/*
 * Checks interior scenes from the bytes of a layout record up to the pixels drawn. Layout records
 * are built in memory, put into the scene's archive slots and loaded by name; loading fills the
 * walk grid, the areas and the element layers that the later tests query or draw. Element pictures
 * come from a separate set of archives and are drawn into the shared SceneFramePic, where single
 * pixels show which strip was used. Several tests depend on global state, such as the frame tick,
 * the hooks, the picture's size and the installed sea services, so the fixtures set these up and
 * put them back. A scene has to be loaded before its cells are asked for, because without one they
 * count as blocked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/frametick.h"
#include "base/global.h"
#include "media/zor_file.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/tempdir.h"
#include "support/wsg_writer.h"
#include "world/interior.h"
#include "world/sea_services.h"
#include "world/zor_mapctrl.h"
#include "world/zor_manmanager.h"

namespace {

using fixtures::WsgElementSpec;
using fixtures::WsgSceneSpec;

// A picture of `frames` strips of w x h, each strip filled with palette colour strip + 1.
std::string StripPicture(int32_t w, int32_t h, int32_t frames) {
    std::vector<uint16_t> palette = {0, 0x1000, 0x2000, 0x3000, 0x4000};
    std::vector<uint8_t> indices(static_cast<size_t>(w * h * frames));
    // The strips are stacked downwards, so strip f starts at row f * h. The palette has four
    // visible colours and the fifth strip would begin again with the first: 4 % 4 + 1 = 1.
    for (int32_t f = 0; f < frames; ++f)
        for (int32_t i = 0; i < w * h; ++i) indices[static_cast<size_t>(f * w * h + i)] = static_cast<uint8_t>(f % 4 + 1);
    return fixtures::RlePictureEntry(w, h * frames, 0, 0, palette, indices);
}

// The archive lives in memory and is owned by whichever slot it is moved into.
std::unique_ptr<Tzor_MrgFile> Archive(std::vector<fixtures::MrgEntry> entries) {
    return Tzor_MrgFile::FromBytes(fixtures::BuildMrg(std::move(entries)));
}

// A cell is 20 pixels square: 16 columns give a width of 320 and 10 rows a height of 200. The
// tests on points and cells count on this.
WsgSceneSpec SmallScene(std::string background = "9001", uint16_t columns = 16) {
    WsgSceneSpec s;
    s.background = std::move(background);
    s.pixelWidth = static_cast<uint16_t>(columns * 20);
    s.pixelHeight = 200;
    s.rows = 10;
    s.columns = columns;
    return s;
}

struct InteriorFixture : ::testing::Test {
    TempDir dir;
    std::unique_ptr<Made<TQuen_SceneHandle>> scene;
    void SetUp() override {
        SetRoots(dir.path(), dir.path());
        // A fixed start tick makes the animation timings repeatable.
        FrameTick = 1000;
        scene = std::make_unique<Made<TQuen_SceneHandle>>();
    }
    void TearDown() override {
        scene.reset();
        ElementArchives().slots[SceneElementArchives::PicSlot].reset();
        // The hooks are static and the tests install lambdas that capture their locals by
        // reference. Left in place, they would refer to variables of a finished test.
        TQuen_SceneHandle::Hooks() = {};
    }
    TQuen_SceneHandle& S() { return the<TQuen_SceneHandle>(); }
    // Layout archive slot: 0 WSG, 1..10 WSG2..WSG11, 11 WSG99.
    void Layouts(size_t slot, std::vector<fixtures::MrgEntry> entries) { S().layoutArchives[slot] = Archive(std::move(entries)); }
};

TEST(InteriorRecord, WalkBitRowsCarryOneByteMoreThanTheColumnsNeedLowBitFirst) {
    for (uint16_t columns : {15, 16, 8, 1}) {
        WsgSceneSpec s = SmallScene("9001", columns);
        // The marked cells are the first one, the last column of row 2 and one in the last row.
        // The remainder keeps the third inside narrow grids: with 1 column, 7 % 1 is column 0.
        s.blocked = {{0, 0}, {2, columns - 1}, {9, 7 % columns}};
        // With 15 columns this makes 59 + 10 * 2 + 10 = 89 bytes, with 16 columns 99. A multiple
        // of 8 gets an extra byte it has no use for, and a reader that leaves it out would shift
        // the rows that follow.
        const std::string bytes = fixtures::BuildWsgScene(s);
        // Head 59, rows x (columns div 8 + 1): 15 columns give 2 bytes a row, 16 give 3.
        EXPECT_EQ(bytes.size(), 59u + 10u * (columns / 8 + 1) + 8 + 2) << columns;
        EXPECT_EQ(WalkRowBytes(15), 2);
        EXPECT_EQ(WalkRowBytes(16), 3);
        auto scene = ReadWsgScene(bytes);
        ASSERT_TRUE(scene) << columns;
        EXPECT_EQ(scene->blocked[0], 1);
        // Cell 1 is free in the wide grids. With a single column the test looks at cell 0 again,
        // which is blocked.
        EXPECT_EQ(scene->blocked[1 % columns == 0 ? 0 : 1], columns == 1 ? 1 : 0);
        EXPECT_EQ(scene->blocked[2u * columns + columns - 1u], 1);
        EXPECT_EQ(scene->blocked[9u * columns + 7u % columns], 1);
    }
    // Bit 0 of the first byte is column 0; bit 1 column 1.
    WsgSceneSpec s = SmallScene("9001", 15);
    std::string bytes = fixtures::BuildWsgScene(s);
    // Byte 59 is the first after the head and covers columns 0 to 7 of row 0; the next byte goes
    // on with column 8, so its bit 6 is column 8 + 6 = 14.
    bytes[59] = 0x02;
    bytes[60] = 0x40;  // column 14
    auto scene = ReadWsgScene(bytes);
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->blocked[0], 0);
    EXPECT_EQ(scene->blocked[1], 1);
    EXPECT_EQ(scene->blocked[14], 1);
}

TEST(InteriorRecord, CutOrOversizedRecordsAreRefusedWithAReason) {
    WsgSceneSpec s = SmallScene();
    // An element and an area make sure the record has something in its later parts, so that a cut
    // near the end is noticed too.
    s.layers[1].push_back({100, "pic", 10, 10, 5, 5, 1, 1, 4, 3, 2});
    s.areas.push_back({1, 2, 3, 4, 3, 7});
    const std::string good = fixtures::BuildWsgScene(s);
    ASSERT_TRUE(ReadWsgScene(good));
    EXPECT_TRUE(ReadWsgScene(good + "trailing bytes"));
    // The cuts fall before the record, inside the 59-byte head, inside the walk bits and on the
    // last byte. Bytes missing at the end are refused, while surplus ones were accepted above.
    for (size_t cut : {size_t(0), size_t(40), size_t(60), good.size() - 1}) {
        std::string why;
        EXPECT_FALSE(ReadWsgScene(good.substr(0, cut), &why)) << cut;
        EXPECT_FALSE(why.empty());
    }
    struct Case {
        uint16_t rows, columns;
    };
    // Each case goes one past a limit, 350 rows or 343 columns, with the other value well inside.
    // Both limits together are accepted below.
    for (Case c : {Case{351, 10}, Case{10, 344}}) {
        WsgSceneSpec big = SmallScene();
        big.rows = c.rows;
        big.columns = c.columns;
        EXPECT_FALSE(ReadWsgScene(fixtures::BuildWsgScene(big)));
    }
    WsgSceneSpec edge = SmallScene();
    edge.rows = 350;
    edge.columns = 343;
    EXPECT_TRUE(ReadWsgScene(fixtures::BuildWsgScene(edge)));
    WsgSceneSpec many = SmallScene();
    many.layers[3].assign(201, WsgElementSpec{});
    // A layer may hold 200 elements; the 201st makes the whole record invalid instead of being
    // dropped.
    EXPECT_FALSE(ReadWsgScene(fixtures::BuildWsgScene(many)));
    many.layers[3].resize(200);
    EXPECT_TRUE(ReadWsgScene(fixtures::BuildWsgScene(many)));
    WsgSceneSpec areas = SmallScene();
    areas.areas.assign(11, {});
    EXPECT_FALSE(ReadWsgScene(fixtures::BuildWsgScene(areas)));
    // The fifth value of an area is its size, and 251 is the largest accepted.
    areas.areas.assign(1, {0, 0, 0, 0, 252, 0});
    EXPECT_FALSE(ReadWsgScene(fixtures::BuildWsgScene(areas)));
    areas.areas.assign(1, {0, 0, 0, 0, 251, 0});
    EXPECT_TRUE(ReadWsgScene(fixtures::BuildWsgScene(areas)));
    // A name length above 50.
    std::string badName = good;
    badName[0] = 51;
    EXPECT_FALSE(ReadWsgScene(badName));
}

TEST(InteriorRemap, TableRowsMapAndOthersStay) {
    struct Case {
        int32_t in, out;
    };
    // The rows sit on the edges of the ranges: 1259 still becomes 3400 and 1260 stays, 22006
    // becomes 22000 and 22007 stays. 3400, itself a target, maps to itself, so remapping it again
    // changes nothing.
    for (Case c : {Case{67, 15}, {69, 15}, {70, 70}, {72, 70}, {80, 5200}, {83, 5201}, {155, 1510}, {156, 4109},
                   {1253, 3400}, {1259, 3400}, {1260, 1260}, {15151, 15011}, {22002, 22000}, {22006, 22000},
                   {22007, 22007}, {7, 7}, {3400, 3400}}) {
        int32_t n = c.in;
        TQuen_SceneHandle::RemapSceneNumber(n);
        EXPECT_EQ(n, c.out) << c.in;
    }
}

TEST_F(InteriorFixture, NamesArePaddedRemappedAndSwappedAndShortNamesReload) {
    WsgSceneSpec a = SmallScene();
    // Layers in the specification start at index 0, but the scene numbers them from 2: layers[1]
    // is read back as layer 3, layers[0] as layer 2.
    a.layers[1].push_back({0, "x", 4, 4, 10, 10, 1});
    Layouts(0, {{"0007", fixtures::BuildWsgScene(a)}, {"3400", fixtures::BuildWsgScene(SmallScene("9002"))},
                {"g11311", fixtures::BuildWsgScene(SmallScene("g1"))}, {"g11314", fixtures::BuildWsgScene(SmallScene("g2"))}});
    int clears = 0;
    TQuen_SceneHandle::Hooks().clearEventFlags = [&] { ++clears; };

    S().LoadScene("7");
    EXPECT_EQ(S().currentSceneName, "0007");
    EXPECT_EQ(S().loaded, 1);
    EXPECT_EQ(S().Count(3), 1);
    // The changed state serves as a mark: a real load resets it to 0, while a call that keeps the
    // scene leaves it at 1.
    S().Element(3, 0).state = 1;
    S().LoadScene("0007");  // written back as "7", which never equals "0007": loaded again
    EXPECT_EQ(S().Element(3, 0).state, 0);
    EXPECT_EQ(clears, 2);

    S().LoadScene("1253");
    // The number is remapped before the archives are searched, so the stored name is the target's,
    // and asking for 3400 afterwards finds it already loaded.
    EXPECT_EQ(S().currentSceneName, "3400");
    EXPECT_EQ(S().backgroundName, "9002");
    S().Element(3, 0).state = 1;
    S().LoadScene("3400");  // the same scene: kept as changed
    EXPECT_EQ(S().Element(3, 0).state, 1);

    // These two names are exchanged in both directions, so each request loads the other's record.
    S().LoadScene("g11314");
    EXPECT_EQ(S().currentSceneName, "g11311");
    S().LoadScene("g11311");
    EXPECT_EQ(S().currentSceneName, "g11314");
    // A name that is neither a number nor one of the special names fails in the conversion, before
    // anything of the current scene is changed.
    EXPECT_THROW(S().LoadScene("abc"), ConvertError);
    EXPECT_EQ(S().currentSceneName, "g11314");
}

TEST_F(InteriorFixture, LaterArchivesWinAndBadOrMissingScenesKeepThePreviousOne) {
    WsgSceneSpec blockedCorner = SmallScene("9003");
    blockedCorner.blocked = {{0, 0}};
    blockedCorner.areas = {{100, 100, 200, 200, 2, 5}, {300, 300, 400, 400, 3, 5}};
    // The same name is put into two slots with different backgrounds, so the background tells
    // which archive was used: slot 11 beats slot 0, and slot 2 beats slot 1.
    Layouts(11, {{"0020", fixtures::BuildWsgScene(SmallScene("9099"))}});
    Layouts(0, {{"0020", fixtures::BuildWsgScene(SmallScene("9000"))}, {"0021", fixtures::BuildWsgScene(blockedCorner)}});
    Layouts(2, {{"0022", fixtures::BuildWsgScene(SmallScene("9300"))}});
    Layouts(1, {{"0022", fixtures::BuildWsgScene(SmallScene("9200"))}, {"0023", "short"}});

    S().LoadScene("20");
    EXPECT_EQ(S().backgroundName, "9099");
    S().LoadScene("22");
    EXPECT_EQ(S().backgroundName, "9300");

    S().LoadScene("21");
    EXPECT_TRUE(S().IsBlocked(0, 0));
    ASSERT_EQ(S().areaCount, 2);
    // An area of size 3 has 3 * 3 cells with four values each: 9 * 4 = 36.
    EXPECT_EQ(S().areas[1].cells.size(), 36u);
    // A record cut short is refused whole: the grid, the areas and the name stay.
    S().LoadScene("23");
    EXPECT_EQ(S().currentSceneName, "0021");
    EXPECT_TRUE(S().IsBlocked(0, 0));
    EXPECT_EQ(S().areaCount, 2);
    // A scene with fewer areas clears the old areas' cells to 0, 0, 0, 1.
    S().LoadScene("20");
    EXPECT_EQ(S().areaCount, 0);
    // The count drops to 0 but the old area keeps its size and its cells are reset in place. Read
    // areas by areaCount, not by what the array still holds.
    EXPECT_EQ(S().areas[1].size, 3);
    EXPECT_EQ(S().areas[1].cells[0], 0);
    EXPECT_EQ(S().areas[1].cells[3], 1);
    // A name no archive holds leaves the scene and resets its elements.
    S().Element(3, 0).state = 1;
    S().LoadScene("99");
    // Unlike the record cut short, a missing name still resets the elements of the scene that
    // stays.
    EXPECT_EQ(S().currentSceneName, "0020");
    EXPECT_EQ(S().Element(3, 0).state, 0);
}

TEST_F(InteriorFixture, BackgroundCorrectionsMoveAndCutTheirElements) {
    WsgSceneSpec s = SmallScene("9900");
    // The three elements share one layer and start with strips 40 high, so each correction shows
    // in a single value.
    s.layers[0] = {{0, "990009", 10, 40, 50, 100}, {0, "990107", 10, 40, 0, 0}, {0, "990120", 10, 40, 0, 0}};
    WsgSceneSpec t = s;
    t.background = "9901";
    WsgSceneSpec h = SmallScene("21005");
    h.layers[1] = {{0, "2100008", 10, 10, 100, 100}, {0, "2100602", 10, 10, 100, 100}};
    Layouts(0, {{"0030", fixtures::BuildWsgScene(s)}, {"0031", fixtures::BuildWsgScene(t)}, {"0032", fixtures::BuildWsgScene(h)}});
    S().LoadScene("30");
    // On background 9900 the first element moves up from 100 to 80 and keeps its height, while the
    // other two are cut to 20 and 10.
    EXPECT_EQ(S().Element(2, 0).y, 80);
    EXPECT_EQ(S().Element(2, 0).stripHeight, 40);
    EXPECT_EQ(S().Element(2, 1).stripHeight, 20);
    EXPECT_EQ(S().Element(2, 2).stripHeight, 10);
    S().LoadScene("31");
    // The same element on background 9901 stays at 100: the correction depends on the background
    // as well as on the picture name.
    EXPECT_EQ(S().Element(2, 0).y, 100);
    S().LoadScene("32");
    // From (100, 100) the first element is moved by (-60, 20) and the second by (7, 2).
    EXPECT_EQ(S().Element(3, 0).x, 40);
    EXPECT_EQ(S().Element(3, 0).y, 120);
    EXPECT_EQ(S().Element(3, 1).x, 107);
    EXPECT_EQ(S().Element(3, 1).y, 102);
}

TEST_F(InteriorFixture, BlockedCellsAndTheFreePointProbes) {
    WsgSceneSpec s = SmallScene("9001", 16);
    // Cell (row 5, column 5) blocked with its left neighbour free.
    s.blocked = {{5, 5}};
    Layouts(0, {{"0040", fixtures::BuildWsgScene(s)}});
    EXPECT_TRUE(S().IsBlocked(0, 0));  // nothing loaded: all blocked
    S().LoadScene("40");
    // The arguments are row, then column. Anything outside the 10 x 16 cells counts as blocked, so
    // callers can probe past the edge without checking first.
    EXPECT_TRUE(S().IsBlocked(-1, 0));
    EXPECT_TRUE(S().IsBlocked(10, 0));
    EXPECT_TRUE(S().IsBlocked(0, 16));
    EXPECT_FALSE(S().IsBlocked(9, 15));
    EXPECT_TRUE(S().IsBlocked(5, 5));

    // Point (110, 110) lies in row 5, column 5, as 110 / 20 = 5. The probe one cell to the left
    // gives x 90 in column 4, which is free. The result is written back into x and y.
    int32_t x = 110, y = 110;
    EXPECT_TRUE(S().FindFreePoint(x, y));
    EXPECT_EQ(x, 90);
    EXPECT_EQ(y, 110);
    // x at the right edge moves to 200 even on a free cell.
    x = S().pixelWidth - 1;
    y = 50;
    EXPECT_TRUE(S().FindFreePoint(x, y));
    // The right edge, 319, is handled before the cell is looked at: row 2, column 15 is free and
    // the point is moved all the same.
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 50);
}

TEST_F(InteriorFixture, FreePointFollowsTheRingOrderAndGivesUpOnAFullGrid) {
    WsgSceneSpec s = SmallScene("9001", 16);
    // Around (110, 110): the first five probes blocked, the sixth (X + 40, Y + 40) free.
    s.blocked = {{5, 5}, {5, 4}, {4, 4}, {4, 6}, {4, 7}, {6, 7}};
    WsgSceneSpec full = SmallScene("9001", 16);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 16; ++c) full.blocked.push_back({r, c});
    Layouts(0, {{"0041", fixtures::BuildWsgScene(s)}, {"0042", fixtures::BuildWsgScene(full)}});
    S().LoadScene("41");
    int32_t x = 110, y = 110;
    EXPECT_TRUE(S().FindFreePoint(x, y));
    // (150, 150) lies in row 7, column 7, the first probed cell that is not in the blocked list. A
    // change in the order of probes would give another point here.
    EXPECT_EQ(x, 150);
    EXPECT_EQ(y, 150);
    S().LoadScene("42");
    x = 110, y = 110;
    // With nothing free the search ends with false and leaves the point as it was, so the caller
    // has to look at the result.
    EXPECT_FALSE(S().FindFreePoint(x, y));
    EXPECT_EQ(x, 110);
    EXPECT_EQ(y, 110);
}

TEST_F(InteriorFixture, NearestAreaTakesTheLaterOnATieAndFootprintsMarkFromColumnZero) {
    S().areaCount = 3;
    S().areas[0].anchorX = 100;
    S().areas[1].anchorX = 300;
    S().areas[2].anchorX = 100;
    // From x 200 the three anchors at 100, 300 and 100 are all 100 away, and the last index wins.
    // From 310 the second is nearest with a distance of 10.
    EXPECT_EQ(S().FindNearestArea(200, 0), 2);
    EXPECT_EQ(S().FindNearestArea(310, 0), 1);
    S().areaCount = 0;
    // Without areas the answer is 0 as well, so an index of 0 does not show that an area exists;
    // areaCount does.
    EXPECT_EQ(S().FindNearestArea(0, 0), 0);

    // Number 41377 has no footprint and leaves the grid alone; 41378 is the first tested one that
    // marks cells.
    S().MarkNpcFootprint(41377, 60, 0);
    EXPECT_EQ(S().blockedGrid[0], 0);
    // x 60 is column 60 / 20 = 3, so the span -6..5 becomes columns -3..8. The part left of column
    // 0 is dropped, because in a flat grid it would otherwise land outside or in another row.
    S().MarkNpcFootprint(41378, 60, 0);  // column 3: row 0 spans -6..5, kept to 0..8
    EXPECT_EQ(S().blockedGrid[0], 1);
    EXPECT_EQ(S().blockedGrid[8], 1);
    EXPECT_EQ(S().blockedGrid[9], 0);
    // The footprint narrows downwards: in row 7 the span -1..0 around column 3 covers columns 2
    // and 3, and column 4 stays free.
    EXPECT_EQ(S().blockedGrid[7 * TQuen_SceneHandle::GridSide + 2], 1);  // row 7: -1..0
    EXPECT_EQ(S().blockedGrid[7 * TQuen_SceneHandle::GridSide + 4], 0);
    S().MarkNpcFootprint(41390, 6990, 6990);  // off the grid: skipped, no write outside
}

TEST_F(InteriorFixture, GroundListsLayerThreeInsideTheViewWindow) {
    WsgSceneSpec s = SmallScene();
    // The x values test the right edge of the window: with a picture 800 wide, 810 is still listed
    // and 811 is not.
    s.layers[1] = {{0, "a", 4, 4, 810, 0, 3}, {0, "b", 4, 4, 811, 0, 3}, {0, "c", 4, 4, 0, 0, 7}};
    Layouts(0, {{"0050", fixtures::BuildWsgScene(s)}});
    S().LoadScene("50");
    SceneFramePic.SetSize(800, 600);
    std::vector<ElementDrawPoint> points;
    int32_t count = -1;
    S().DrawGround(0, 0, points, count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(points[0].slot, 0);
    EXPECT_EQ(points[0].depth, 80);
    // The list is packed but keeps the element's own index in slot, so the second point refers to
    // element 2. Use slot, not the position in the list, to find the element.
    EXPECT_EQ(points[1].slot, 2);
    S().DrawGround(1000, 0, points, count);  // x = view x - 1000 is still listed
    EXPECT_EQ(count, 3);
    // Switching the elements off empties the list through the count, whatever points still holds
    // from before.
    S().ShowElements = 0;
    S().DrawGround(0, 0, points, count);
    EXPECT_EQ(count, 0);
    std::string name;
    int32_t ex = 0, ey = 0, n = 0;
    S().GetElementInfo(10, 0, 2, ex, ey, name, n);
    // Positions are given relative to the view: element x 0 minus view x 10 is -10.
    EXPECT_EQ(ex, -10);
    EXPECT_EQ(name, "c");
    EXPECT_EQ(n, 3);
    S().Element(3, 2).pictureName.clear();
    S().GetElementInfo(0, 0, 2, ex, ey, name, n);
    // An element without a picture name is reported under the name "0", not as an empty text.
    EXPECT_EQ(name, "0");
}

TEST_F(InteriorFixture, EventMapElementsTakePlacesByDigitAndShowByFlag) {
    Made<Tzor_ManManager> men;
    men->Create();
    men->ownId = 5;
    // The map number is read from the own character, so one has to exist before elements are
    // checked.
    men->AddMan(5);
    std::vector<int32_t> flags;
    // Records which flags are asked for and treats flag 1 as the only one set.
    TQuen_SceneHandle::Hooks().eventFlag = [&](int32_t f) {
        flags.push_back(f);
        return f == 1;
    };
    men->OwnCharacter()->mapNumber = 17153;
    // The number splits into map 17153, flag 01 and the ending 01. Flag 1 is set, so the element
    // is shown.
    EXPECT_TRUE(S().CheckEventElement(0, 171530101));
    EXPECT_EQ(S().Element(3, 0).x, 586);
    EXPECT_EQ(S().Element(3, 0).y, 901);
    EXPECT_EQ(S().Element(3, 0).baseRow, 0);  // flag 1 lies outside the depth range 5..20
    // Flag 6 is not set and the element is to stay hidden, yet its place and depth are still
    // filled in, as the next lines show.
    EXPECT_FALSE(S().CheckEventElement(1, 171530603));
    EXPECT_EQ(S().Element(3, 1).x, 1083);
    EXPECT_EQ(S().Element(3, 1).baseRow, 6 + 74);
    // Just two questions were asked: one flag for each number checked so far.
    EXPECT_EQ(flags, (std::vector<int32_t>{1, 6}));
    EXPECT_TRUE(S().CheckEventElement(2, 17152011));  // another group's number: not gated
    // Map 17158 has two ranges; the numbers between them are not gated.
    men->OwnCharacter()->mapNumber = 17300;
    // 17158103 and 17158115 belong to the two ranges and their flags are unset, while 17158104
    // lies between them and passes without a flag.
    EXPECT_FALSE(S().CheckEventElement(3, 17158103));
    EXPECT_TRUE(S().CheckEventElement(3, 17158104));
    EXPECT_FALSE(S().CheckEventElement(4, 17158115));
    EXPECT_EQ(S().Element(3, 4).x, 1483);
    // The depth is again the flag plus a fixed amount, here 11 + 67 = 78, but the amount differs
    // from the 74 used for map 17153.
    EXPECT_EQ(S().Element(3, 4).baseRow, 11 + 67);
    men->OwnCharacter()->mapNumber = 100;
    EXPECT_TRUE(S().CheckEventElement(5, 171530101));
}

TEST_F(InteriorFixture, ServerElementStatesShowHideAndPlaceFixedSlots) {
    ElementArchives().slots[0] = Archive({{"21002", StripPicture(4, 4, 1)}});
    std::vector<int32_t> values(56, 0);
    // The position in the list is the element's slot in layer 3. 21002 shows its slot with that
    // picture, 21001 hides its slot with state 5, and 2100608 brings a fixed place along.
    values[0] = 21002;
    values[1] = 21001;
    values[55] = 2100608;
    S().ApplyElementStates(values, 55);
    EXPECT_EQ(S().Element(3, 0).state, 1);
    EXPECT_EQ(S().Element(3, 0).pictureName, "21002");
    // Showing an element also loads its picture at once from the element archives, which is why
    // the archive is filled first.
    EXPECT_TRUE(S().Element(3, 0).picture.Loaded);
    EXPECT_EQ(S().Element(3, 1).state, 5);
    EXPECT_EQ(S().Element(3, 55).x, 250);
    EXPECT_EQ(S().Element(3, 55).y, 1192);
    // The last index is held to the list.
    S().ApplyElementStates({2}, 200);
    // Index 200 is cut down to the single entry there is, which avoids a read past the vector. The
    // value 2 leaves slot 0 shown.
    EXPECT_EQ(S().Element(3, 0).state, 1);
}

// ---- element pictures ----

struct ElementFixture : InteriorFixture {
    void SetUp() override {
        InteriorFixture::SetUp();
        // A small picture keeps the pixel checks cheap, and Clear relies on exactly this size.
        SceneFramePic.SetSize(100, 100);
        Clear();
    }
    // The scene picture is shared: later tests draw whole 800 x 600 frames into it.
    void TearDown() override {
        SceneFramePic.SetSize(800, 600);
        InteriorFixture::TearDown();
    }
    void Clear() {
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) SceneFramePic.Row(y)[x] = 0;
    }
    uint16_t At(int x, int y) { return SceneFramePic.PixelAt(x, y); }
};

TEST_F(ElementFixture, LoadSearchesSceneTwelveDownToScenePic) {
    ElementArchives().slots[7] = Archive({{"p", StripPicture(2, 2, 1)}});                        // Scene5
    ElementArchives().slots[SceneElementArchives::PicSlot] = Archive({{"p", StripPicture(3, 3, 1)}, {"bad", "xx"}});
    ElementArchives().slots[9] = Archive({{"q", StripPicture(5, 5, 1)}});                        // Scene3
    ElementArchives().slots[10] = Archive({{"q", StripPicture(6, 6, 1)}, {"b2", "xx"}});         // Scene2
    TElmHandle e;
    // Scene5 in slot 7 is searched before the scene picture archive, so the picture 2 wide is
    // taken and not the one 3 wide.
    e.LoadFrames("p");
    EXPECT_EQ(e.picture.Width, 2);
    e.LoadFrames("q");
    // Slot 9 comes before slot 10: the lower slot holds the higher scene number and wins.
    EXPECT_EQ(e.picture.Width, 5);
    e.LoadFrames("nowhere");
    // An unknown name leaves the frames loaded before in place, so the width is still 5.
    EXPECT_EQ(e.picture.Width, 5);
    e.LoadFrames("b2");  // a bad picture in a scene archive: no frames
    EXPECT_EQ(e.picture.Width, 0);
    // The same kind of broken entry throws when it comes from the scene picture archive, where the
    // scene archives just give an empty picture.
    EXPECT_THROW(e.LoadFrames("bad"), ClientError);
}

TEST_F(ElementFixture, StripsTintsAndModesPickTheirRectangles) {
    ElementArchives().slots[0] = Archive({{"s", StripPicture(4, 40, 4)}});
    TElmHandle e;
    e.LoadFrames("s");
    e.frameWidth = 4;
    // frameHeight spans the whole picture and stripHeight one part of it: 4 strips of 40 rows make
    // 160.
    e.frameHeight = 160;
    e.stripHeight = 40;
    e.state = 1;
    struct Case {
        uint8_t strip, tint;
        uint16_t expected;
    };
    // Strip 3 of height 40 is source rows 80..119 (colour 0x3000); strip 6 the first, 7 the rest from row 40.
    for (Case c : {Case{3, 0, 0x3000}, Case{1, 0, 0x1000}, Case{6, 0, 0x1000}, Case{7, 0, 0x2000},
                   Case{3, 1, 0x8000}, Case{3, 8, 0x8000}, Case{5, 0, 0}, Case{8, 0, 0}, Case{1, 10, 0}}) {
        Clear();
        e.Draw(10, 10, c.strip, c.tint, 0);
        EXPECT_EQ(At(11, 11), c.expected) << int(c.strip) << "/" << int(c.tint);
    }
    EXPECT_EQ(ElementTintColour(1), ElementTintColour(8));
    Clear();
    e.Draw(10, 10, 0, 2, 0);
    // Tint 2 is added to the picture's own colour: 0x1000 + 0x0640 = 0x1640.
    EXPECT_EQ(At(11, 11), 0x1000 + 0x0640);
    e.state = 5;
    Clear();
    e.Draw(10, 10, 0, 0, 0);
    EXPECT_EQ(At(11, 11), 0);
}

TEST_F(ElementFixture, AnimatedStripsStepOnePerDrawOnTheirInterval) {
    ElementArchives().slots[0] = Archive({{"a", StripPicture(4, 4, 3)}, {"21031", StripPicture(4, 4, 1)}});
    TElmHandle e;
    e.LoadFrames("a");
    e.animationMode = 1;
    e.frameWidth = 4;
    e.frameHeight = 4;
    e.frameCount = 3;
    e.frameInterval = 100;
    std::vector<uint16_t> seen;
    for (int i = 0; i < 6; ++i) {
        Clear();
        // The strip is drawn first and the timer is checked afterwards, so a frame change shows at
        // the next draw. With ticks 1000, 1060 and 1120, the third draw notices 120 >= 100 but
        // still shows frame 0.
        e.Draw(0, 0, 0, 0, 0);
        seen.push_back(At(1, 1));
        FrameTick += 60;
    }
    // Marked at the first draw, elapsed at the third (120 ms): frame 1 from the fourth draw; the next
    // interval starts at the fourth draw's mark.
    EXPECT_EQ(seen, (std::vector<uint16_t>{0x1000, 0x1000, 0x1000, 0x2000, 0x2000, 0x2000}));
    // Interval 0 advances every draw; a hidden element neither draws nor advances.
    e.frameInterval = 0;
    e.currentFrame = 0;
    e.Draw(0, 0, 0, 0, 0);
    EXPECT_EQ(e.currentFrame, 1);
    e.state = 5;
    e.Draw(0, 0, 0, 0, 0);
    EXPECT_EQ(e.currentFrame, 1);
    // Frame count 0 or 1 stays on frame 0.
    e.state = 1;
    e.frameCount = 1;
    for (int i = 0; i < 3; ++i) e.Draw(0, 0, 0, 0, 0);
    // With one frame there is nothing to step to, even though interval 0 would advance at every
    // draw.
    EXPECT_EQ(e.currentFrame, 0);
    // Additive strips add onto the scene.
    e.animationMode = 2;
    Clear();
    // A value already in the scene tells adding from overwriting: 0x0001 + 0x1000 = 0x1001.
    SceneFramePic.Row(1)[1] = 0x0001;
    e.Draw(0, 0, 0, 0, 0);
    EXPECT_EQ(At(1, 1), 0x1001);
    // Named wide strips take their width.
    TElmHandle w;
    w.pictureName = "21031";
    w.LoadFrames(w.pictureName);
    w.animationMode = 1;
    w.frameCount = 1;
    w.Draw(0, 0, 0, 0, 0);
    // For this name the width is set to 120 in Draw, although the picture in the archive is only 4
    // wide.
    EXPECT_EQ(w.frameWidth, 120);
}

TEST_F(ElementFixture, HousingMapsShiftNumberedPicturesAndDrawOtherNamesInPlace) {
    ElementArchives().slots[0] = Archive({{"2100605", StripPicture(2, 2, 1)}, {"abc", StripPicture(2, 2, 1)}});
    TElmHandle e;
    e.LoadFrames("2100605");
    e.pictureName = "2100605";
    e.Draw(10, 10, 0, 3, 21005);  // tint ignored, shifted by (34, -6)
    // (10, 10) shifted by (34, -6) is (44, 4). The untouched colour 0x1000 shows that tint 3 had
    // no effect.
    EXPECT_EQ(At(44, 4), 0x1000);
    EXPECT_EQ(At(10, 10), 0);
    TElmHandle b;
    b.LoadFrames("abc");
    b.pictureName = "abc";
    Clear();
    b.Draw(20, 20, 0, 0, 22000);  // a name that is no number: drawn where it stands, unshifted
    EXPECT_EQ(At(20, 20), 0x1000);
    Clear();
    b.Draw(20, 20, 0, 0, 25000);
    EXPECT_EQ(At(20, 20), 0x1000);
}

// On the ship's deck the map pass draws each deck element by the number its picture name carries: the
// pieces 300 and above never, 107 and 100..199 as their first strip only, the steering-state pieces
// (6, 18 ...) not while no steering state is set, and the rest, the rail 25 among them, whole.
TEST_F(ElementFixture, TheDeckPassDrawsElementsByTheirPieceNumber) {
    struct OnDeck final : SeaServices {
        bool DeckShown() override { return true; }
    } deck;
    // The deck object is a local, so the slot has to be emptied before the test ends or it would
    // keep a pointer to a destroyed object.
    SeaServicesSlot().Install(&deck);
    // In these names the last three digits give the piece number: 3107 is piece 107, 9150 is 150,
    // 1300 is 300 and 9018 is 18.
    const std::vector<std::string> names = {"3107", "9150", "240", "25", "3", "1300", "6", "9018"};
    WsgSceneSpec background = SmallScene("9902");  // a deck's background: its elements' strips are whole frames
    std::vector<fixtures::MrgEntry> pictures;
    for (size_t i = 0; i < names.size(); ++i) {
        // Four frames of 4 x 10 stacked: a strip is the first frame, a whole draw all forty rows.
        background.layers[1].push_back({0, names[i], 4, 10, static_cast<uint16_t>(10 * i), 0, 3});
        pictures.push_back({names[i], StripPicture(4, 10, 4)});
    }
    ElementArchives().slots[0] = Archive(pictures);
    Layouts(0, {{"9902", fixtures::BuildWsgScene(background)}});
    S().LoadScene("9902");
    Made<Tzor_MapCtrl> map;
    SceneFramePic.SetSize(800, 600);
    // Clear covers only 100 x 100 pixels, so the larger picture is wiped here by hand. A leftover
    // pixel would pass for a drawn element.
    for (int32_t y = 0; y < 600; ++y) std::fill_n(SceneFramePic.Row(y), 800, uint16_t{0});
    map->DrawMap(0);
    SeaServicesSlot().Install(nullptr);
    struct Shown {
        bool top, lower;
    };
    const Shown expected[] = {{true, false}, {true, false}, {true, true}, {true, true},
                              {true, true},  {false, false}, {false, false}, {false, false}};
    for (size_t i = 0; i < names.size(); ++i) {
        // The elements stand 10 pixels apart and are 4 wide, so x = 10 * i + 1 lies inside element
        // i alone.
        const int32_t x = static_cast<int32_t>(10 * i) + 1;
        // Row 2 lies in the first strip (rows 0 to 9) and row 25 in the third (20 to 29). Both lit
        // means a whole draw, the first alone a strip, neither a skipped piece.
        EXPECT_EQ(At(x, 2) != 0, expected[i].top) << names[i];
        EXPECT_EQ(At(x, 25) != 0, expected[i].lower) << names[i];
    }
}

TEST(ElementTimer, MarksOnceAndReArmsWhenElapsed) {
    FrameTick = 500;
    TQuenTime t;
    t.Mark();
    FrameTick = 700;
    t.Mark();  // not armed: the start stays
    EXPECT_EQ(t.start, 500);
    EXPECT_FALSE(t.HasElapsed(201));
    EXPECT_TRUE(t.HasElapsed(200));
    // A successful check arms the timer again, so that the next Mark takes a new start. The failed
    // check before it left the timer alone; otherwise a later Mark would push the start forward
    // and the interval might not end.
    EXPECT_EQ(t.armed, 1);
    // Past 2^31 the signed tick wraps and the difference still holds.
    FrameTick = 0x7FFFFFF0u;
    t.armed = 1;
    t.Mark();
    FrameTick = 0x80000010u;
    // 0x80000010 - 0x7FFFFFF0 = 0x20, which is 32. Comparing the two ticks directly as signed
    // numbers would put the later one first.
    EXPECT_TRUE(t.HasElapsed(32));
}

}  // namespace
