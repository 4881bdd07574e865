// The practice server's answers to the pet pack and errand requests: all-or-nothing lists, the pack's
// 100 items, items the pet does not carry refused, and the errand results the client's 183 reader takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "devserver/practice_pet_pack.h"
#include "devserver/practice_pet_status.h"

namespace {

std::string PkItem(uint16_t item, uint16_t value, uint8_t uses) {
    std::string s;
    bytes::PutU16(s, item);
    bytes::PutU16(s, value);
    bytes::PutU8(s, uses);
    return s;
}
std::string PkRequest(std::initializer_list<int> head, const std::string& tail = {}) { return bytes::Of(head) + tail; }

TEST(PracticePetPack, PutAndTakeAreAllOrNothing) {
    constexpr int32_t own = 40501;
    std::vector<PracticePetItem>& items = PracticePetItems(own);
    items.clear();
    const std::string a = PkItem(11001, 2, 5), b = PkItem(11002, 0, 1);
    EXPECT_EQ(AnswerPetPackRequest(own, PkRequest({151, 28}, a + b)), std::vector<std::string>{PkRequest({183, 36}, a + b)});
    EXPECT_EQ(items.size(), 2u);
    // A cut list, and a take naming an item with other uses: empty answers, nothing changed.
    EXPECT_EQ(AnswerPetPackRequest(own, PkRequest({151, 28}, a + "\x01")), std::vector<std::string>{PkRequest({183, 36})});
    EXPECT_EQ(AnswerPetPackRequest(own, PkRequest({151, 29}, b + PkItem(11001, 2, 4))),
              std::vector<std::string>{PkRequest({183, 37})});
    EXPECT_EQ(items.size(), 2u);
    EXPECT_EQ(AnswerPetPackRequest(own, PkRequest({151, 29}, a)), std::vector<std::string>{PkRequest({183, 37}, a)});
    EXPECT_EQ(items.size(), 1u);
    // The 101st item.
    items.assign(100, {45002, 0, 1});
    EXPECT_EQ(AnswerPetPackRequest(own, PkRequest({151, 28}, a)), std::vector<std::string>{PkRequest({183, 36})});
}

TEST(PracticePetPack, ErrandsAnswerWithThePetsMoneyAndItems) {
    constexpr int32_t own = 40502;
    std::vector<PracticePetItem>& items = PracticePetItems(own);
    items = {{11001, 0, 1}, {11001, 0, 1}};
    PracticePetOf(own).money = 100;
    const std::string a = PkItem(11001, 0, 1);
    std::string sold = PkRequest({183, 38, 1, 1});
    bytes::PutI32(sold, 114);
    EXPECT_EQ(AnswerPetPackRequest(own, PkRequest({151, 30, 1}, a + a)), std::vector<std::string>{sold + a + a});
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(AnswerPetPackRequest(own, PkRequest({151, 30, 3}, a)), std::vector<std::string>{PkRequest({183, 38, 3, 0})});
    EXPECT_EQ(AnswerPetPackRequest(own, PkRequest({151, 30, 6, 1, 0, 0, 0})),
              std::vector<std::string>{PkRequest({183, 38, 6, 3})});
    EXPECT_TRUE(AnswerPetPackRequest(own, PkRequest({151, 30})).empty());
}

}  // namespace
