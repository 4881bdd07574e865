// The plots of a housing map (188/16 and 188/34): the controller's records, the element values of the
// houses, doors and signboards, the upper-floor door of the own house, and the floor map numbers.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "housing/mirv_homehandle.h"
#include "housing/rald_house_interior.h"
#include "housing/handlers/house_plots.h"
#include "handlers/routing.h"
#include "platform/codepage.h"
#include "service_bench.h"
#include "support/tempdir.h"
#include "world/interior.h"
#include "world/scene_elements.h"
#include "media/zor_file.h"

namespace svcbench {
namespace {

// Village maps number their house floors from 23000 and town maps from 24000. The two kinds also
// have different element counts, 100 for a village and 87 for a town, so the tests use one map of
// each.
constexpr uint16_t Village = 21000, Town = 22000;

struct PlotSpec {
    // Owner 0 is an empty plot. In a list it still gets a record, but in an update it removes the
    // record with that plot number.
    int32_t owner = 0, tenant = 0;
    uint8_t plot = 1, style = 0, groundDoor = 1, upperDoor = 1, sign = 0;
    std::string name{};  // GBK
};

// Builds one 30-byte entry: two 4-byte ids, five single bytes, then a name field of 17 bytes made
// of a length byte and up to 16 bytes of text padded with zeros. A test name must stay within 16
// bytes, since the resize would cut the text while the length byte still counted all of it.
std::string PlotEntry(const PlotSpec& p) {
    std::string s = I32(p.owner) + I32(p.tenant) + U8(p.plot) + U8(p.style) + U8(p.groundDoor) + U8(p.upperDoor) + U8(p.sign);
    std::string name = U8(static_cast<uint8_t>(p.name.size())) + p.name;
    name.resize(17, '\0');
    return s + name;
}

// The body carries no entry count, so the number of plots can only follow from its length: 3 bytes
// of header plus 30 for each entry.
std::string PlotList(uint16_t map, const std::vector<PlotSpec>& plots) {
    std::string s = U8(16) + U16(map);
    for (const PlotSpec& p : plots) s += PlotEntry(p);
    return s;
}

std::string PlotUpdate(uint16_t map, const PlotSpec& p) { return U8(34) + U16(map) + PlotEntry(p); }

struct HousePlots : ServiceBench {
    void SetUp() override {
        ServiceBench::SetUp();
        // The element values are reached through a global accessor and would carry over from an
        // earlier test, so each test starts with none, as before the first list.
        HouseElementValues().clear();
        // Kind 1 lets a list write the element values. With kind 0 the same message changes the
        // records alone.
        scene().sceneKind = 1;
    }
    // The result of the dispatch is dropped, so tests of cut or oversized bodies judge by the
    // state left behind.
    void Route(const std::string& body) { DispatchGuarded(188, body); }
    Tmirv_homeHandle& Home() { return the<Tmirv_homeHandle>(); }
    std::vector<int32_t>& Values() { return HouseElementValues(); }
    // Keeps the order of the records, so a comparison also shows where an update appended or
    // rewrote.
    std::vector<uint8_t> PlotNumbers() {
        std::vector<uint8_t> out;
        for (const Rmirv_EmptySpace& r : Home().plotRecords) out.push_back(r.plot);
        return out;
    }
};

TEST(HouseMapNumbers, BothFormsAgreeOnEveryHousingMapAndPlot) {
    for (uint16_t map = 21000; map <= 22006; ++map) {
        // The numbers between the last village and the first town are no housing maps. The call
        // throws for 21500, which would end the loop early.
        if (map > 21009 && map < 22000) continue;
        for (int plot = 0; plot <= 30; ++plot) {
            // Plot 0 and plots above 23 are treated as plot 1 instead of being refused.
            const int32_t p = plot == 0 || plot > 23 ? 1 : plot;
            // Each plot takes two consecutive numbers, the odd one for the ground floor and the
            // next for the upper. Map 22006 with plot 23 gives 24000 + 600 + 46 - 1 = 24645.
            const int32_t ground = map < 22000 ? 23000 + 100 * (map - 21000) + 2 * p - 1 : 24000 + 100 * (map - 22000) + 2 * p - 1;
            EXPECT_EQ(Tmirv_homeHandle::HouseMapNumber(map, static_cast<uint8_t>(plot)), ground) << map << " " << plot;
        }
    }
    EXPECT_EQ(Tmirv_homeHandle::HouseMapNumber(21003, 1), 23301);
    EXPECT_EQ(Tmirv_homeHandle::HouseMapNumber(9000, 1), 0);
    EXPECT_THROW(Tmirv_homeHandle::HouseMapNumber(21500, 1), RangeError);
}

TEST_F(HousePlots, AnEmptyListEmptiesTheRecordsAndResetsTheVillageElements) {
    Route(PlotList(Village, {{.owner = 9, .plot = 2}}));
    ASSERT_EQ(Home().plotRecords.size(), 1u);
    Route(PlotList(Village, {}));
    EXPECT_TRUE(Home().plotRecords.empty());
    EXPECT_TRUE(Home().plotEntries.empty());
    EXPECT_TRUE(Home().sceneEntries.empty());
    ASSERT_EQ(Values().size(), 100u);
    // A reset leaves two values: 2 for the fixed elements, which updates do not touch, and 5 for
    // those a plot may fill. Here 31 + 69 covers all 100.
    EXPECT_EQ(std::count(Values().begin(), Values().end(), 2), 31);
    EXPECT_EQ(std::count(Values().begin(), Values().end(), 5), 69);
    EXPECT_EQ(Values()[99], 2);

    Route(PlotList(Town, {}));
    ASSERT_EQ(Values().size(), 87u);
    EXPECT_EQ(std::count(Values().begin(), Values().end(), 2), 21);
}

// For an owned plot the house value starts with 2, for an empty one with 5. On owned plots a
// ground door of 2 fills the door element and 1 leaves it at 5. A sign of 0 leaves the signboard
// at 5, while any other here is added to 21030, so sign 4 gives 21034.
TEST_F(HousePlots, EntriesSetTheirHouseDoorAndSignboardElements) {
    struct Case {
        uint16_t map;
        PlotSpec plot;
        std::array<std::pair<int32_t, int32_t>, 3> elements;  // element, value
    } cases[] = {
        {Village, {.owner = 1, .plot = 5, .style = 3, .groundDoor = 2, .sign = 4}, {{{20, 2'100'003}, {21, 2'100'603}, {27, 21'034}}}},
        {Village, {.plot = 4, .style = 0}, {{{13, 5'100'000}, {14, 5}, {19, 5}}}},
        {Village, {.owner = 1, .plot = 23, .style = 1}, {{{54, 2'100'301}, {55, 5}, {52, 5}}}},
        {Town, {.owner = 1, .plot = 1, .style = 2, .groundDoor = 1}, {{{0, 2'200'691}, {3, 5}, {6, 5}}}},
        {Town, {.owner = 1, .plot = 13, .style = 12, .groundDoor = 2, .sign = 6}, {{{1, 2'200'806}, {4, 2'200'606}, {2, 21'036}}}},
        {Town, {.plot = 13, .style = 0}, {{{1, 5'200'806}, {4, 5'200'606}, {2, 5}}}},
        {Town, {.owner = 1, .plot = 4, .style = 14, .groundDoor = 2}, {{{22, 2'200'003}, {24, 2'200'603}, {26, 5}}}},
    };
    // Every list resets the elements before its entries are applied, so the cases can share one
    // fixture without seeing each other's values.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.map << " plot " << int(c.plot.plot));
        Route(PlotList(c.map, {c.plot}));
        for (auto [element, value] : c.elements) EXPECT_EQ(Values().at(static_cast<size_t>(element)), value) << element;
    }
    // A plot beyond the map's plots changes no element but keeps its record.
    Route(PlotList(Town, {{.owner = 3, .plot = 23, .style = 5}}));
    // The 66 fives of a bare town reset are all back, so the values the last case set for plot 4
    // are gone too.
    EXPECT_EQ(std::count(Values().begin(), Values().end(), 5), 87 - 21);
    EXPECT_EQ(PlotNumbers(), std::vector<uint8_t>{23});
}

TEST_F(HousePlots, ListRecordsTakeFloorMapsNamesAndTheTablesPrices) {
    Home().plots = {{Village, 2, "addr"}};
    Home().plotPrices = {{Village, 2, 100, 900}};
    const std::string name = platform::Utf8ToGbk("张三丰");
    Route(PlotList(Village, {{.owner = 7, .tenant = 8, .plot = 2, .style = 3, .groundDoor = 2, .upperDoor = 1, .sign = 5, .name = name}}));
    // This reference points into the record vector, so it must not be used after the second list
    // below replaces the records.
    const Rmirv_EmptySpace& r = Home().plotRecords.at(0);
    EXPECT_EQ(r.map, Village);
    EXPECT_EQ(r.ownerId, 7);
    EXPECT_EQ(r.tenantId, 8);
    // Plot 2 of map 21000 gives 23000 + 0 + 4 - 1 = 23003, and the upper floor is the number after
    // it.
    EXPECT_EQ(r.groundMap, 23003);
    EXPECT_EQ(r.upperMap, 23004);
    EXPECT_EQ(r.signboardName, name);
    EXPECT_EQ(r.landPrice, 100);
    EXPECT_EQ(r.housePrice, 900);
    EXPECT_EQ(r.address, "addr");
    EXPECT_EQ(Home().plotEntries.at(0).size(), 30u);
    // Outside the housing scenes only the records follow.
    scene().sceneKind = 0;
    // Three nines match neither the size nor the values of a reset, so any write to the elements
    // would show.
    Values().assign(3, 9);
    Route(PlotList(Village, {{.plot = 1}, {.plot = 2}}));
    EXPECT_EQ(Home().plotRecords.size(), 2u);
    EXPECT_EQ(Values(), (std::vector<int32_t>{9, 9, 9}));
}

TEST_F(HousePlots, UpdatesAppendRewriteAndRemoveByPlotNumberKeepingWholeNames) {
    const std::string name = platform::Utf8ToGbk("李四");
    Route(PlotUpdate(Village, {.owner = 5, .plot = 3, .name = name}));  // into an empty list
    EXPECT_EQ(Home().plotRecords.at(0).signboardName, name);
    Route(PlotUpdate(Village, {.owner = 6, .plot = 7, .name = name}));  // appended
    // Plot 3 is found by its number alone, and the record then takes the map of the update. Its
    // floor map is worked out anew as 23000 + 100 + 6 - 1 = 23105.
    Route(PlotUpdate(21001, {.owner = 9, .plot = 3, .style = 4, .name = name}));  // rewritten: the map is not compared
    EXPECT_EQ(PlotNumbers(), (std::vector<uint8_t>{3, 7}));
    for (const Rmirv_EmptySpace& r : Home().plotRecords) EXPECT_EQ(r.signboardName, name);
    EXPECT_EQ(Home().plotRecords[0].ownerId, 9);
    EXPECT_EQ(Home().plotRecords[0].map, 21001);
    EXPECT_EQ(Home().plotRecords[0].groundMap, 23105);
    Route(PlotUpdate(Village, {.owner = 0, .plot = 9}));  // no record: nothing
    EXPECT_EQ(PlotNumbers(), (std::vector<uint8_t>{3, 7}));
    Route(PlotUpdate(Village, {.owner = 0, .plot = 3}));  // removed
    EXPECT_EQ(PlotNumbers(), (std::vector<uint8_t>{7}));
    EXPECT_EQ(Home().plotEntries.size(), 1u);

    // A body without a whole entry changes nothing.
    Route(PlotUpdate(Village, {.owner = 4, .plot = 8}).substr(0, 32));
    // A whole update is 33 bytes, 3 of header and 30 of entry, so the 32 sent are one byte short
    // and plot 8 is not added.
    EXPECT_EQ(PlotNumbers(), (std::vector<uint8_t>{7}));
}

TEST_F(HousePlots, UpdatesPatchTheElementsAndRefreshTheScenePictures) {
    TempDir dir;
    const auto dataRoot = DataRoot(), programRoot = ProgramRoot();
    // The temporary roots apply only while the scene handle is made. The saved ones are put back
    // before any message is routed.
    SetRoots(dir.path(), dir.path());
    Made<TQuen_SceneHandle> interior;
    SetRoots(dataRoot, programRoot);
    Route(PlotList(Village, {{.owner = 1, .plot = 4, .style = 2}}));
    EXPECT_EQ(Values()[13], 2'100'002);
    Route(PlotUpdate(Village, {.plot = 4, .style = 0}));
    EXPECT_EQ(Values()[13], 5'100'000);
    // An update reaches both the value list and the scene element. The value 5'100'000 gives state
    // 5, while the 2'100'003 below gives state 1 with the whole number as picture name.
    EXPECT_EQ(interior->Element(3, 13).state, 5);
    Route(PlotUpdate(Village, {.owner = 2, .plot = 5, .style = 3, .sign = 1}));
    EXPECT_EQ(interior->Element(3, 20).state, 1);
    EXPECT_EQ(interior->Element(3, 20).pictureName, "2100003");
    EXPECT_EQ(interior->Element(3, 27).pictureName, "21031");
    EXPECT_EQ(interior->Element(3, 2).state, 1);  // a fixed element (2) is left alone

    // A negative tenant stops the pictures but the record has been taken.
    Route(PlotUpdate(Village, {.owner = 3, .tenant = -1, .plot = 6, .style = 1}));
    EXPECT_EQ(Home().plotRecords.back().plot, 6);
    EXPECT_EQ(Values()[33], 5);
    // An update before any list has no elements to patch.
    Values().clear();
    Route(PlotUpdate(Village, {.owner = 3, .plot = 6, .style = 1}));
    EXPECT_TRUE(Values().empty());
    // The archives are also reached through a global accessor, so the picture slot is emptied here
    // and not left filled for later tests.
    ElementArchives().slots[SceneElementArchives::PicSlot].reset();
}

TEST_F(HousePlots, TheOwnHousesUpperDoorFollowsItsPlot) {
    // The own house is found from the map the player stands on: 23000 + 300 + 6 - 1 = 23305 is the
    // ground floor of plot 3.
    men().FindMan(scenetest::OwnId)->mapNumber = 23305;  // village 21003, plot 3
    Route(PlotList(21003, {{.plot = 2, .upperDoor = 1}, {.plot = 3, .upperDoor = 2}}));
    EXPECT_EQ(the<TRALD_KDraw>().upperDoorState, 2);
    // The door follows updates under scene kind 8 as well, not just under the kind 1 set up for
    // the list.
    scene().sceneKind = 8;
    Route(PlotUpdate(21003, {.owner = 1, .plot = 3, .upperDoor = 1}));
    EXPECT_EQ(the<TRALD_KDraw>().upperDoorState, 1);
    Route(PlotUpdate(21003, {.owner = 1, .plot = 4, .upperDoor = 2}));
    // Plot 3 was also the last entry of the list above, so it is this update for plot 4 that shows
    // the door ignores other plots.
    EXPECT_EQ(the<TRALD_KDraw>().upperDoorState, 1);
}

TEST_F(HousePlots, AShortListReachesNeitherRoutine) {
    Route(PlotList(Village, {{.owner = 1, .plot = 1}}));
    // Only one of the two map bytes is there, so the records and elements of the list before must
    // stay as they were.
    Route(U8(16) + U8(1));
    EXPECT_EQ(Home().plotRecords.size(), 1u);
    EXPECT_EQ(Values().size(), 100u);
    // More than 255 entries end both routines.
    std::vector<PlotSpec> many(256, PlotSpec{.owner = 1, .plot = 1});
    Route(PlotList(Town, many));
    EXPECT_EQ(Home().plotRecords.size(), 1u);
    // A town list that got through would have resized the values to 87, so 100 shows the village's
    // elements were kept.
    EXPECT_EQ(Values().size(), 100u);
}

}  // namespace
}  // namespace svcbench
