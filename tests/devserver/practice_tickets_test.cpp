// The practice server's ticket counter and horse stable: what they sell and give out for which bytes,
// and what they refuse.
#include <gtest/gtest.h>

#include <string>

#include "devserver/practice_shop.h"
#include "devserver/practice_stable.h"
#include "devserver/practice_tickets.h"

namespace {

std::string PtBytes(std::initializer_list<int> v) {
    std::string s;
    for (int b : v) s += static_cast<char>(b);
    return s;
}

TEST(PracticeTickets, SalesAndRefusals) {
    struct Case {
        std::string request;
        uint32_t moneyAfter;
        std::string reply;  // empty: refused without an answer
    };
    const Case cases[] = {
        // line 1 from place 1 to 4, single: three stops of 20
        {PtBytes({153, 5, 1, 1, 4, 1}), 940, PtBytes({10, 1, 0x71, 0x94, 0x08, 0x21, 0xAC, 0x03, 0, 0})},
        // the group ticket costs seven times as much
        {PtBytes({153, 5, 1, 1, 4, 7}), 580, PtBytes({10, 1, 0x71, 0x94, 0x08, 0x27, 0x44, 0x02, 0, 0})},
        // more than the money: status 3, nothing taken
        {PtBytes({153, 5, 5, 1, 3, 7}), 1000, PtBytes({10, 3, 0x75, 0x94, 0x08, 0x1F, 0xE8, 0x03, 0, 0})},
        {PtBytes({153, 5, 7, 1, 2, 1}), 1000, ""},     // no line 7
        {PtBytes({153, 5, 1, 4, 4, 1}), 1000, ""},     // nowhere to go
        {PtBytes({153, 5, 1, 1, 11, 1}), 1000, ""},    // past the line's end
        {PtBytes({153, 5, 1, 1, 4, 2}), 1000, ""},     // two persons is no ticket kind
        {PtBytes({153, 5, 1, 1, 4}), 1000, ""},        // cut short
    };
    for (const Case& c : cases) {
        PracticeLedger l;
        l.money = 1000;
        const PracticeTicketAnswer a = AnswerPracticeTicket(l, c.request);
        EXPECT_FALSE(a.log.empty());
        EXPECT_EQ(l.money, c.moneyAfter) << a.log;
        if (c.reply.empty()) {
            EXPECT_TRUE(a.replies.empty()) << a.log;
            EXPECT_TRUE(l.bag.empty());
        } else {
            ASSERT_EQ(a.replies.size(), 1u) << a.log;
            EXPECT_EQ(a.replies[0], c.reply) << a.log;
            EXPECT_EQ(l.bag.size(), c.moneyAfter < 1000 ? 1u : 0u);
        }
    }
    PracticeLedger l;
    EXPECT_TRUE(AnswerPracticeTicket(l, PtBytes({153, 1, 1, 0})).log.empty());  // boarding is not a sale
}

TEST(PracticeStable, CollectRenameDiscard) {
    PracticeStable stable;
    PracticeLedger l;
    l.money = 999;
    const std::string list = stable.ListMessage(7);
    ASSERT_EQ(list.size(), 2u + 2 * PracticeStable::RecordBytes);
    EXPECT_EQ(list.substr(0, 4), PtBytes({172, 8, 3, 2}));
    EXPECT_TRUE(stable.Answer(7, l, PtBytes({159, 6, 3})).replies.empty());  // a fee short
    l.money = 1000;
    EXPECT_TRUE(stable.Answer(7, l, PtBytes({159, 6, 4})).replies.empty());  // no such horse
    const PracticeStableAnswer out = stable.Answer(7, l, PtBytes({159, 6, 3}));
    ASSERT_EQ(out.replies.size(), 1u);
    EXPECT_EQ(out.replies[0], PtBytes({172, 6, 7, 0, 0, 0, 2}) + "Swift");
    EXPECT_EQ(l.money, 0u);
    EXPECT_EQ(stable.ListMessage(7).size(), 2u + PracticeStable::RecordBytes);
    EXPECT_EQ(stable.Answer(7, l, PtBytes({159, 1}) + "Gale").replies.at(0), PtBytes({172, 2, 7, 0, 0, 0}) + "Gale");
    EXPECT_EQ(stable.Answer(7, l, PtBytes({159, 5})).replies.at(0), PtBytes({172, 5, 7, 0, 0, 0}));
    EXPECT_TRUE(stable.Answer(7, l, PtBytes({159, 5})).replies.empty());  // nothing left to discard
    EXPECT_TRUE(stable.Answer(7, l, PtBytes({159, 8})).log.empty());      // the shark's, not the stable's
}

}  // namespace
