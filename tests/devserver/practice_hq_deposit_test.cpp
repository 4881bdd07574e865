// The practice server answers the command panel's own headquarters requests: the organisation news
// request [140] with the war news and the donation request [147][1] with the store totals, which open
// the donation window; a padded request is refused and answered with nothing.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "devserver/practice_hq_deposit.h"
#include "devserver/practice_shop.h"

namespace {

using bytes::Of;

TEST(PracticeHqRequests, TheNewsAndDonationCommandsAreAnsweredWithTheirWindowsMessages) {
    PracticeHqDeposit hq;
    PracticeLedger bag;
    struct Case {
        const char* what;
        std::string request;
        std::string reply;  // empty: refused, nothing sent
    } cases[] = {
        {"news", Of({140}), PracticeHqDeposit::WarNewsMessage()},
        {"news with a tail", Of({140, 0}), ""},
        {"donation window", Of({147, 1}), hq.StockMessage()},
        {"donation window padded", Of({147, 1, 0}), ""},
    };
    for (const Case& c : cases) {
        const PracticeHqAnswer a = hq.Answer(bag, c.request);
        if (c.reply.empty()) {
            EXPECT_TRUE(a.replies.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(a.replies.size(), 1u) << c.what;
        EXPECT_EQ(a.replies[0], c.reply) << c.what;
    }
    EXPECT_EQ(hq.StockMessage().substr(0, 2), Of({180, 4}));
    EXPECT_EQ(PracticeHqDeposit::WarNewsMessage().size(), 2u + 703u);
}

}  // namespace
