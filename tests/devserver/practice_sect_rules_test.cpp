// The practice server's sect records: what the master may change, what it refuses of anyone else and of
// a malformed request, and that an accepted change is what it then sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "devserver/practice_sect_rules.h"

namespace {

constexpr int32_t Master = 11, Member = 12, Trainee = 13, Stranger = 14;

// Builds both the requests and the expected replies: the head as single bytes, then the tail as it
// is.
std::string Req(std::initializer_list<int> head, const std::string& tail = {}) {
    std::string s;
    for (int b : head) s.push_back(static_cast<char>(b));
    return s + tail;
}
// A duty request carries eight ids, two places for each of four duties, so indexes 0 and 1 belong
// to the first duty. 0 leaves a place empty.
std::string DutyBytes(std::initializer_list<int32_t> ids) {
    std::string s;
    for (int32_t id : ids) bytes::PutI32(s, id);
    return s;
}
// One punishment record is 12 bytes: condition, switch, two 32-bit bounds, kind and minutes.
std::string PunishRecord(int c, uint8_t on, int32_t low, int32_t high, uint8_t kind, uint8_t minutes) {
    std::string s(1, static_cast<char>(c));
    bytes::PutU8(s, on);
    bytes::PutI32(s, low);
    bytes::PutI32(s, high);
    bytes::PutU8(s, kind);
    bytes::PutU8(s, minutes);
    return s;
}

// GoogleTest builds a new fixture for each test, so no test sees the changes another made to the
// sect.
struct PracticeSectRulesTest : ::testing::Test {
    PracticeSectRules server;
    void SetUp() override {
        PracticeSectRules::Sect s;
        s.id = 300;
        s.name = "Wind";
        s.master = Master;
        // The third field is 1 for those who may hold a duty and 0 for the trainee, whom the duty
        // case below relies on being refused.
        s.members = {{Master, "Ann", 1, ""}, {Member, "Bo", 1, ""}, {Trainee, "Cy", 0, ""}};
        // The feature test spends from these 5 points.
        s.pool = 5;
        const auto told = server.Script(s);
        ASSERT_EQ(told.size(), 4u);  // the faction record and three memberships
    }
    // Returns a reference to the live record, so a later call shows later changes. It needs a sect
    // to be there, which SetUp provides.
    const PracticeSectRules::Sect& Held() const { return server.sects[0]; }
};

TEST_F(PracticeSectRulesTest, RefusesWhatTheClientsPreChecksRefuse) {
    struct Case {
        const char* what;
        int32_t sender;
        std::string request;
    };
    // With one more x the text really has the 101 bytes its length byte announces, so the rule is
    // refused for its size and not for being cut short.
    const std::string body100(100, 'x');
    // The limits are approached from just outside: rules and notes are numbered 1 to 15, and a
    // note entry of 117 bytes includes its length byte, so 117 characters no longer fit.
    const Case cases[] = {
        {"a member's rule", Member, Req({161, 2, 1, 3}, "bad")},
        {"a stranger's request", Stranger, Req({161, 8})},
        {"rule 0", Master, Req({161, 2, 0, 1}, "a")},
        {"rule 16", Master, Req({161, 2, 16, 1}, "a")},
        {"a rule longer than its field", Master, Req({161, 2, 1, 101}, body100 + "x")},
        {"a rule cut short", Master, Req({161, 2, 1, 5}, "abc")},
        {"a trainee on duty", Master, Req({161, 7}, DutyBytes({Trainee, 0, 0, 0, 0, 0, 0, 0}))},
        {"both places of one duty", Master, Req({161, 7}, DutyBytes({Member, Member, 0, 0, 0, 0, 0, 0}))},
        {"a fourth duty", Master, Req({161, 7}, DutyBytes({Member, 0, Member, 0, Member, 0, Member, 0}))},
        {"duties cut short", Master, Req({161, 7}, DutyBytes({0, 0, 0}))},
        {"PK above 250", Master, Req({161, 3}, PunishRecord(1, 1, 0, 251, 2, 10))},
        {"an empty range", Master, Req({161, 3}, PunishRecord(5, 1, 10, 10, 2, 10))},
        {"jail beyond 10 minutes", Master, Req({161, 3}, PunishRecord(2, 1, 0, 0, 1, 11))},
        {"condition 6", Master, Req({161, 4, 6})},
        {"a note longer than its entry", Master, Req({161, 25, 1, 117}, std::string(117, 'n'))},
        {"note 16", Master, Req({161, 25, 16, 1}, "n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // auto makes a copy here. A reference would follow the live record and the comparisons
        // below could never fail.
        const auto before = Held();
        const auto o = server.Relay(c.sender, c.request);
        // Both flags are needed: the request was recognised and then turned down, not passed over
        // as unknown.
        EXPECT_TRUE(o.read && o.refused);
        EXPECT_TRUE(o.relays.empty());
        EXPECT_EQ(Held().rules, before.rules);
        EXPECT_EQ(Held().duties, before.duties);
        EXPECT_EQ(Held().notes, before.notes);
    }
}

TEST_F(PracticeSectRulesTest, KeepsTheMastersChangesAndSendsThemBack) {
    // Rules are numbered from 1 in the request and stored from 0, so rule 2 lands in rules[1].
    auto o = server.Relay(Master, Req({161, 2, 2, 5}, "rules"));
    ASSERT_FALSE(o.refused);
    ASSERT_EQ(o.relays.size(), 1u);
    // The expected block is built from the record after the change, so a reply made from the old
    // rules would not match.
    EXPECT_EQ(o.relays[0].message, Req({191, 6}) + server.RulesBlock(Held()));
    EXPECT_EQ(Held().rules[1], "rules");

    // Three duties for one member are still allowed, where the refused case had four. The last id
    // puts the master in the second place of the fourth duty.
    o = server.Relay(Master, Req({161, 7}, DutyBytes({Member, 0, Member, 0, Member, 0, 0, Master})));
    ASSERT_FALSE(o.refused);
    EXPECT_EQ(o.relays.at(0).message, Req({191, 46}) + DutyBytes({Member, 0, Member, 0, Member, 0, 0, Master}));
    EXPECT_EQ(o.relays.at(0).ids, (std::vector<int32_t>{Master, Member, Trainee}));

    // One request may carry several notes, each as number, length and text. The note of 16 spaces
    // must be kept untrimmed.
    o = server.Relay(Master, Req({161, 25, 2, 16}, std::string(16, ' ')) + Req({3, 5}, "title"));
    ASSERT_FALSE(o.refused);
    EXPECT_EQ(Held().notes[1], std::string(16, ' '));
    EXPECT_EQ(Held().notes[2], "title");
    const std::string notes = server.NotesBlock(Held());
    // 15 entries of 117 bytes. The third note starts at 234 with its length byte, whatever the
    // lengths of the notes before it.
    ASSERT_EQ(notes.size(), 1755u);
    EXPECT_EQ(notes.substr(117 * 2, 6), Req({5}, "title"));

    // Features: the pool pays for every raise, and nothing may fall.
    std::string raise(1, '\x03');
    // Ten features as 16-bit levels. The first two go from 0 to 1, so the pool pays 2 and falls
    // from 5 to 3.
    for (int k = 0; k < 10; ++k) bytes::PutU16(raise, k < 2 ? 1 : 0);
    o = server.Relay(Master, Req({161, 20}, raise));
    EXPECT_EQ(o.relays.at(0).message, Req({191, 18, 1}));
    EXPECT_EQ(Held().pool, 3);
    std::string lower(1, '\x04');
    bytes::PutU16(lower, 0);
    // The first feature would drop from 1 to 0 while the second stays at 1. The request is
    // answered with 0 and nothing returns to the pool.
    for (int k = 1; k < 10; ++k) bytes::PutU16(lower, k < 2 ? 1 : 0);
    o = server.Relay(Master, Req({161, 20}, lower));
    EXPECT_EQ(o.relays.at(0).message, Req({191, 18, 0}));
    EXPECT_EQ(Held().pool, 3);

    // Everyone in the sect reads the same status.
    EXPECT_EQ(server.Relay(Member, Req({161, 9})).relays.at(0).message, Req({191, 7}) + server.StatusBody(Held()));
    // Six requests were relayed in this test, and the refused lowering and the member's status
    // request count too.
    EXPECT_EQ(server.requestsRead.size(), 6u);
}

// The chat line gives the speaker a sect of its own once, told to everyone, and its status each time;
// other lines and other message types are not its business.
TEST(PracticeSectChat, TheSpeakerLeadsASectOfItsOwnAndIsSentItsStatus) {
    PracticeSectRules server;
    // Neither the right message type with other words nor the right words under another type may
    // found a sect.
    EXPECT_TRUE(server.Chat(Stranger, "Dee", Req({2}, "hello")).empty());
    EXPECT_TRUE(server.Chat(Stranger, "Dee", Req({161}, "/practicesect")).empty());
    EXPECT_TRUE(server.sects.empty());

    const auto first = server.Chat(Stranger, "Dee", Req({2}, "/practicesect"));
    ASSERT_EQ(server.sects.size(), 1u);
    const PracticeSectRules::Sect& sect = server.sects[0];
    EXPECT_GE(sect.id, 99);  // a player-founded sect
    EXPECT_EQ(sect.master, Stranger);
    ASSERT_EQ(sect.members.size(), 1u);
    EXPECT_EQ(sect.members[0].name, "Dee");
    // Rule texts travel in Big5, as the rule editor converts them: 同門相親.
    EXPECT_EQ(sect.rules[0], "\xa6\x50\xaa\xf9\xac\xdb\xbf\xcb");
    ASSERT_EQ(first.size(), 3u);  // the faction record, the membership, the status
    // The record and the membership go to everyone, while the status goes to the speaker alone.
    EXPECT_TRUE(first[0].toEveryone);
    EXPECT_TRUE(first[1].toEveryone);
    EXPECT_EQ(first[2].message, Req({191, 7}) + server.StatusBody(sect));
    EXPECT_FALSE(first[2].toEveryone);
    EXPECT_EQ(first[2].ids, std::vector<int32_t>{Stranger});

    // The second time just the status comes back, byte for byte the same, and no second sect is
    // added.
    const auto again = server.Chat(Stranger, "Dee", Req({2}, "/practicesect"));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].message, first[2].message);
    EXPECT_EQ(server.sects.size(), 1u);
    // The sect answers the sect requests as a scripted one does.
    EXPECT_EQ(server.Relay(Stranger, Req({161, 9})).relays.at(0).message, first[2].message);
}

}  // namespace
