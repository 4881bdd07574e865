// The practice server's reel machine, zodiac draw and 0-31 lottery, and its colour-ball cards with a
// trade between two players, through its own readers.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "devserver/practice_colour_ball_cards.h"
#include "devserver/practice_reels.h"

namespace reel_practice_test {

std::string B(std::initializer_list<int> v) { return bytes::Of(v); }
// Writes the low n bytes of v, lowest first, so Le(40, 4) gives 28 00 00 00.
std::string Le(int64_t v, size_t n) {
    std::string s;
    bytes::PutLE(s, static_cast<uint64_t>(v), n);
    return s;
}
// Three bytes, the word and then its count: Entry(3, 2) is 03 02 00. The fixed size is what lets
// the card answer be cut by offset further down.
std::string Entry(int word, int count) { return B({word}) + Le(count, 2); }

TEST(PracticeReels, LeversTokensZodiacAndBets) {
    PracticeReels r;
    auto prize = [](uint16_t p) { return B({169, 184}) + Le(p, 2); };
    auto a = r.Request(1, B({49, 136}));
    ASSERT_EQ(a.relays.size(), 1u);
    EXPECT_EQ(a.relays[0].message, prize(28283));
    EXPECT_EQ(a.relays[0].ids, std::vector<int32_t>{1});
    EXPECT_EQ(r.Request(1, B({49, 183})).relays[0].message, prize(28295));
    EXPECT_TRUE(r.Request(1, B({49, 136, 0})).relays.empty()) << "a long lever is malformed";
    EXPECT_TRUE(r.Request(1, B({162, 50}) + Le(9, 2)).relays.empty()) << "not the practice token";
    // The command has to come before the pull, since it sets the prize that the token then brings.
    r.Chat(1, "/reelprize 34001");
    EXPECT_EQ(r.Request(1, B({162, 50}) + Le(PracticeReelToken, 2)).relays[0].message, prize(34001));

    EXPECT_EQ(r.Request(1, B({49, 192, 1, 5})).relays[0].message, B({169, 212, 1, 5}));
    // Zodiac 13 lies past the twelfth and is answered with 0, so player 2 holds no choice when the
    // draw comes.
    EXPECT_EQ(r.Request(2, B({49, 192, 1, 13})).relays[0].message, B({169, 212, 1, 0}));
    // Player 1 chose 5 and is told alone, before the result goes to everyone. Player 2 gets no
    // message of their own.
    const auto draw = r.Chat(3, "/zodiacdraw 5");
    ASSERT_EQ(draw.relays.size(), 2u);
    EXPECT_EQ(draw.relays[0].message, B({169, 212, 3, 0}));
    EXPECT_EQ(draw.relays[0].ids, std::vector<int32_t>{1});
    EXPECT_EQ(draw.relays[1].message, B({169, 212, 2, 5}));
    EXPECT_TRUE(draw.relays[1].toEveryone);
    EXPECT_EQ(r.Chat(3, "/zodiacdraw 13").relays.size(), 0u);

    // The log repeats the numbers in decimal and then the whole message in hex: 132 is 84 and 31
    // is 1f. The next bet starts with 32, one above the range.
    EXPECT_EQ(r.Request(1, B({132, 0, 31, 7})).log, "0-31 bet 0 31 7: 84 00 1f 07");
    EXPECT_NE(r.Request(1, B({132, 32, 0, 0})).log.find("malformed"), std::string::npos);
}

TEST(PracticeColourBallCards, TwoPlayersTradeWordsOnceBothConfirmAndTrade) {
    PracticeColourBallCards c;
    // Player 2's request names player 1 in four bytes, and the trade is then kept under key 1, not
    // 2.
    const std::map<int32_t, int32_t> asks = {{2, 1}};
    c.Request(2, B({162, 5}) + Le(1, 4) + B({1}), asks);
    ASSERT_EQ(c.trades.count(1), 1u);
    // An offer above the card is refused; a good one goes to the partner.
    EXPECT_TRUE(c.Request(1, B({162, 6}) + Entry(3, 5), asks).relays.empty());
    auto offer = c.Request(1, B({162, 6}) + Entry(3, 2), asks);
    ASSERT_EQ(offer.relays.size(), 1u);
    EXPECT_EQ(offer.relays[0].message, B({151, 17}) + Entry(3, 2));
    EXPECT_EQ(offer.relays[0].ids, std::vector<int32_t>{2});
    EXPECT_EQ(c.Request(2, B({162, 11}) + Le(40, 4), asks).relays[0].message, B({151, 22}) + Le(40, 4));
    // Neither side has confirmed yet, so this early trade request must leave no trace: player 1
    // has to send it again below.
    EXPECT_TRUE(c.Request(1, B({162, 8}), asks).relays.empty()) << "trading waits for both confirmations";
    EXPECT_EQ(c.Request(1, B({162, 7}), asks).relays[0].message, B({151, 20}) + Le(1, 4));
    c.Request(2, B({162, 7}), asks);
    EXPECT_EQ(c.Request(1, B({162, 8}), asks).relays[0].message, B({151, 18}));
    // The first trade request brought one relay; the second completes the exchange, and its result
    // is the second of two.
    const auto done = c.Request(2, B({162, 8}), asks);
    ASSERT_EQ(done.relays.size(), 2u);
    EXPECT_EQ(done.relays[1].message, B({151, 19, 1}));
    // Player 1 held two of word 3 and offered both, which is why five were refused. Player 2 goes
    // from two to four.
    EXPECT_EQ(c.CardOf(1)[3], 0);
    EXPECT_EQ(c.CardOf(2)[3], 4);
    EXPECT_TRUE(c.trades.empty());
    // The card answers with every word held; a gift takes its words once.
    const std::string card = c.Request(2, B({162, 1}), asks).relays[0].message;
    EXPECT_EQ(card.substr(0, 2), B({151, 11}));
    // Two header bytes and two entries of three bytes stand before word 3, so its entry starts at
    // offset 8.
    EXPECT_EQ(card.substr(2 + 6, 3), Entry(3, 4));
    EXPECT_EQ(c.Request(2, B({162, 2, 0x10}) + Entry(15, 2), asks).relays[0].message, B({151, 14, 1}));
    // The same gift asked for again ends in 2 where the first answer ended in 1.
    EXPECT_EQ(c.Request(2, B({162, 2, 0x10}) + Entry(15, 1), asks).relays[0].message, B({151, 14, 2}));
}

}  // namespace reel_practice_test
