// The practice server's organisations read what the client sends themselves and refuse what the sender
// may not do: rules from anyone but the leader, malformed rule blocks, expelling by a plain member, of an
// officer or of a name nobody in the organisation has (the client sends unknown names with id 0).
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

std::string Rules(uint8_t firstNumber, size_t firstLength) {
    std::string m = Of({70});
    for (uint8_t n = 1; n <= 15; ++n) {
        const size_t len = n == 1 ? firstLength : 0;
        m += static_cast<char>(n == 1 ? firstNumber : n);
        m += static_cast<char>(len);
        m += std::string(len, 'r');
    }
    return m;
}

struct OrgServer : ::testing::Test {
    PracticeOrgs orgs;
    const std::map<int32_t, std::string> names{{1, "Lead"}, {2, "Mem"}, {3, "Out"}, {4, "Two"}};
    std::vector<PracticeRelay> Send(int32_t from, const std::string& m) { return orgs.Relay(from, m, names); }
    void SetUp() override {
        ASSERT_EQ(Send(1, Of({69}) + "Guild").size(), 1u);
        for (int32_t recruit : {2, 4}) {
            const auto invitation = Send(1, Of({78}) + Id(recruit));
            ASSERT_EQ(invitation.size(), 1u);
            EXPECT_EQ(invitation[0].message.size(), 1 + 4 + 1807u);
            EXPECT_EQ(invitation[0].message.substr(0, 5), Of({84}) + Id(1));
            EXPECT_EQ(invitation[0].message.substr(5, 6), Of({5}) + "Guild");
            ASSERT_EQ(Send(recruit, Of({79, 1}) + Id(1)).size(), 1u);
        }
    }
};

TEST_F(OrgServer, GuardsRefuseWhatTheSenderMayNotDo) {
    struct Case {
        const char* what;
        int32_t from;
        std::string request;
        bool taken;
    } cases[] = {
        {"rules by a member", 2, Rules(1, 3), false},
        {"rule number out of order", 1, Rules(16, 3), false},
        {"rule of 101 bytes", 1, Rules(1, 101), false},
        {"rule block cut short", 1, Rules(1, 3).substr(0, 20), false},
        {"rules by the leader", 1, Rules(1, 100), true},
        {"expel by a member", 2, Of({80}) + Id(4), false},
        {"expel the leader", 1, Of({80}) + Id(1), false},
        {"expel an outsider", 1, Of({80}) + Id(3), false},
        {"expel an unknown name", 1, Of({80}) + Id(0) + "Nobody", false},
        {"expel with an id and a name", 1, Of({80}) + Id(4) + "Two", false},
        {"recruit by a member", 2, Of({78}) + Id(3), false},
        {"answer without an invitation", 3, Of({79, 1}) + Id(1), false},
        {"view by an outsider", 3, Of({81, 2}), false},
        {"member list by a member", 2, Of({79, 7}), false},
        {"member list by an outsider", 3, Of({79, 7}), false},
        {"member list by the leader", 1, Of({79, 7}), true},
        {"expel a name of the organisation", 1, Of({80}) + Id(0) + "Two", true},
    };
    for (const Case& c : cases) {
        const size_t taken = orgs.requestsRead.size(), refused = orgs.refused.size();
        Send(c.from, c.request);
        EXPECT_EQ(orgs.requestsRead.size(), taken + (c.taken ? 1 : 0)) << c.what;
        EXPECT_EQ(orgs.refused.size(), refused + (c.taken ? 0 : 1)) << c.what;
    }
    EXPECT_EQ(orgs.RankOf(4), 0);
    EXPECT_EQ(orgs.orgs[0].rules[0], std::string(100, 'r'));
}

TEST_F(OrgServer, ViewsAnswerWithWhatTheServerHolds) {
    Send(1, Rules(1, 2));
    const auto ranks = Send(2, Of({81, 2}));
    ASSERT_EQ(ranks.size(), 1u);
    std::string expected = Of({88, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}) + Of({40, 0}) + Of({4}) + "Lead" + Of({1, 0});
    EXPECT_EQ(ranks[0].message, expected);
    EXPECT_EQ(ranks[0].ids, std::vector<int32_t>{2});
    EXPECT_EQ(Send(2, Of({81, 3}))[0].message, Of({89, 1, 2}) + "rr");
    EXPECT_EQ(Send(1, Of({81, 4}))[0].message,
              Of({92, 4}) + "Lead" + Of({1, 0, 3}) + "Mem" + Of({5, 0, 3}) + "Two" + Of({5, 0}));
}

// An "orgleader" account enters leading an organisation whose founding rules are held and sent in
// Big5, as rule texts travel: the client's rule editor converts them to GB in the simplified display.
TEST(OrgGreeting, TheFoundingRulesTravelInBig5) {
    PracticeOrgs orgs;
    const std::map<int32_t, std::string> names{{7, "Boss"}};
    ASSERT_EQ(orgs.Greeting(7, "orgleader1").size(), 1u);
    const auto answer = orgs.Relay(7, Of({81, 3}), names);
    ASSERT_EQ(answer.size(), 1u);
    // 守信 and 助人 in Big5, each behind its rule number and length.
    EXPECT_EQ(answer[0].message, Of({89, 1, 4}) + "\xa6\x75\xab\x48" + Of({2, 4}) + "\xa7\x55\xa4\x48");
}

}  // namespace
