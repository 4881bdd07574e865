// The practice server's shop and bank: its own readers keep the ledger, never sell past the bag's
// room, follow the script's statuses and lost answers, and refuse what a real server would.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "devserver/practice_shop.h"

namespace {

std::string Buy(int units, uint16_t item = 20001, uint16_t value = 3, int32_t price = 30) {
    std::string m(1, char(10));
    for (int k = 0; k < units; ++k) {
        bytes::PutU16(m, item);
        bytes::PutU16(m, value);
        bytes::PutI32(m, price);
    }
    return m;
}

std::string Items(uint8_t direction, uint16_t item, uint8_t uses, uint16_t count) {
    std::string m{char(34), static_cast<char>(direction)};
    bytes::PutU16(m, item);
    bytes::PutU16(m, 0);
    bytes::PutU8(m, uses);
    bytes::PutU16(m, count);
    return m + std::string(5, '\0');  // sequence and check byte
}

TEST(PracticeShop, SellsWhileMoneyAndRoomLastAndSaysWhenTheBagIsFull) {
    PracticeShop shop;
    PracticeLedger& l = shop.LedgerOf(1);
    l.money = 100;
    l.bag.clear();
    PracticeShopAnswer a = shop.Answer(1, Buy(4));
    ASSERT_EQ(a.replies.size(), 1u);
    EXPECT_EQ(a.log.substr(0, 12), "shop buy 0A ");
    // Three units paid, the fourth refused for money (status 3).
    EXPECT_EQ(bytes::At(a.replies[0], 1 + 3 * 9), 3);
    EXPECT_EQ(l.money, 10u);
    EXPECT_EQ(l.Count(20001), 3);

    l.money = 1000;
    l.bag.resize(PracticeShop::BagRoom - 1);
    a = shop.Answer(1, Buy(2));
    ASSERT_EQ(a.replies.size(), 2u);
    EXPECT_EQ(a.replies[0].size(), 1u + 9);  // one unit sold
    EXPECT_EQ(a.replies[1], (std::string{char(26), char(39)}));
    EXPECT_EQ(l.bag.size(), PracticeShop::BagRoom);
    EXPECT_EQ(l.money, 970u);
}

TEST(PracticeShop, ScriptedStatusesAndLostAnswersChangeNothing) {
    PracticeShop shop;
    PracticeLedger& l = shop.LedgerOf(2);
    const uint32_t money = l.money;
    const size_t held = l.bag.size();
    shop.script.buyStatuses = {2, 3};
    PracticeShopAnswer a = shop.Answer(2, Buy(2));
    EXPECT_EQ(bytes::At(a.replies[0], 1), 2);
    EXPECT_EQ(bytes::At(a.replies[0], 10), 3);
    shop.script.dropAnswers = 1;
    a = shop.Answer(2, Buy(1));
    EXPECT_EQ(a.log.substr(0, 14), "answer dropped");
    EXPECT_TRUE(a.replies.empty());
    EXPECT_EQ(l.money, money);
    EXPECT_EQ(l.bag.size(), held);
    // A price the shop never asked is a changed price.
    a = shop.Answer(2, Buy(1, 20001, 3, 29));
    EXPECT_EQ(bytes::At(a.replies[0], 1), 2);
    EXPECT_EQ(shop.Answer(2, Buy(1) + "x").replies.size(), 0u);
}

TEST(PracticeShop, TheBankStoresOnlyWhatIsCarriedAndGivesBackOnlyWhatIsStored) {
    PracticeShop shop;
    PracticeLedger& l = shop.LedgerOf(3);
    l.bag = {{11001, 0, 50}, {11001, 0, 50}};
    EXPECT_TRUE(shop.Answer(3, Items(0, 11001, 50, 3)).replies.empty());
    EXPECT_TRUE(shop.Answer(3, Items(1, 11001, 50, 1)).replies.empty());
    PracticeShopAnswer a = shop.Answer(3, Items(0, 11001, 50, 2));
    ASSERT_EQ(a.replies.size(), 1u);
    EXPECT_EQ(a.replies[0].size(), 13u);  // type, kind, item, value, count, money, uses
    EXPECT_EQ(l.Count(11001), 0);
    a = shop.Answer(3, std::string(1, char(35)));
    EXPECT_EQ(a.replies[0].size(), 1u + 4 + 7);
    a = shop.Answer(3, Items(1, 11001, 50, 2));
    EXPECT_EQ(l.Count(11001), 2);
    EXPECT_TRUE(l.bank.empty());
}

}  // namespace
