/*
 * Feeds raw request bytes and chat lines to the practice server's conference and checks the log
 * text and the messages sent back. The first test covers requests that need no earlier step, where
 * an empty log means the request was not taken. The second shows the state the conference keeps: a
 * chat command sends out the slot list, and only then are slot choices answered. The last checks
 * that the catalogue decodes requests of the same type by their length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devserver/practice_catalogue.h"
#include "devserver/practice_conference.h"


namespace {

std::string ConfBytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s += char(v);
    return s;
}

TEST(PracticeConference, ReadsTheMenuAndSlotRequestsAndLogsTheirBytes) {
    struct Case {
        std::string request;
        std::string log;  // empty: not taken
        std::string firstReply;
    };
    // The past ranking's edition is two bytes, low byte first, so 7, 0 asks for edition 7.
    const std::vector<Case> cases = {
        {ConfBytes({49, 0x5A, 3, 7, 0}), "conference query 3 [31 5a 03 07 00]", PracticeConference::ResultScreen(3, 7)},
        {ConfBytes({49, 0x5A, 1}), "conference query 1 [31 5a 01]", PracticeConference::ResultScreen(1)},
        {ConfBytes({49, 0x5A, 3}), "", ""},        // the past ranking needs its edition
        {ConfBytes({49, 0x5A, 4, 0, 0}), "", ""},  // no fourth screen
        {ConfBytes({49, 0x2B, 0x64}), "leaderboard query [31 2b 64]", ""},
        {ConfBytes({49, 0x43}), "token exchange [31 43]", ""},
        {ConfBytes({155, 0x1C, 2, 10}), "task ended 10 [9b 1c 02 0a]", ""},
        {ConfBytes({155, 0x04, 0, 0, 2}), "hero list of division 2 [9b 04 00 00 02]", ""},
        {ConfBytes({49, 0x17, 1}), "famous-sect slot 1 joined [31 17 01]", ""},  // no slot list sent yet: no answer
        {ConfBytes({49, 0x16, 9}), "", ""},
    };
    // One conference serves all the cases, and none of them sends a slot list, so joining a slot
    // is logged without a reply.
    PracticeConference c;
    for (const Case& k : cases) {
        const PracticeConferenceAnswer a = c.Answer(7, k.request);
        EXPECT_EQ(a.log, k.log);
        EXPECT_EQ(a.relays.empty() ? "" : a.relays[0].message, k.firstReply) << a.log;
    }
}

TEST(PracticeConference, SlotListAndTheChoiceAnswered) {
    PracticeConference c;
    const auto relays = c.Chat(7, "me: /sectslots", {8});
    ASSERT_EQ(relays.size(), 1u);
    EXPECT_TRUE(relays[0].toEveryone);
    EXPECT_EQ(relays[0].message, ConfBytes({50, 31, 1, 7, 0, 0, 0, 1, 0, 0, 0, 2, 8, 0, 0, 0, 3, 0, 0, 1}));
    // Player 9 chooses slot 1, and the reply names player 7, who sent the list; this needs the
    // state left by the chat command above.
    EXPECT_EQ(c.Answer(9, ConfBytes({49, 0x17, 1})).relays.at(0).message, ConfBytes({50, 33, 1, 60, 0, 7, 0, 0, 0, 1}));
    EXPECT_TRUE(c.Answer(9, ConfBytes({49, 0x17, 2})).relays.empty());  // already fighting
    EXPECT_EQ(c.Answer(9, ConfBytes({49, 0x16})).relays.at(0).message, ConfBytes({50, 32, 1, 3, 60, 0}));  // the first free slot
    // A name before the command is accepted, but further words after it are not.
    EXPECT_TRUE(c.Chat(7, "/sectslots now", {}).empty());
}

TEST(PracticeConference, CatalogueTakesTheRequestsAtTheirLengths) {
    const PracticeCatalogue catalogue = MakePracticeCatalogue();
    for (const std::string& m : {ConfBytes({49, 0x16}), ConfBytes({49, 0x17, 3}), ConfBytes({49, 0x43}), ConfBytes({49, 0x2B, 0}), ConfBytes({49, 0x5A, 3, 1, 0})})
        EXPECT_EQ(catalogue.Decode(m, false).kind, CatalogueVerdict::Kind::Taken) << int(m[1]);
    // Without its slot byte the choice is dropped, whereas 0x16 is complete with two bytes.
    EXPECT_EQ(catalogue.Decode(ConfBytes({49, 0x17}), false).kind, CatalogueVerdict::Kind::Dropped);
}

}  // namespace
