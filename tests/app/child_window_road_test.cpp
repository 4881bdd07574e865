// The own child's window against the practice server: an item goes from the bag onto the child, is worn,
// taken off and comes back; after every answer the bag and the child's items are what the server's books
// say.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "road_fixture.h"

#include "base/global.h"
#include "society/windows/dask_childmenu.h"
#include "itemwin/dask_grid.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/table_writer.h"
#include "world/children/child_manager.h"
#include "world/zor_manmanager.h"

namespace {

constexpr uint16_t CwrSword = 11901;
using CwrStack = std::tuple<uint16_t, uint16_t, uint8_t>;

struct ChildWindowRoad : GameRoad {
    int32_t ownId = 0;
    // The road's client loads no item files: the test brings the table.
    std::unique_ptr<Made<Tzor_ItemTable>> table;

    TDask_ChildManager& Kids() { return the<TDask_ChildManager>(); }
    PracticeChildBook& Book() { return server.ChildBookOf(ownId); }

    std::vector<CwrStack> ClientBag() {
        std::vector<CwrStack> out;
        const Tzor_Role& role = the<Tzor_Role>();
        for (int32_t p = 1; p <= 4; ++p)
            for (const InventorySlot& s : role.Page(p).slots)
                if (s.item == CwrSword) out.emplace_back(s.item, s.value, s.uses);
        return out;
    }
    std::vector<CwrStack> ServerBag() {
        std::vector<CwrStack> out;
        for (const PracticeShopItem& s : server.Shop().LedgerOf(ownId).bag)
            if (s.item == CwrSword) out.emplace_back(s.item, s.value, s.uses);
        return out;
    }
    // Everything the child carries, in one order for both sides: the client sorts by kind, the books by arrival.
    std::vector<CwrStack> ClientChild() {
        std::vector<CwrStack> out;
        for (const auto& g : Kids().itemGroups)
            for (const ChildItemSlot& s : g)
                if (s.item != 0) out.emplace_back(s.item, static_cast<uint16_t>(s.value), s.uses);
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<CwrStack> ServerChild() {
        std::vector<CwrStack> out;
        for (const PracticeChildItem& s : Book().child) out.emplace_back(s.item, s.value, s.uses);
        std::sort(out.begin(), out.end());
        return out;
    }
    size_t SwordsOnChild() {
        const auto all = ClientChild();
        return static_cast<size_t>(std::count_if(all.begin(), all.end(), [](const CwrStack& s) { return std::get<0>(s) == CwrSword; }));
    }
    void ExpectBooksAgree(const char* step) {
        EXPECT_EQ(ClientBag(), ServerBag()) << step;
        EXPECT_EQ(ClientChild(), ServerChild()) << step;
        const ChildWornItem& worn = Kids().equipment[5];
        const PracticeChildItem& booked = Book().worn[5];
        EXPECT_EQ(std::tie(worn.item, worn.uses), std::tie(booked.item, booked.uses)) << step;
    }
    // The cell of the sword on the left grid's first tab.
    static int32_t SwordCell(TDask_Grid& grid) {
        for (int32_t i = 0; i < grid.CountOf(0); ++i)
            if (const auto* c = grid.CellAt(0, i); c && c->Item == CwrSword) return i;
        return -1;
    }
};

TEST_F(ChildWindowRoad, AnItemGoesOnTheChildIsWornTakenOffAndComesBack) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] {
        const auto* kids = find<TDask_ChildManager>();
        return Routed(49) >= 1 && kids && kids->ownChild;
    }));
    ownId = the<Tzor_ManManager>().ownId;
    if (!find<Tzor_ItemTable>()) table = std::make_unique<Made<Tzor_ItemTable>>();
    // A light sword worn at position 6, known to the client's table, in both books of the bag.
    the<Tzor_ItemTable>().SetRecord(29990, fixtures::ItemRecordBytes(fixtures::MakeItem(CwrSword, "sword", 1, 1, 5, 6)));
    Tzor_Role& role = the<Tzor_Role>();
    role.SetAttribute(30, 40);
    role.AddItem(CwrSword, 0, 0, 1);
    server.Shop().LedgerOf(ownId).bag.push_back({CwrSword, 0, 1});
    EXPECT_EQ(ClientChild().size(), PracticeChildStartItems.size());  // the greeting's items, on both sides
    ExpectBooksAgree("start");

    TDask_ChildMenu* w = TDask_ChildMenu::Open(TDask_ChildMenu::DepositPage);
    ASSERT_NE(w, nullptr);
    w->TransferClicked(CwrSword, 0, 1, SwordCell(*w->leftGrid));
    w->ConfirmTransfer();
    ASSERT_TRUE(RunUntil([&] { return SwordsOnChild() == 1 && ClientBag().empty(); }));
    ExpectBooksAgree("put on");

    Kids().CompactItems();
    w = TDask_ChildMenu::Open(TDask_ChildMenu::EquipPage);
    ASSERT_NE(w, nullptr);
    w->EquipClicked(CwrSword, 0, 1, SwordCell(*w->leftGrid));
    ASSERT_TRUE(RunUntil([&] { return Kids().equipment[5].item == CwrSword; }));
    EXPECT_EQ(w->slotGrids[4]->CellAt(0, 0)->Item, CwrSword);
    ExpectBooksAgree("equipped");

    w->UnequipClicked(CwrSword, 0, 1);  // within half a second of the equip: nothing goes out
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(Kids().equipment[5].item, CwrSword);
    w->UnequipClicked(CwrSword, 0, 1);
    ASSERT_TRUE(RunUntil([&] { return Kids().equipment[5].item == 0; }));
    ExpectBooksAgree("unequipped");
    w->Close();
    Frame();

    Kids().CompactItems();
    w = TDask_ChildMenu::Open(TDask_ChildMenu::WithdrawPage);
    ASSERT_NE(w, nullptr);
    w->TransferClicked(CwrSword, 0, 1, SwordCell(*w->leftGrid));
    w->ConfirmTransfer();
    ASSERT_TRUE(RunUntil([&] { return SwordsOnChild() == 0 && ClientBag().size() == 1; }));
    ExpectBooksAgree("taken back");
}

}  // namespace
