// The practice server's pet keeper horse and errand news: only pet keepers get the horse, and only a
// readable errand request is told to the other players.
#include <gtest/gtest.h>

#include <string>

#include "base/bytes.h"
#include "devserver/practice_pets.h"

namespace {

std::string PpRaw(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}

TEST(PracticePets, OnlyPetKeepersEnterWithAHungryHorse) {
    EXPECT_TRUE(PracticeHorseGreeting(5, "tester").empty());
    const auto greeting = PracticeHorseGreeting(5, "testerpet2");
    ASSERT_EQ(greeting.size(), 3u);
    EXPECT_EQ(greeting[0].size(), 2u + 22u);  // the whole horse record
    EXPECT_EQ(greeting[2], PpRaw({172, 4, PracticeHorseFood, 0}));
    EXPECT_LT(PracticeHorseFood * 10, PracticeHorseFoodMax);
}

TEST(PracticePets, ErrandNewsGoesToTheOthersForReadableErrandsOnly) {
    const std::string sell = PpRaw({151, 30, 1, 1, 2, 3, 4, 5});
    const auto relays = RelayPetErrand(9, sell, {4, 6});
    ASSERT_EQ(relays.size(), 2u);
    std::string leaves = PpRaw({183, 40});
    bytes::PutI32(leaves, 9);
    bytes::PutU16(leaves, 1);
    EXPECT_EQ(relays[0].message, leaves);
    EXPECT_EQ(relays[1].message[1], 41);
    EXPECT_EQ(relays[1].ids, (std::vector<int32_t>{4, 6}));
    for (const std::string& r : {PpRaw({151, 30}), PpRaw({151, 30, 7}), PpRaw({151, 29, 1}), PpRaw({150, 30, 1})})
        EXPECT_TRUE(RelayPetErrand(9, r, {4}).empty());
    EXPECT_TRUE(RelayPetErrand(9, sell, {}).empty());
}

}  // namespace
