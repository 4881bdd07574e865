// The housing controller: plot and floor numbering, exits, presses on the housing maps, the current
// house, the furniture menu and the texts over the plots.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/hook.h"
#include "housing/mirv_homehandle.h"
#include "housing/windows/mirv_dialogs.h"
#include "housing/windows/mirv_pickup.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_menuhandler.h"

namespace house_interior_plots_test {

Rmirv_EmptySpace Sold(uint16_t map, uint8_t plot, int32_t owner, uint8_t kind, uint8_t upperDoor = 1) {
    Rmirv_EmptySpace r;
    r.map = map;
    r.plot = plot;
    r.ownerId = owner;
    r.style = kind;
    r.groundMap = Tmirv_homeHandle::PlotToHouseMap(map, plot);
    r.upperMap = static_cast<uint16_t>(r.groundMap + 1);
    r.groundDoor = 1;
    r.upperDoor = upperDoor;
    return r;
}

TEST(HousePlots, NumberingBothWays) {
    struct Case {
        uint16_t map;
        uint8_t plot;
        uint16_t ground;
    };
    const Case cases[] = {{21000, 1, 23001}, {21009, 23, 23945}, {22006, 22, 24643}, {22000, 13, 24025},
                          {21000, 0, 23001}, {21003, 24, 23301}};  // 0 and above 23 count as plot 1
    for (const Case& c : cases) EXPECT_EQ(Tmirv_homeHandle::PlotToHouseMap(c.map, c.plot), c.ground) << c.map << "/" << int(c.plot);
    const struct {
        uint16_t house, map;
        uint8_t plot;
    } back[] = {{23001, 21000, 1}, {23946, 21009, 23}, {24643, 22006, 22}, {24644, 22006, 22}, {23045, 21000, 23}};
    for (const auto& b : back) {
        const auto p = Tmirv_homeHandle::PlotOfHouseMap(b.house);
        EXPECT_EQ(p.map, b.map) << b.house;
        EXPECT_EQ(p.plot, b.plot) << b.house;
    }
    // Rooms past the 23rd plot and maps outside the house series name no plot.
    for (uint16_t h : {23047, 23099, 24048, 22999, 25001})
        EXPECT_THROW(Tmirv_homeHandle::PlotOfHouseMap(h), RangeError) << h;
}

TEST(HousePlots, TableHoldsEveryPlotOnceInTheMapOrder) {
    Tmirv_homeHandle home;
    ASSERT_EQ(home.plots.size(), Tmirv_homeHandle::PlotCount);
    EXPECT_EQ(home.plots[0].map, 21000);
    EXPECT_EQ(GbkToUtf8(home.plots[0].name), "百花村1号");
    EXPECT_EQ(home.plots[184].map, 22000);  // index 185: the first town
    EXPECT_EQ(GbkToUtf8(home.plots[184 + 21].name), "大理镇22号");
    EXPECT_EQ(home.plots[272].map, 21008);
    EXPECT_EQ(home.plots[318].map, 22004);
    EXPECT_EQ(home.plots[383].map, 22006);
    EXPECT_EQ(home.plots[383].plot, 22);
    EXPECT_EQ(home.plots[0].price, 1'000'000);
    EXPECT_EQ(home.plots[184].landTax, 1'600'000);
    const struct {
        int32_t index;
        uint8_t kind;
    } kinds[] = {{1, 1}, {18, 1}, {19, 7}, {23, 7}, {24, 1}, {185, 12}, {196, 12}, {197, 17}, {272, 17},
                 {273, 1}, {291, 7}, {319, 12}, {384, 17}, {0, 0}, {385, 0}};
    for (const auto& k : kinds) EXPECT_EQ(Tmirv_homeHandle::FirstKindOfPlotIndex(k.index), k.kind) << k.index;
}

TEST(HousePlots, ExitOfAGroundFloorAndNotOfAnUpperOne) {
    Tmirv_homeHandle home;
    home.plotRecords = {Sold(21000, 7, 5, 8), Sold(22006, 22, 5, 20)};
    home.exitFacing = 9;
    home.FindHouseExit(23014);  // upper floor of plot 7: nothing
    EXPECT_EQ(home.exitX, 0);
    EXPECT_EQ(home.exitFacing, 9);
    home.FindHouseExit(23013);
    EXPECT_EQ(std::pair(home.exitX, home.exitY), std::pair(214, 689));
    EXPECT_EQ(home.exitFacing, 2);
    home.FindHouseExit(24643);
    EXPECT_EQ(std::pair(home.exitX, home.exitY), std::pair(2456, 2069));
    EXPECT_EQ(home.exitFacing, 2);
    home.exitFacing = 9;
    home.FindHouseExit(23003);  // no house on plot 2: the facing stays
    EXPECT_EQ(home.exitFacing, 9);
    EXPECT_EQ(std::pair(home.exitX, home.exitY), std::pair(960, 311));
    EXPECT_THROW(home.FindHouseExit(24045), RangeError);  // town plot 23 does not exist
}

TEST(HousePlots, SoldListAnswersDoorsHousesAndTheCurrentHouse) {
    Tmirv_homeHandle home;
    home.plotRecords = {Sold(21000, 3, 5, 0), Sold(21000, 4, 6, 3, 2)};
    home.plotRecords[1].signboardName = "x";
    home.loanPeriodsLeft = 4;
    EXPECT_FALSE(home.IsHouseBuilt(23005));
    EXPECT_TRUE(home.IsHouseBuilt(23007));
    EXPECT_FALSE(home.IsHouseBuilt(23008));  // only ground floors are asked
    EXPECT_EQ(home.UpperDoorStateAt(23007), 2);
    EXPECT_EQ(home.UpperDoorStateAt(23008), 0);
    home.LoadCurrentHouse(23008);
    EXPECT_EQ(home.currentPlotIndex, 1);
    EXPECT_EQ(home.ownerId, 6);
    EXPECT_EQ(home.houseKind, 3);
    EXPECT_EQ(home.doorState2, 2);
    EXPECT_EQ(home.houseTax, 12'500);
    EXPECT_EQ(home.plotRecords[1].loanPeriodsLeft, 4);
    EXPECT_EQ(GbkToUtf8(home.houseAddress), "百花村4号");
    home.LoadCurrentHouse(23999);  // nothing found: everything stays
    EXPECT_EQ(home.ownerId, 6);
    home.ownPlots[0].plot = 1;
    home.ownPlots[5].plot = 2;
    EXPECT_FALSE(home.HasMaxPlots());
    home.ownPlots[3].plot = 9;
    EXPECT_TRUE(home.HasMaxPlots());
}

struct HousePress : ::testing::Test {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    Made<Tzor_MenuHandler> manager;
    Made<Tmirv_homeHandle> made;
    Tmirv_homeHandle& home = *made;
    int confirms = 0, menus = 0, inputs = 0;
    HousePress() {
        home.ownId = 5;
        home.plotRecords = {Sold(21000, 1, 5, 0), Sold(21000, 2, 6, 0), Sold(21000, 3, 6, 4)};
    }
    ~HousePress() override { Count(); }
    // Counts the windows a press opened (the buy question, the command menu, the price input) and
    // takes them away.
    void Count() {
        if (find<Tmirv_OkCancelForm>()) ++confirms;
        if (find<Tmirv_PickUpForm>()) ++menus;
        if (find<Tmirv_InPutForm>()) ++inputs;
        Drop<Tmirv_OkCancelForm>();
        Drop<Tmirv_PickUpForm>();
        Drop<Tmirv_InPutForm>();
    }
    template <class W> void Drop() {
        if (W* w = find<W>()) {
            manager->SetModal(false, w);
            manager->RemoveForm(w);
            delete w;
        }
    }
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(*commute).TakeOutgoing(); }
};

TEST_F(HousePress, PressesActByWhoOwnsThePlot) {
    // Plot 1's rectangle (2900, 120)-(3060, 180) exists on every village map; only the shown map counts.
    home.PlotMouseDown(2950, 150, 21001);
    Count();
    EXPECT_EQ(home.clickedPlotMap, 21001);
    EXPECT_EQ(confirms, 1);  // free land on 21001: the buy question
    ASSERT_EQ(Sent().size(), 1u);
    home.plotClickConsumed = false;
    home.PlotMouseDown(2950, 150, 21000);  // own bare land: the plot menu
    Count();
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(home.menuKind, 5);
    home.PlotMouseDown(900, 150, 21000);  // another owner's bare land
    EXPECT_EQ(notes.texts, std::vector<std::string>{"此空地不属于你的"});
    home.PlotMouseDown(1400, 300, 21000);  // a house: nothing
    home.plotRecords.push_back(Sold(21000, 4, 0, 0));
    home.PlotMouseDown(1800, 430, 21000);  // listed without an owner: land for sale
    Count();
    EXPECT_EQ(confirms, 2);
    confirms = 1;
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(menus + confirms, 2);
    home.plotClickConsumed = false;
    home.PlotMouseDown(3060, 180, 21000);  // right and bottom edges lie outside
    EXPECT_FALSE(home.plotClickConsumed);
    EXPECT_EQ(home.clickedPlotNo, 0);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(HousePress, FurnitureCategoriesOpenTheirWindows) {
    const struct {
        uint16_t kind;
        int32_t category;
        int menus, inputs;
    } cases[] = {{1, 1, 1, 0}, {16, 4, 1, 0}, {17, 5, 0, 0}, {25, 7, 0, 1}, {32, 8, 0, 1}, {72, 18, 0, 0},
                 {74, 19, 0, 0}, {75, 20, 0, 0}, {76, 21, 0, 0}, {77, 22, 0, 1}};
    for (const auto& c : cases) {
        menus = inputs = 0;
        home.FurnitureClicked(4, c.kind);
        Count();
        EXPECT_EQ(home.furnitureCategory, c.category) << c.kind;
        EXPECT_EQ(home.furnitureSlot, 5);
        EXPECT_EQ(std::pair(menus, inputs), std::pair(c.menus, c.inputs)) << c.kind;
    }
    home.FurnitureClicked(0, 78);  // an unknown kind keeps the category (22: the price input again)
    EXPECT_EQ(home.furnitureCategory, 22);
    EXPECT_THROW(home.FurnitureClicked(120, 1), RangeError);
}

TEST(HousePlots, LabelsSignboardsAndTheOwnerLine) {
    Tmirv_homeHandle home;
    home.plotRecords = {Sold(21000, 1, 5, 0), Sold(21000, 2, 6, 2)};
    home.plotRecords[1].signboardName = "Inn";
    home.FillPlotLabels();
    EXPECT_EQ(std::pair(home.plotRecords[0].labelX, home.plotRecords[0].labelY), std::pair(2900, 120));
    EXPECT_EQ(std::pair(home.plotRecords[1].signX, home.plotRecords[1].signY), std::pair(985, 93));
    home.plotRecords.push_back(Sold(21000, 3, 0, 0));  // a plot listed without an owner is for sale
    const auto sold = home.SoldLabels(100, 20);
    ASSERT_EQ(sold.size(), 1u);  // only bare land with an owner is "sold"
    EXPECT_EQ(std::pair(sold[0].x, sold[0].y), std::pair(2830, 120));
    EXPECT_EQ(GbkToUtf8(sold[0].text), "此空地已售出");
    const auto signs = home.Signboards(0, 0);
    ASSERT_EQ(signs.size(), 1u);
    EXPECT_EQ(signs[0].wrapWidth, 16);
    EXPECT_EQ(signs[0].colour, 0xFFE0);

    const auto absent = [](int32_t) { return std::optional<std::string>(); };
    home.pointedHouseMap = 23003;  // plot 2's house, owner not in the directory
    auto lines = home.OwnerLabel(0, 0, false, absent);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(GbkToUtf8(lines[0].text), "主人不在家");
    EXPECT_EQ(GbkToUtf8(lines[1].text), "百花村2号");
    home.pointedHouseMap = 23001;  // bare land, owner absent: an empty owner line, then the address
    lines = home.OwnerLabel(0, 0, true, absent);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "5");
    EXPECT_EQ(lines[0].y, 120 - 60);
    EXPECT_TRUE(lines[1].text.empty());
    lines = home.OwnerLabel(0, 0, false, [](int32_t) { return std::optional<std::string>("Lu"); });
    EXPECT_EQ(GbkToUtf8(lines[0].text), "Lu的空地");
    EXPECT_EQ(home.plotRecords[0].ownerText, "Lu");
}

}  // namespace house_interior_plots_test
