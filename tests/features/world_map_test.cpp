// The world map window: where a place lands on the world picture, which page the view follows, how the
// arrows page, and what a frame draws (pictures, markers on every second frame, the search's minute).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/frametick.h"
#include "base/global.h"
#include "sea/windows/vosk_mapform.h"
#include "sea/windows/world_map_markers.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

using worldmap::Page;

// Pictures are numbered by name; draws are kept with where they went.
struct WmRecordingPainter : UiPainter {
    struct Drawn {
        std::string name;
        int32_t x, y;
        UiRect source;
    };
    std::vector<std::string> names;
    std::vector<Drawn> drawn;
    int32_t labels = 0;
    // An unknown name is added instead of failing, so a misspelt picture name shows up only when a
    // test looks for the right one. Names are never removed, which keeps an index valid for the
    // painter's whole life.
    int32_t FindPic(std::string_view name) override {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return static_cast<int32_t>(i);
        names.emplace_back(name);
        return static_cast<int32_t>(names.size() - 1);
    }
    void DrawPic(int32_t pic, int32_t x, int32_t y, bool) override { drawn.push_back({names.at(size_t(pic)), x, y, {}}); }
    void DrawPicRect(int32_t pic, int32_t x, int32_t y, const UiRect& r, bool) override {
        drawn.push_back({names.at(size_t(pic)), x, y, r});
    }
    bool IsOpaqueAt(int32_t, int32_t, int32_t) override { return false; }
    // Only the number of texts is kept. The result is the y for a following line, 15 pixels
    // further down.
    int32_t DrawText(int32_t, int32_t, int32_t y, int32_t, uint16_t, uint16_t, int32_t, int32_t, std::string_view, bool) override {
        ++labels;
        return y + 15;
    }
    int32_t TextWidth(int32_t, std::string_view t, int32_t) override { return 8 * int32_t(t.size()); }
    void FillRect(const UiRect&, uint16_t) override {}
    void DrawItemIcon(int32_t, int32_t, uint32_t, bool) override {}

    // Returns copies, so a test can hold one frame's draws while the next Frame clears the list.
    std::vector<Drawn> Named(const std::string& name) const {
        std::vector<Drawn> out;
        for (const Drawn& d : drawn)
            if (d.name == name) out.push_back(d);
        return out;
    }
};

// For map 9000 the numbers are 12816 x 0.0313 = 401.14 -> 401 and -9600 x 0.0313 = -300.48 ->
// -300. The 6 is taken off after rounding; doing it the other way round could change which
// neighbour an exact half goes to.
TEST(WorldMapPoints, ScaledFromTheRegionOriginWithHalvesToEven) {
    // (12816 + 6400) x 0.0313 = 601.46 -> 601; 4800 x 0.0313 = 150.24 -> 150; less 6 each.
    EXPECT_EQ(worldmap::ScaledPoint(1000, 6400, 4800), (UiPoint{595, 144}));
    // 9000 lies north of 1000: (12816, -9600).
    EXPECT_EQ(worldmap::ScaledPoint(9000, 0, 0), (UiPoint{401 - 6, -300 - 6}));
    EXPECT_EQ(worldmap::SearchedPlayerPoint(9000, 0, 0), worldmap::ScaledPoint(9000, 0, 0));
    // 10000 x 0.0313 = 313 exactly; 500 x 0.0313 = 15.65 -> 16; a map without a region starts at (0, 0).
    EXPECT_EQ(worldmap::ScaledPoint(6000, 10000, 500), (UiPoint{307, 10}));
    // Exact halves go to the even neighbour: 5000 -> 156.5 -> 156, 15000 -> 469.5 -> 470.
    EXPECT_EQ(worldmap::ScaledPoint(6000, 5000, 15000), (UiPoint{150, 464}));
}

