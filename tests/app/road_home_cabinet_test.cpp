// The home cabinet on the road: the practice server lets the character use a cabinet, lists it, takes
// a store (the unit leaves the bag) and gives a withdrawal back; after each answer the client's bag
// equals what the server gave and took, and a dropped answer leaves the bag as it was. The floor layout
// that names a piece's kind belongs to the housing interiors, so this road gives the piece its kind.
#include <gtest/gtest.h>

#include <algorithm>

#include "road_fixture.h"

#include "base/global.h"
#include "devserver/practice_cabinet.h"
#include "trade/windows/home_cabinet.h"
#include "housing/rald_house_interior.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/table_writer.h"
#include "ui/zor_cursor.h"

namespace {

constexpr uint16_t CabinetHerb = 45001;
constexpr uint8_t CabinetPiece = 3;

struct RoadHomeCabinet : GameRoad {
    Made<Tzor_ItemTable> items;
    std::vector<std::string> serverLog;
    void SetUp() override {
        GameRoad::SetUp();
        items->SetRecord(1, fixtures::ItemRecordBytes(fixtures::MakeItem(CabinetHerb, "herb", 35, 50, 0)));
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        ThePracticeCabinet() = PracticeCabinet{};
    }
    void TearDown() override {
        destroy<RALD_PlayerBoxHandle>();
        server.log = nullptr;
        ThePracticeCabinet() = PracticeCabinet{};
        GameRoad::TearDown();
    }
    // The practice server sends no house floor: the floor the character stands in is laid here, a
    // cabinet of kind 2 at the piece's place and rugs before it.
    static void LayCabinet() {
        auto& building = the<TRALD_KBuildingNPC>();
        building.ClearLayout();
        for (uint8_t p = 1; p < CabinetPiece; ++p) building.Place(69, 1, 1);
        building.Place(2, 1, 1);
    }
    int32_t ClientUnits() {
        const Tzor_Role& role = the<Tzor_Role>();
        const BagPage& p = role.Page(role.PageOfItem(CabinetHerb));
        return static_cast<int32_t>(std::count_if(p.slots.begin(), p.slots.begin() + p.length,
                                                  [](const InventorySlot& s) { return s.item == CabinetHerb; }));
    }
    size_t ServerStored() { return ThePracticeCabinet().accounts[Stage().ownCharacterId].pieces[CabinetPiece].size(); }
    bool Logged(const std::string& text) {
        return std::any_of(serverLog.begin(), serverLog.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
};

TEST_F(RoadHomeCabinet, StoreAndTakeBackKeepTheBagEqualToTheServer) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }, 3000));
    LayCabinet();
    Tzor_Role& role = the<Tzor_Role>();
    for (int i = 0; i < 3; ++i) role.AddItem(CabinetHerb, 0, 0, 7);
    const int32_t herbs = ClientUnits();  // with the practice character's own
    auto& link = the<Tzor_Commute>();

    link.QueueMessage(std::string("\x02/cabinet 3"));
    ASSERT_TRUE(RunUntil([&] { return Routed(187) == 2; }));  // the use answer, then the contents
    RALD_PlayerBoxHandle* box = find<RALD_PlayerBoxHandle>();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(find<RALD_PlayerBoxItemForm>(), nullptr);
    EXPECT_TRUE(Logged("cabinet contents: 9d 06 03"));

    // A store: the unit leaves the bag with the server's answer.
    const BagPage& page = role.Page(role.PageOfItem(CabinetHerb));
    const auto slot = std::find_if(page.slots.begin(), page.slots.end(), [](const InventorySlot& s) { return s.item == CabinetHerb; });
    ASSERT_NE(slot, page.slots.end());
    the<RALD_PlayerBoxItemForm>().BagCellClicked(role.PageOfItem(CabinetHerb), int32_t(slot - page.slots.begin()));
    ASSERT_TRUE(RunUntil([&] { return Routed(187) == 3; }));
    EXPECT_TRUE(Logged("cabinet store: 9d 07 03 c9 af 00 00"));
    EXPECT_EQ(ClientUnits(), herbs - 1);
    EXPECT_EQ(box->shelves.count, 1);
    EXPECT_EQ(ServerStored(), 1u);

    // Taken back: the unit returns to the bag.
    box->WithdrawItem(0, 0);
    ASSERT_TRUE(RunUntil([&] { return Routed(187) == 4; }));
    EXPECT_TRUE(Logged("cabinet withdrawal: 9d 08 03 c9 af 00 00"));
    EXPECT_EQ(ClientUnits(), herbs);
    EXPECT_EQ(box->shelves.count, 0);
    EXPECT_EQ(ServerStored(), 0u);

    // A dropped answer: the bag stays as it was on both sides (the shelf shows the press until the next
    // contents, as the cabinet changes its records at the press).
    link.QueueMessage(std::string("\x02/cabinetdrop"));
    RunUntil([] { return false; }, 20);
    the<RALD_PlayerBoxItemForm>().BagCellClicked(role.PageOfItem(CabinetHerb), int32_t(slot - page.slots.begin()));
    RunUntil([] { return false; }, 40);
    EXPECT_EQ(Routed(187), 4u);
    EXPECT_EQ(ClientUnits(), herbs);
    EXPECT_EQ(ServerStored(), 0u);
    EXPECT_TRUE(Logged("(answer dropped)"));

    RALD_PlayerBoxHandle::Close();
    RunUntil([] { return false; }, 20);
    EXPECT_TRUE(Logged("cabinet released: 9d 0e 03"));
}

