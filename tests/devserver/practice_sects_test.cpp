// The practice server's sect founding reads what the client sends itself: a vote runs only for a
// founder who asked, a name only after enough votes, and the price never takes the money below 0.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "devserver/practice_sects.h"

namespace {

using bytes::Of;
std::string Id(int32_t id) {
    std::string s;
    bytes::PutI32(s, id);
    return s;
}

TEST(PracticeSects, TheVoteDecidesWhetherTheNameIsTaken) {
    PracticeSects sects;
    // No vote under way: support and names are ignored.
    EXPECT_TRUE(sects.Relay(2, Of({161, 32}) + Id(1) + Of({1}), {1}).empty());
    EXPECT_TRUE(sects.Relay(1, Of({161, 1}) + "Wind", {2}).empty());

    ASSERT_EQ(sects.Relay(1, Of({161, 31}), {2}).size(), 2u);
    // A vote against leaves nine: too few, and the vote ends.
    const auto refused = sects.Relay(2, Of({161, 32}) + Id(1) + Of({0}), {1});
    ASSERT_EQ(refused.size(), 3u);
    EXPECT_EQ(refused[2].message, Of({191, 39, 9, 0}));
    EXPECT_TRUE(sects.Relay(1, Of({161, 1}) + "Wind", {2}).empty());

    sects.Relay(1, Of({161, 31}), {2});
    EXPECT_EQ(sects.Relay(2, Of({161, 32}) + Id(1) + Of({1}), {1})[2].message, Of({191, 39, 10, 0}));
    // A name longer than 8 bytes, or empty, is refused; a fitting one founds the sect.
    EXPECT_TRUE(sects.Relay(1, Of({161, 1}) + "NineBytes", {2}).empty());
    EXPECT_TRUE(sects.Relay(1, Of({161, 1}), {2}).empty());
    const auto founded = sects.Relay(1, Of({161, 1}) + "Wind", {2});
    ASSERT_EQ(founded.size(), 1u);
    EXPECT_TRUE(founded[0].toEveryone);
    EXPECT_EQ(founded[0].message, Of({191, 1}) + Id(1) + Of({100, 0, 1}) + "Wind");
    EXPECT_EQ(sects.money.at(1), 3'000'000u);

    sects.money[1] = 4'000'000;
    sects.Relay(1, Of({161, 31}), {2});
    sects.Relay(2, Of({161, 32}) + Id(1) + Of({1}), {1});
    sects.Relay(1, Of({161, 1}) + "Rain", {2});
    EXPECT_EQ(sects.money.at(1), 0u);
    EXPECT_EQ(PracticeSectBytes(Of({161, 1, 0xAB})), "a1 01 ab");
}

}  // namespace