// The three lookups agree on the world map but not everywhere: map 1705 gives (7, 110) for the own
// marker and (16, 129) for a server mark. HiddenPoint is still a point, placed out of view, while
// nullopt means that no rule covers the map.
TEST(WorldMapPoints, EachMarkerKindByItsRules) {
    struct Case {
        const char* what;
        std::optional<UiPoint> got, want;
    };
    const Case cases[] = {
        {"own, world map", worldmap::OwnMarkerPoint(0, 1000, 6400, 4800), UiPoint{595, 144}},
        {"own, island 9135", worldmap::OwnMarkerPoint(0, 9135, 10, 10), UiPoint{464, -286}},
        {"own, 9122 is off screen", worldmap::OwnMarkerPoint(0, 9122, 10, 10), worldmap::HiddenPoint},
        {"own, 9353 fixed", worldmap::OwnMarkerPoint(0, 9353, 4000, 4000), UiPoint{1426, -521}},
        {"own, group 17 interior", worldmap::OwnMarkerPoint(1, 1705, 1, 1), UiPoint{7, 110}},
        {"server, group 17 differs", worldmap::ServerMarkPoint(1705, 1, 1), UiPoint{16, 129}},
        {"own, a city's map", worldmap::OwnMarkerPoint(1, 9606, 1, 1), UiPoint{438, 240}},
        {"own, hidden interior", worldmap::OwnMarkerPoint(1, 10305, 1, 1), worldmap::HiddenPoint},
        {"own, override last", worldmap::OwnMarkerPoint(1, 15940, 1, 1), UiPoint{215, 86}},
        {"server, 9353 whatever x and y", worldmap::ServerMarkPoint(9353, 999, 999), UiPoint{1426, -521}},
        {"server, world map scaled", worldmap::ServerMarkPoint(1000, 6400, 4800), UiPoint{595, 144}},
        {"server, island group 91", worldmap::ServerMarkPoint(9120, 1, 1), UiPoint{271, 209}},
        {"searched, village house", worldmap::SearchedPlayerPoint(23120, 1, 1), UiPoint{977, 76}},
        {"searched, far at sea", worldmap::SearchedPlayerPoint(9810, 1, 1), UiPoint{-2000, -2000}},
        {"searched, 16070", worldmap::SearchedPlayerPoint(16070, 1, 1), UiPoint{1228, -551}},
        // A map no row covers has no point.
        {"own, uncovered interior", worldmap::OwnMarkerPoint(1, 4321, 1, 1), std::nullopt},
        {"server, uncovered", worldmap::ServerMarkPoint(4321, 1, 1), std::nullopt},
        {"own, uncovered island", worldmap::OwnMarkerPoint(0, 9500, 1, 1), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

// The page the view comes from is an input, because some rules set the column alone and keep the
// old row: map 1000 turns (3, 1) into (1, 1). Where no rule applies the old page comes back
// unchanged.
TEST(WorldMapPages, FollowTheOwnRegion) {
    struct Case {
        uint8_t kind;
        int32_t map;
        Page from, want;
    };
    const Case cases[] = {
        {0, 1000, {3, 1}, {1, 1}},     // column only: the row stays
        {0, 7000, {0, 0}, {2, 0}},
        {0, 9135, {3, 1}, {0, -1}},    // islands stop at step 2
        {0, 9151, {0, 0}, {2, -2}},
        {0, 9114, {3, 1}, {3, 1}},     // 9xxx outside groups 93 and 98: no page rule
        {0, 9804, {0, 0}, {3, 1}},
        {1, 13050, {3, 1}, {1, 0}},    // pass 4 sets both
        {1, 23120, {3, 1}, {1, 1}},    // pass 3 names the column only
        {1, 1705, {2, -2}, {0, -2}},   // group 17: column 0
        {1, 102, {0, 0}, {2, 1}},
        {1, 1270, {0, 1}, {3, 1}},     // column 3 only
        {1, 4321, {2, 1}, {2, 1}},     // nothing covers it
    };
    for (const Case& c : cases)
        EXPECT_EQ(worldmap::FollowPage(c.kind, c.map, c.from), c.want) << int(c.kind) << " " << c.map;
}

// The painter is installed while the members are being built, before the manager, scene and window
// exist, so these already find it in place. The destructor puts the previous painter back before
// the recording one is destroyed.
struct WorldMapWindow : ::testing::Test {
    WmRecordingPainter painter;
    UiPainter* before = SetPainter(&painter);
    Made<Tzor_MenuHandler> manager;
    Made<Tzor_SceneCtrl> scene;
    Made<Tzor_ManManager> men;
    Made<TVosk_MapForm> map;

    WorldMapWindow() {
        // The own character stands on map 1000 at (6400, 4800).
        men->ownId = 77;
        // The number must equal ownId, because the result of OwnCharacter is dereferenced below
        // without a check.
        men->AddMan(77);
        Tzor_Man& own = *men->OwnCharacter();
        own.mapNumber = 1000;
        own.x = 6400;
        own.y = 4800;
        map->visible = true;
        map->viewState = 1;
    }
    ~WorldMapWindow() override { SetPainter(before); }
    // Clears the draws but not the label count, which adds up over the frames of a test.
    void Frame() {
        painter.drawn.clear();
        map->Update(*manager);
    }
    // Writes the start page directly and runs no frame between presses, so the page following
    // cannot interfere and each case stands alone.
    std::pair<int32_t, int32_t> PageAfter(Page start, const std::string& presses) {
        map->pageColumn = start.column;
        map->pageRow = start.row;
        for (char p : presses) {
            if (p == 'L') map->PageLeftClick();
            if (p == 'R') map->PageRightClick();
            if (p == 'U') map->PageUpClick();
            if (p == 'D') map->PageDownClick();
        }
        return {map->pageColumn, map->pageRow};
    }
};

// Repeated presses show the limits: UUU from (2, 0) ends at row -2, UU from (0, 0) at row -1, and
// LLL at column -1. A sideways step may also change the row, as R from (1, 1) lands on (2, 0), so
// column and row cannot be checked apart.
TEST_F(WorldMapWindow, ArrowsPageWithinTheirBounds) {
    struct Case {
        Page start;
        const char* presses;
        std::pair<int32_t, int32_t> want;
    };
    const Case cases[] = {
        {{0, 1}, "R", {0, 1}},          // blocked
        {{2, -1}, "R", {2, -1}},
        {{2, -1}, "L", {2, -1}},
        {{2, -2}, "R", {2, -2}},
        {{3, 0}, "U", {3, 0}},          // columns other than 0 and 2 keep row 0
        {{2, 0}, "UUU", {2, -2}},
        {{0, 0}, "UU", {0, -1}},
        {{0, 0}, "LLL", {-1, 0}},
        {{2, 1}, "L", {2, 1}},
        {{3, -2}, "L", {2, 0}},          // the row comes back first
        {{2, 1}, "R", {3, 1}},          // (3, 1) keeps its row
        {{-1, 1}, "R", {0, 1}},         // column 0 keeps its row
        {{1, 1}, "R", {2, 0}},
        {{3, 1}, "RDD", {3, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(PageAfter(c.start, c.presses), c.want) << c.presses;
    // Pressing an arrow sets the flag, and a set flag keeps the next frames from moving the view
    // back to the character's own region.
    map->pageFlag = false;
    map->PageUpClick();
    EXPECT_TRUE(map->pageFlag);
}

// Column 1 is reached by following the character, since no arrow was pressed. Its view starts 400
// pixels into the world picture, which puts one picture at -400, the other at 400 and the marker
// at 595 - 400 = 195.
TEST_F(WorldMapWindow, StandingOnMap1000DrawsPageOneWithTheOwnMarkerEverySecondFrame) {
    Frame();
    EXPECT_EQ(map->pageColumn, 1);
    const auto west = painter.Named("Map031"), east = painter.Named("Map030");
    ASSERT_EQ(west.size(), 1u);
    ASSERT_EQ(east.size(), 1u);
    EXPECT_EQ((std::pair{west[0].x, west[0].y}), (std::pair{-400, 0}));
    EXPECT_EQ((std::pair{east[0].x, east[0].y}), (std::pair{400, 0}));
    EXPECT_GT(painter.labels, 10);
    EXPECT_EQ(painter.Named("Map018").size(), 4u);
    // The marker blinks: drawn on one frame of two, at (595 - 400, 144) from the right half of "inf005".
    const auto first = painter.Named("inf005");
    Frame();
    const auto second = painter.Named("inf005");
    // Which of the two frames shows the marker is left open; the sum demands that exactly one
    // does.
    ASSERT_EQ(first.size() + second.size(), 1u);
    const auto& m = first.empty() ? second[0] : first[0];
    EXPECT_EQ((std::pair{m.x, m.y}), (std::pair{195, 144}));
    EXPECT_EQ(m.source, (UiRect{12, 0, 24, 12}));
}

TEST_F(WorldMapWindow, PageOneIgnoresTheRowAndAnUnlistedPageDrawsOnlyNamesAndMarkers) {
    // Without the flag the frame would follow map 1000 back to column 1, and the page (3, -1)
    // further down could not be tested.
    map->pageFlag = true;
    map->pageColumn = 1;
    map->pageRow = 1;
    Frame();
    EXPECT_EQ(painter.Named("Map031").size(), 1u);
    EXPECT_EQ(map->ViewOffset(), (UiPoint{400, 0}));
    map->pageColumn = 3;
    map->pageRow = -1;
    Frame();
    EXPECT_TRUE(painter.Named("Map030").empty());
    EXPECT_TRUE(painter.Named("Map024").empty());
    EXPECT_EQ(painter.Named("Map018").size(), 4u);
}

// Two separate rhythms are at work: the marks blink from frame to frame, while the searched point
// depends on whether FrameTick is even. That is why one part repeats frames and the other changes
// the tick.
TEST_F(WorldMapWindow, ServerMarksAndTheSearchedPlayerForOneMinute) {
    map->marks[0] = {9353, 1, 1};
    map->marks[1] = {4321, 1, 1};  // uncovered: not drawn
    map->markCount = 2;
    FrameTick = 100'000;  // even: the searched point may show
    scene->searchMap = 1000;
    scene->searchX = 6400;
    scene->searchY = 4800;
    // The search is 59,999 ms old, the last millisecond at which it should still show.
    scene->searchTick = 100'000 - 59'999;
    Frame();
    if (painter.Named("inf006").empty()) Frame();  // the blink's other frame
    ASSERT_EQ(painter.Named("inf006").size(), 1u);
    const UiPoint o = map->ViewOffset();
    EXPECT_EQ(painter.Named("inf006")[0].x, 1426 - o.x);
    // FrameTick did not move: the frame that drew the marks had an even tick.
    ASSERT_EQ(painter.Named("fpoint").size(), 1u);
    // The point is moved by the view's offset and then 5 to the right: 595 - 400 + 5 = 200.
    EXPECT_EQ(painter.Named("fpoint")[0].x, 595 - o.x + 5);
    EXPECT_EQ(painter.Named("fpoint")[0].source, (UiRect{0, 0, 12, 12}));
    // An odd tick draws no searched point; one millisecond past the minute forgets it.
    FrameTick = 100'001;
    // Moves the start along with the tick so that the age stays 59,999 ms; only the odd tick can
    // then hide the point. Two frames cover both halves of the blink.
    scene->searchTick = 100'001 - 59'999;
    Frame();
    Frame();
    EXPECT_TRUE(painter.Named("fpoint").empty());
    // The age is now 160,002 - 40,002 = 120,000 ms. The tick is even again, so the missing point
    // is due to the expiry and not to the odd-tick rule.
    FrameTick = 100'002 + 60'000;
    Frame();
    Frame();
    EXPECT_EQ(scene->searchTick, 0u) << "the expired search is forgotten";
    EXPECT_TRUE(painter.Named("fpoint").empty());
    // FrameTick is global, so the value must not leak into later tests.
    FrameTick = 0;
}

// Update has to run for a hidden window too, because that is where the flag and the view state are
// reset; the next opening then starts by following the character again.
TEST_F(WorldMapWindow, HidingResetsTheFollowFlagAndABattleDrawsNothing) {
    map->pageFlag = true;
    map->visible = false;
    Frame();
    EXPECT_FALSE(map->pageFlag);
    EXPECT_EQ(map->viewState, 0);
    map->visible = true;
    scene->sceneKind = 2;
    // Set once more because the hidden frame cleared it; the last check therefore shows that the
    // battle frame does its own reset.
    map->pageFlag = true;
    Frame();
    EXPECT_TRUE(painter.drawn.empty());
    EXPECT_FALSE(map->pageFlag);
}

}  // namespace
