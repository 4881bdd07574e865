// The practice server's books of the own child's items: what moves between the bag and the child, what
// the child wears and sells, and what it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "devserver/practice_child_items.h"
#include "devserver/practice_children.h"
#include "devserver/practice_shop.h"

namespace {

// The child's id is this number plus PracticeChildIdOffset, so each expected reply that names the
// child is derived from it.
constexpr int32_t PciOwnId = 7;

// An item entry is five bytes: the item and its value as little-endian 16-bit numbers, then one
// byte of uses. Requests and replies share this layout, so one string serves as both the input and
// the expected echo.
std::string PciEntry(uint16_t item, uint16_t value, uint8_t uses) {
    std::string s;
    bytes::PutLE(s, item, 2);
    bytes::PutLE(s, value, 2);
    s.push_back(static_cast<char>(uses));
    return s;
}

std::string PciHead(int a, int b) { return std::string{static_cast<char>(a), static_cast<char>(b)}; }

std::string PciChildId() {
    std::string s;
    bytes::PutLE(s, PciOwnId + PracticeChildIdOffset, 4);
    return s;
}

TEST(PracticeChildBook, ItemsMoveBetweenTheBagAndTheChildOnlyWhereTheBooksHoldThem) {
    PracticeChildBook book(PciOwnId);
    book.child.clear();  // from a child that carries nothing
    std::vector<PracticeShopItem> bag = {{100, 3, 9}, {300, 0, 1}};
    const std::string sword = PciEntry(100, 3, 9), coat = PciEntry(300, 0, 1), ghost = PciEntry(555, 0, 0);

    // Sub-code 8 moves items from the bag to the child. The bag holds no 555, so that entry is
    // dropped and the reply lists the sword alone; a request with nothing left to move gets no
    // reply at all.
    EXPECT_EQ(book.Answer({8, sword + ghost}, bag), (std::vector<std::string>{PciHead(191, 69) + sword}));
    ASSERT_EQ(bag.size(), 1u);
    EXPECT_EQ(book.child.size(), 1u);
    EXPECT_TRUE(book.Answer({8, ghost}, bag).empty());
    EXPECT_TRUE(book.Answer({8, sword.substr(1)}, bag).empty());  // not whole entries

    // The byte after the entry is the place to wear it, here 6. Worn items leave the carried list,
    // which is why the child's list is empty afterwards.
    EXPECT_EQ(book.Answer({10, sword + "\x06"}, bag), (std::vector<std::string>{PciHead(191, 71) + PciChildId() + sword + "\x06"}));
    EXPECT_TRUE(book.child.empty());
    EXPECT_TRUE(book.Answer({11, coat + "\x06"}, bag).empty());  // not what is worn there
    EXPECT_TRUE(book.Answer({10, sword + std::string(1, '\x0A')}, bag).empty());
    EXPECT_EQ(book.Answer({11, sword + "\x06"}, bag), (std::vector<std::string>{PciHead(191, 72) + PciChildId() + sword + "\x06"}));

    // This works only because sub-code 11 has just put the sword back among the carried items; the
    // coat has stayed in the bag throughout, so the bag ends with two stacks.
    EXPECT_EQ(book.Answer({9, sword}, bag), (std::vector<std::string>{PciHead(191, 70) + sword}));
    EXPECT_EQ(bag.size(), 2u);
    EXPECT_TRUE(book.child.empty());
}

TEST(PracticeChildBook, SalesPayForTheStacksSoldAndSkillsAndNamesAreAnswered) {
    PracticeChildBook book(PciOwnId);
    std::vector<PracticeShopItem> bag;
    book.child = {{300, 0, 1}, {301, 2, 4}};
    std::string sale;
    bytes::PutLE(sale, 731, 2);
    // The byte 2 counts the entries that follow. The child holds 300 but not 999, so one stack is
    // paid for and only that one is listed.
    sale += std::string(1, '\x02') + PciEntry(300, 0, 1) + PciEntry(999, 0, 0);
    std::string money;
    bytes::PutLE(money, PracticeChildBook::SalePrice, 4);
    const std::string paid = PciHead(191, 75) + money + std::string(1, '\0');
    EXPECT_EQ(book.Answer({15, sale}, bag), (std::vector<std::string>{paid + PciEntry(300, 0, 1)}));
    // The amount in the reply is the running total, not the proceeds of this sale: it stays at one
    // SalePrice although nothing was sold.
    EXPECT_EQ(book.Answer({15, sale}, bag), (std::vector<std::string>{paid}));  // nothing left to sell
    EXPECT_EQ(book.money, PracticeChildBook::SalePrice);
    EXPECT_EQ(book.child.size(), 1u);

    EXPECT_EQ(book.Answer({13, ""}, bag), (std::vector<std::string>{PciHead(191, 73) + std::string(24, '\0')}));
    EXPECT_EQ(book.Answer({12, "kid"}, bag), (std::vector<std::string>{PciHead(191, 65) + PciChildId() + "kid"}));
    EXPECT_TRUE(book.Answer({12, std::string(17, 'a')}, bag).empty());
}

}  // namespace
