// The practice server's card hand-ins and claims and its daily gift: its own reader takes only what a
// player may do and answers with the flags and items the client reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "devserver/practice_cards_collection.h"

namespace {

// Sends raw requests and chat commands to a PracticeCardCollection and compares its log text and
// reply bytes. The collection remembers what each player has done, so the steps of a test build on
// each other and cannot be reordered. The day is passed in with each call and goes out low byte
// first in the gift state: 46083 is 0xB403, sent as 03 B4, and the next day as 04 B4.
constexpr int32_t PcTestDay = 46083;

TEST(PracticeCardCollection, HandInsAndClaimsFollowTheSetsAndTheCardsHeld) {
    PracticeCardCollection cards;
    // Nothing is held before the kit.
    EXPECT_NE(cards.Answer(7, bytes::Of({12, 5, 1, 0, 1}), PcTestDay).log.find("not held refused"), std::string::npos);
    // The same player number must be used before and after the kit, as the cards are held per
    // player. Only the first seven bytes of the reply are compared.
    const PracticeCollectionAnswer kit = cards.Chat(7, std::string("\x02/cardkit"), PcTestDay);
    ASSERT_EQ(kit.replies.size(), 1u);
    EXPECT_EQ(kit.replies[0].substr(0, 7), bytes::Of({119, 0xE5, 0x3E, 0, 0, 1, 1}));

    struct Case {
        std::string request;
        std::string log;
        std::vector<std::string> replies;
    };
    // The cases run in order on one collection. A hand-in names its set in the third byte and its
    // slot in the last; set 1 takes slots 1 to 3, and its claim is refused until all three are in,
    // then granted once.
    const std::vector<Case> cases = {
        {bytes::Of({12, 5, 1, 0, 1}), "hand-in 0c 05 01 00 01 taken, flag 1", {bytes::Of({169, 151, 53, 1, 0})}},
        {bytes::Of({12, 5, 1, 0, 1}), "card already in refused", {}},
        {bytes::Of({12, 5, 1, 0, 4}), "no such set or slot refused", {}},
        {bytes::Of({12, 5, 3, 0, 1}), "no such set or slot refused", {}},
        {bytes::Of({12, 5, 1, 0}), "wrong length refused", {}},
        {bytes::Of({12, 4, 1, 0}), "incomplete set refused", {}},
        {bytes::Of({12, 5, 1, 0, 2}), "taken, flag 2", {bytes::Of({169, 151, 53, 2, 0})}},
        {bytes::Of({12, 5, 1, 0, 3}), "taken, flag 3", {bytes::Of({169, 151, 53, 3, 0})}},
        {bytes::Of({12, 4, 1, 0}), "claim 0c 04 01 00 granted",
         {bytes::Of({169, 151, 55, 1, 0}), bytes::Of({119, 0x21, 0x4E, 0, 0, 1, 2})}},
        {bytes::Of({12, 4, 1, 0}), "reward already taken refused", {}},
        {bytes::Of({150, 15, 2, 0}), "exchange: recipe 2 asked: 96 0f 02 00", {}},
    };
    // The log needs only to contain the expected text, but the replies must match in full, so a
    // refusal has to send nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(bytes::Hex(c.request));
        const PracticeCollectionAnswer a = cards.Answer(7, c.request, PcTestDay);
        EXPECT_NE(a.log.find(c.log), std::string::npos) << a.log;
        EXPECT_EQ(a.replies, c.replies);
    }
}

TEST(PracticeCardCollection, TheDailyGiftWaitsForGiftAccountsAndIsGivenOnce) {
    PracticeCardCollection cards;
    EXPECT_TRUE(cards.Greeting(1, "tester", PcTestDay).empty());
    const std::vector<std::string> greeting = cards.Greeting(2, "testergift", PcTestDay);
    ASSERT_EQ(greeting.size(), 1u);
    EXPECT_EQ(greeting[0], bytes::Of({93, 4, 1, 3, 0, 0x03, 0xB4}));

    const PracticeCollectionAnswer claim = cards.Answer(2, bytes::Of({193, 4, 2}), PcTestDay);
    EXPECT_NE(claim.log.find("granted for day 3"), std::string::npos);
    // The order matters: the item first, then the gift state with its fifth byte turned from 0 to
    // 1 for taken.
    EXPECT_EQ(claim.replies, (std::vector<std::string>{bytes::Of({119, 0x33, 0x75, 0, 0, 1, 3}),
                                                       bytes::Of({93, 4, 1, 3, 1, 0x03, 0xB4})}));
    EXPECT_NE(cards.Answer(2, bytes::Of({193, 4, 2}), PcTestDay).log.find("refused"), std::string::npos);
    // The next day's state waits again.
    EXPECT_EQ(cards.Chat(2, std::string("\x02/dailygift 8"), PcTestDay + 1).replies,
              (std::vector<std::string>{bytes::Of({93, 4, 1, 8, 0, 0x04, 0xB4})}));
    // An empty log differs from a refusal, which is logged.
    EXPECT_TRUE(cards.Answer(2, bytes::Of({193, 4, 3}), PcTestDay + 1).log.empty());  // not a claim
}

}  // namespace
