// The practice server's own readers of mail and pass-code requests: what it refuses, so that a client
// fault shows in its log instead of passing.
#include <gtest/gtest.h>

#include "devserver/practice_catalogue.h"
#include "devserver/practice_mail.h"
#include "text/consttexts.h"

namespace {

TEST(PracticeMail, RefusesMalformedRequests) {
    const int32_t id = 9001;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {std::string{char(66), 3, 1}, "mail delete refused"},           // not ascending
        {std::string{char(66), 9}, "mail delete refused"},              // past the mailbox
        {std::string{char(58), 7}, "mail read refused"},                // past the mailbox
        {std::string{char(55), char(255), 2, 3, 'a'}, "mail refused"},  // a receiver cut short
        {std::string{char(55), char(255), 0} + std::string(40, ' '), "mail refused"},  // nobody
    };
    for (const auto& [request, log] : cases) {
        const PracticeMailAnswer a = AnswerPracticeMail(id, request);
        EXPECT_EQ(a.log.substr(0, log.size()), log) << a.log;
        EXPECT_TRUE(a.replies.empty());
    }
    EXPECT_EQ(PracticeMailSenders(id).size(), 5u);  // nothing was deleted
}

TEST(PracticeMail, JudgesOnlyTheCodeItAskedFor) {
    const int32_t id = 9002;
    const std::string answer = std::string{char(49), char(171), 2} + PassCode(4, 9);
    EXPECT_NE(AnswerPracticeMail(id, answer).log.find("refused"), std::string::npos);  // never asked
    PracticePassCodeAsk(id, 4, 9);
    std::string lower = answer;
    lower[3] = static_cast<char>(lower[3] ^ 0x20);
    EXPECT_NE(AnswerPracticeMail(id, lower).log.find("refused"), std::string::npos);
    PracticePassCodeAsk(id, 4, 9);
    const PracticeMailAnswer a = AnswerPracticeMail(id, answer);
    EXPECT_EQ(a.log, "pass code 31 AB 02 + 4 bytes accepted");
    ASSERT_EQ(a.replies.size(), 1u);
    EXPECT_EQ(a.replies[0], (std::string{char(189), char(64), 2, 1}));
    EXPECT_EQ(a.log.find(PassCode(4, 9)), std::string::npos);  // the code itself stays out of the log
}

}  // namespace

// The mail box's requests of type 49/170 reach the server whole: the board and list requests are three
// bytes, the confession mark four (its kind), the cheer seven (the confession id).
TEST(PracticeMail, CatalogueTakesTheMailBoxRequestsAtTheirLengths) {
    const PracticeCatalogue catalogue = MakePracticeCatalogue();
    const struct {
        std::string message;
        bool taken;
    } cases[] = {
        {{char(49), char(170), char(1)}, true},
        {{char(49), char(170), char(2), char(1)}, true},
        {{char(49), char(170), char(2)}, false},
        {{char(49), char(170), char(3)}, true},
        {{char(49), char(170), char(4)}, true},
        {{char(49), char(170), char(5), 1, 0, 0, 0}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(catalogue.Decode(c.message, false).kind == CatalogueVerdict::Kind::Taken, c.taken)
            << int(c.message[2]) << " of " << c.message.size() << " bytes";
}