TEST_F(RoadHomeCabinet, APressCarriesTheItemsIconOnThePointerUntilTheRelease) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }, 3000));
    LayCabinet();
    std::unique_ptr<Made<Tzor_Cursor>> madeCursor;
    if (!find<Tzor_Cursor>()) madeCursor = std::make_unique<Made<Tzor_Cursor>>();
    Tzor_Cursor& cursor = the<Tzor_Cursor>();
    Tzor_Role& role = the<Tzor_Role>();
    role.AddItem(CabinetHerb, 0, 0, 7);
    the<Tzor_Commute>().QueueMessage(std::string("\x02/cabinet 3"));
    ASSERT_TRUE(RunUntil([&] { return Routed(187) == 2; }));
    auto& form = the<RALD_PlayerBoxItemForm>();
    form.bag.SelectPage(role.PageOfItem(CabinetHerb));
    const auto cell = std::find_if(form.bag.cells.begin(), form.bag.cells.end(),
                                   [](const StorageGridCell* c) { return c->Shown().item == CabinetHerb; });
    ASSERT_NE(cell, form.bag.cells.end());

    // The press carries the icon and stores at once.
    (*cell)->MouseDown(0, 0, 0);
    EXPECT_TRUE(cursor.carrying);
    EXPECT_EQ(windows->draggedControl, *cell);
    form.Update(*windows);
    EXPECT_EQ(windows->draggedIcon, CabinetHerb);
    ASSERT_TRUE(RunUntil([&] { return Routed(187) == 3; }));
    EXPECT_TRUE(Logged("cabinet store: 9d 07 03"));

    // The release ends the carrying; no cell takes the drop.
    (*cell)->MouseUp(0, 0, 0);
    EXPECT_FALSE(cursor.carrying);
    EXPECT_EQ(windows->draggedControl, nullptr);
    windows->draggedIcon = 0;
    form.Update(*windows);
    EXPECT_EQ(windows->draggedIcon, 0u);

    // A right press carries nothing; a window that goes while the icon rides leaves the pointer empty.
    (*form.shelfCells.begin())->RightMouseDown(0, 0, 0);
    EXPECT_FALSE(cursor.carrying);
    (*form.shelfCells.begin())->MouseDown(0, 0, 0);
    ASSERT_TRUE(cursor.carrying);
    RALD_PlayerBoxHandle::Close();
    RunUntil([] { return false; }, 5);
    EXPECT_FALSE(cursor.carrying);
    EXPECT_EQ(windows->draggedControl, nullptr);
}

}  // namespace
