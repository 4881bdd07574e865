// The house stalls' rules: the purchase list's names and items, wanted items and their slot ids, the
// typed amounts, and a buyer's picks at a sales stall.
#include <gtest/gtest.h>

#include "housing/house_stall.h"
#include "platform/codepage.h"
#include "player/zor_items.h"
#include "support/table_writer.h"

namespace {

using housestall::StallCart;

std::string G(std::string_view utf8) { return platform::Utf8ToGbk(utf8); }

TEST(HouseStallRules, ListNamesStartAfterTheMarkersAndStopAtTwelveBytes) {
    const std::pair<std::string, std::string> cases[] = {
        {"abc)def", "def"},
        {"ab_cdef", "def"},
        {"abc)", "abc)"},        // the start one past the end keeps the whole name
        {"ab_c", "ab_c"},        // the same for "_"
        {"a)b_cd", "b_cd"},      // ")" wins over "_"
        {"plain", "plain"},
        {"abcdefghijklmnop", "abcdefghijkl"},
        {G("甲)一二三四五六七"), G("一二三四五六")},  // 14 bytes cut on a whole character
        {G("一二三四五六七"), G("一二三四五六")},
    };
    for (const auto& [name, shown] : cases) EXPECT_EQ(housestall::PurchaseListName(name), shown) << name;
}

TEST(HouseStallRules, PurchasableItemsFollowTheRanges) {
    for (const uint16_t yes : {11001, 11126, 13061, 30001, 34006, 40917, 55717}) EXPECT_TRUE(housestall::IsPurchasableItem(yes)) << yes;
    for (const uint16_t no : {0, 11000, 11127, 13034, 13059, 34007, 49501, 55718}) EXPECT_FALSE(housestall::IsPurchasableItem(no)) << no;
}

struct StallCatalogueBench : ::testing::Test {
    Tzor_ItemTable table;
    HousePurchaseStall stall;
    void Item(int32_t row, uint16_t number, const std::string& name, uint8_t cls, int32_t price = 50) {
        fixtures::ItemSpec spec = fixtures::MakeItem(number, name, 1, 9);
        spec.handling = cls;
        spec.price = price;
        table.SetRecord(row, fixtures::ItemRecordBytes(spec));
    }
    void Want(int32_t at, uint8_t slot, uint16_t item, int32_t count, int32_t money) {
        WantedEntry& w = stall.wanted[static_cast<size_t>(at)];
        w.marker = slot;
        w.item = item;
        w.count = count;
        w.price = money;
        stall.wantedCount = static_cast<uint8_t>(std::max<int32_t>(stall.wantedCount, at + 1));
    }
};

TEST_F(StallCatalogueBench, TheListTakesClassOneAndTwoInTableOrderAndJoinsTheWantedItems) {
    Item(1, 11002, "x)Sword", 1, 120);
    Item(2, 49501, "Bed", 1);      // furniture is not bought
    Item(3, 11001, "Blade", 3);    // class 3 is not bought
    Item(4, 11003, "y_zHelm", 2);
    Want(0, 7, 11003, 4, 900);
    Want(1, 2, 12000, 1, 10);      // not on the list: keeps its slot id free
    housestall::BuildCatalogue(stall, &table);

    ASSERT_EQ(stall.catalogue.size(), 2u);
    EXPECT_EQ(stall.catalogue[0].name, "Sword");
    EXPECT_EQ(stall.catalogue[0].valueB, 9);
    EXPECT_EQ(stall.catalogue[0].valueC, 120);
    const Rmirv_BeRegraterType& helm = stall.catalogue[1];
    EXPECT_EQ(std::make_tuple(helm.name, helm.wantedCount, helm.setAside, helm.set), std::make_tuple(std::string("Helm"), 4, 900, uint8_t{1}));
    EXPECT_EQ(stall.wanted[0].name, "Helm");
    EXPECT_EQ(stall.markerFlags[7], 7);
    EXPECT_EQ(stall.markerFlags[2], 0);
    EXPECT_EQ(housestall::CountWanted(stall), 1);

    // Slot ids are handed out from 1, never twice, and none past twelve.
    std::vector<int> taken;
    for (int k = 0; k < 12; ++k) taken.push_back(housestall::TakeSlotId(stall));
    EXPECT_EQ(taken, (std::vector<int>{1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 0}));

    // The window going empties everything.
    housestall::ClearPurchaseStall(stall);
    EXPECT_TRUE(stall.catalogue.empty());
    EXPECT_EQ(stall.wantedCount, 0);
    EXPECT_EQ(stall.markerFlags[7], 0);
}

TEST_F(StallCatalogueBench, ElevenWantedLeaveRoomForOneMoreTwelveDoNot) {
    for (int k = 0; k < 12; ++k) Item(k + 1, static_cast<uint16_t>(11001 + k), "i" + std::to_string(k), 1);
    for (int k = 0; k < 11; ++k) Want(k, static_cast<uint8_t>(k + 1), static_cast<uint16_t>(11001 + k), 1, 1);
    housestall::BuildCatalogue(stall, &table);
    EXPECT_EQ(housestall::CountWanted(stall), 11);
    EXPECT_EQ(housestall::TakeSlotId(stall), 12);
    Want(11, 12, 11012, 1, 1);
    housestall::BuildCatalogue(stall, &table);
    EXPECT_EQ(housestall::CountWanted(stall), 12);
}

TEST(HouseStallRules, WantedAmountsAreCheckedBeforeAnythingIsSent) {
    using housestall::WantedInput;
    struct Case {
        std::optional<int32_t> quantity, money;
        uint32_t carried;
        WantedInput expected;
    };
    const Case cases[] = {
        {200, 6'000'000, 6'000'000, WantedInput::Ok},
        {0, 0, 0, WantedInput::Ok},
        {201, 10, 100, WantedInput::OverLimits},
        {1, 101, 100, WantedInput::OverLimits},            // more than the carried money
        {1, 6'000'001, 9'000'000, WantedInput::OverLimits},  // more than the stall may offer
        {std::nullopt, 5, 100, WantedInput::NotANumber},   // "12a", 16 digits: not read as a number
        {5, std::nullopt, 100, WantedInput::NotANumber},
    };
    for (const Case& c : cases)
        EXPECT_EQ(housestall::CheckWantedAmounts(c.quantity, c.money, c.carried), c.expected)
            << c.quantity.value_or(-1) << " " << c.money.value_or(-1);
}

struct StallCartBench : ::testing::Test {
    HouseSalesStall stall;
    StallCart cart;
    void Sale(int32_t at, uint16_t item, int32_t price) {
        SalesEntry& e = stall.entries[static_cast<size_t>(at)];
        e = SalesEntry{static_cast<uint8_t>(at + 1), "n" + std::to_string(at), item, 3, 7, 0, price, 1, 0};
    }
};

TEST_F(StallCartBench, PicksStopAtTheCarriedMoneyAndAtSixMillion) {
    Sale(0, 11001, 600);
    Sale(1, 11002, 400);
    Sale(2, 11003, 1);
    EXPECT_EQ(cart.PickRow(stall, 0, 1000), StallCart::Pick::Added);
    EXPECT_EQ(cart.PickRow(stall, 1, 1000), StallCart::Pick::Added);  // exactly the carried money
    EXPECT_EQ(cart.PickRow(stall, 2, 1000), StallCart::Pick::TooDear);  // one more
    EXPECT_EQ(stall.entries[2].selected, 0);
    EXPECT_EQ(cart.total, 1000);
    EXPECT_EQ(cart.PickRow(stall, 0, 1000), StallCart::Pick::AlreadyPicked);
    EXPECT_EQ(cart.PickRow(stall, 5, 1000), StallCart::Pick::NoEntry);

    // A total above six million is refused even to a buyer who carries more.
    stall = HouseSalesStall{};
    cart = StallCart{};
    Sale(0, 11001, 6'000'001);
    EXPECT_EQ(cart.PickRow(stall, 0, 9'000'000), StallCart::Pick::TooDear);
    EXPECT_EQ(cart.total, 0);
}

TEST_F(StallCartBench, TheThirteenthPickStaysMarkedAndCountsInTheTotalButNotInThePicks) {
    for (int k = 0; k < 14; ++k) Sale(k, static_cast<uint16_t>(11001 + k), 10);
    // Rows 2..13 first; row 1, above them in the list, is the thirteenth.
    for (int k = 1; k <= 12; ++k) ASSERT_EQ(cart.PickRow(stall, k, 1000), StallCart::Pick::Added);
    EXPECT_EQ(cart.PickRow(stall, 0, 1000), StallCart::Pick::TooMany);
    EXPECT_EQ(stall.entries[0].selected, 1);
    EXPECT_EQ(cart.count, 12);
    EXPECT_EQ(cart.total, 130);
    EXPECT_EQ(cart.picks[0].number, 2);
    EXPECT_EQ(cart.picks[11].number, 13);
    // The next frame's rebuild keeps it so; the money check counts the thirteenth's price.
    cart.Rebuild(stall);
    EXPECT_EQ(std::make_tuple(cart.count, cart.total, cart.picks[0].number), std::make_tuple(12, int64_t{130}, uint8_t{2}));
    EXPECT_EQ(cart.PickRow(stall, 13, 139), StallCart::Pick::TooDear);
    EXPECT_EQ(cart.PickRow(stall, 13, 140), StallCart::Pick::TooMany);
    EXPECT_EQ(cart.total, 140);
    // Only the twelve picks are bought.
    EXPECT_EQ(cart.BuyBody().size(), 12u * 6u);
}

TEST_F(StallCartBench, TheBuyBodyListsThePicksAndABuyResetsTheCart) {
    Sale(0, 0x2AF9, 5);
    Sale(3, 0x2AFA, 6);
    cart.PickRow(stall, 3, 100);
    cart.PickRow(stall, 0, 100);
    // List order, not pick order: entry number, item, value, uses.
    EXPECT_EQ(cart.BuyBody(), std::string("\x01\xF9\x2A\x03\x00\x07\x04\xFA\x2A\x03\x00\x07", 12));
    cart.Reset(stall);
    EXPECT_EQ(cart.count, 0);
    EXPECT_EQ(cart.total, 0);
    EXPECT_EQ(cart.BuyBody(), "");
    EXPECT_EQ(stall.entries[3].selected, 0);
    // The same entries can be picked again after a buy.
    EXPECT_EQ(cart.PickRow(stall, 3, 100), StallCart::Pick::Added);

    // The server's refusal clears the marks; the cart follows them.
    stall.entries[3].selected = 0;
    cart.Rebuild(stall);
    EXPECT_EQ(cart.count, 0);
    EXPECT_EQ(cart.total, 0);
}

TEST(HouseStallRules, TheResidentIsTheTenantOfALetHouseElseTheOwner) {
    Tmirv_homeHandle home;
    home.ownerId = 5;
    EXPECT_TRUE(housestall::IsResident(home, 5));
    EXPECT_FALSE(housestall::IsResident(home, 6));
    home.tenantId = 6;
    EXPECT_FALSE(housestall::IsResident(home, 5));
    EXPECT_TRUE(housestall::IsResident(home, 6));
}

}  // namespace
