// The organisation and sect windows: what they read from the messages (malformed bodies end the message),
// the seat pyramid, the rule line cuts, the sect command guards and founding checks, and the bytes the
// windows send.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/settings.h"
#include "handlers/routing.h"
#include "society/windows/dask_myfactionform.h"
#include "society/windows/rald_expelgang.h"
#include "society/windows/zor_orginviteform.h"
#include "society/windows/zor_orgrankform.h"
#include "society/windows/zor_orgruleform.h"
#include "features/events/stage_events.h"
#include "list_fixture.h"
#include "net/msgsender.h"
#include "ui/zor_edit.h"
#include "world/org_state.h"
#include "world/zor_directory.h"

namespace {

using accounttest::B;

// Builds one entry as the rank parser reads it: a length byte and the name, the rank byte, then a
// length byte and the title. Entry("b1", 2, "t") gives the bytes 2, 'b', '1', 2, 1, 't'; an empty
// title still has its zero length byte.
std::string Entry(const std::string& name, uint8_t rank, const std::string& title) {
    return std::string(1, char(name.size())) + name + char(rank) + char(title.size()) + title;
}

// The notices come back in GBK while the literals here are UTF-8, so they are converted before a
// comparison.
std::string Utf8(const std::string& gbk) { return GbkToUtf8(gbk); }

TEST(OrgRanks, SeatsFillThePyramidInMessageOrder) {
    // 1 + 2 + 4 + 8 seats: the third rank-2 entry and the rank-5 entry find none; rank 1 takes seat 1.
    std::string text = Entry("b1", 2, "t") + Entry("b2", 2, "") + Entry("b3", 2, "") + Entry("x", 5, "") +
                       Entry("lead", 1, "boss");
    // Entries 5 to 9 ask for the four rank-3 seats, so entry 9 gets none.
    for (int i = 0; i < 5; ++i) text += Entry("c" + std::to_string(i), 3, "");
    // Only the first five of these nine fall within the 15 entries read, as entries 10 to 14.
    for (int i = 0; i < 9; ++i) text += Entry("d" + std::to_string(i), 4, "");
    const auto entries = ParseOrgRankEntries(text);
    ASSERT_EQ(entries.size(), 15u);  // the 16th and later entries are not read
    const auto seat = PlaceOrgSeats(entries);
    // A seat holds the index of its entry, not a rank or an id: "lead" came fifth, so seat 0 holds
    // 4.
    EXPECT_EQ(seat[0], 4);
    EXPECT_EQ(seat[1], 0);
    EXPECT_EQ(seat[2], 1);
    EXPECT_EQ(seat[3], 5);
    EXPECT_EQ(seat[6], 8);
    // Seats 7 to 11 hold entries 10 to 14, which is the seat number plus 3. Seats 12 to 14 stay at
    // -1, the mark of an empty seat.
    for (size_t s = 7; s < 15; ++s) EXPECT_EQ(seat[s], s == 7 ? 10 : (s <= 11 ? static_cast<int32_t>(s + 3) : -1)) << s;
    EXPECT_EQ(entries[4].title, "boss");
}

// The three paddings fit 8 blanks less half the name's length, rounded down: 15 bytes give 8 - 7 =
// 1, 16 give none and 2 give 7.
TEST(OrgRanks, NamesAreCentredAndCutEntriesDropped) {
    EXPECT_EQ(PaddedMemberName(std::string(15, 'a')), " " + std::string(15, 'a'));
    EXPECT_EQ(PaddedMemberName(std::string(16, 'a')), std::string(16, 'a'));
    EXPECT_EQ(PaddedMemberName("ab"), std::string(7, ' ') + "ab");
    // A length byte past the end ends the list with the entries before it.
    const auto entries = ParseOrgRankEntries(Entry("ok", 2, "") + std::string{char(40), 'x', 'y'});
    // The length byte claims 40 bytes where two follow. Unlike the rule parser further down, this
    // one does not throw: it keeps what it had read.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].rank, 2);
}

TEST(OrgRules, LinesSplitAtWholeCharacters) {
    const std::string lead = "\xB0\xA1";  // one double-byte character
    struct Case {
        std::string entry;
        size_t first, second;
    } cases[] = {
        {std::string(49, 'a'), 49, 0},                               // shorter than 50: whole
        {"1." + std::string(49, 'a'), 49, 2},                        // 51 single bytes: 49 + 2
        {std::string(48, 'a') + lead + "bc", 50, 2},                 // the character at 49-50 goes whole
        {std::string(47, 'a') + lead + lead + "z", 49, 3},           // a character at 48-49 stays in line 1
        {std::string(49, 'a') + std::string(30, 'b') + lead + lead + lead, 49, 36},
    };
    for (const Case& c : cases) {
        const auto [one, two] = SplitRuleLine(c.entry);
        EXPECT_EQ(one.size(), c.first) << c.entry.size();
        EXPECT_EQ(two.size(), c.second) << c.entry.size();
        // Joined again, the two lines must be a prefix of the entry, so no byte is lost or doubled
        // at the cut.
        EXPECT_EQ(one + two, c.entry.substr(0, one.size() + two.size()));
    }
    // Line 2 holds at most 50 bytes and never half a character.
    const auto [one, two] = SplitRuleLine(std::string(49, 'a') + "b" + std::string(60, '\xB0'));
    EXPECT_EQ(one.size(), 49u);
    EXPECT_EQ(two.size(), 49u);
}

TEST(OrgRules, MalformedBodiesEndTheMessage) {
    // A rule travels as its number from 1 to 15, a length byte and the text. The parser stores
    // rule n at index n - 1 with "n." in front, and a rule that was not sent holds just that
    // prefix.
    const std::string good = B({3, 2}) + "hi";
    const auto rules = ParseOrgRules(good);
    EXPECT_EQ(rules[2], "3.hi");
    EXPECT_EQ(rules[0], "1.");
    EXPECT_EQ(rules[14], "15.");
    // The bodies fail in turn on number 0, number 16, a length of 9 with five bytes left, and a
    // number without its length. The last two begin with a good rule, so a valid start does not
    // save the message.
    for (const std::string& bad : {B({0, 1}) + "x", B({16, 1}) + "x", good + B({4, 9}) + "short", good + B({5})})
        EXPECT_THROW(ParseOrgRules(bad), RangeError) << bad.size();
}

// Up to 30 bytes stay on one line; from 31 on, the first line is cut at 29. In the wide case byte
// 29 is the first half of a character, so the line grows to 30 and leaves only "b".
TEST(OrgRules, MemoLinesCutAtWholeCharacters) {
    EXPECT_EQ(SplitMemoLines(std::string(30, 'a')).size(), 1u);
    const auto plain = SplitMemoLines(std::string(31, 'a'));
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain[0].size(), 29u);
    const auto wide = SplitMemoLines(std::string(28, 'a') + "\xB0\xA1" + "b");
    ASSERT_EQ(wide.size(), 2u);
    EXPECT_EQ(wide[0].size(), 30u);
    EXPECT_EQ(wide[1], "b");
}

TEST(OrgInvitationRecord, LengthBytesBeyondTheirFieldsEndTheMessage) {
    // The record has fixed fields: the name's length byte and 20 bytes, 15 seats of 1 + 16 bytes
    // from 21, two figures at 276 and 284, and 15 rules of 1 + 100 bytes from 292. That ends at
    // 292 + 15 × 101 = 1807.
    std::string record(OrgInvitation::RecordBytes, '\0');
    record[0] = 3;
    record.replace(1, 3, "Org");
    // Seat n has its length byte at 21 + 17 × (n - 1), so seat 2 starts at 38 and its text at 39.
    record[21 + 17] = 2;  // seat 2
    record.replace(22 + 17, 2, "bb");
    record[276] = 5;
    record[284] = 7;
    record[292 + 101 * 14] = 100;  // rule 15 fills its field to the record's end
    const OrgInvitation ok = ParseOrgInvitation(record);
    EXPECT_EQ(ok.name, "Org");
    EXPECT_EQ(ok.seats[1], "bb");
    EXPECT_EQ(ok.figureA, 5);
    EXPECT_EQ(ok.figureB, 7);
    EXPECT_EQ(ok.rules[14].size(), 100u);
    // A shorter record reads as zero-filled.
    EXPECT_EQ(ParseOrgInvitation(record.substr(0, 10)).name, "Org");
    // The last seat and the last rule are tried because a wrong stride would show there first.
    for (const size_t at : {size_t{0}, size_t{21 + 17 * 14}, size_t{292 + 101 * 14}}) {
        std::string bad = record;
        // Each length is one more than its field holds: 21 for 20, 17 for 16, 101 for 100. The
        // first two would still end inside the record, so a check against the record's end alone
        // would let them run into the next field.
        bad[at] = static_cast<char>(at == 0 ? 21 : at < 292 ? 17 : 101);
        EXPECT_THROW(ParseOrgInvitation(bad), RangeError) << at;
    }
}

// ---- the sect window's checks ----

TEST(SectCommands, GuardsRunInOrder) {
    // Each seat is a copy of a simpler one with one flag more, so a changed answer comes from that
    // flag. Sect 12 stands for a fixed sect and 120 for a player-founded one; the guards treat 12
    // like having no sect.
    SectSeat none;  // no sect
    SectSeat fixed;
    fixed.sect = 12;
    SectSeat member;
    member.sect = 120;
    SectSeat master = member;
    master.master = true;
    SectSeat duty3 = member;
    // Duty n is kept at duties[n - 1] and opens command 200 + n, so this holder may run 203 but
    // neither 201 nor 204. The master may run 202 without holding the duty.
    duty3.duties[2] = true;
    SectSeat trainee = member;
    trainee.trainee = true;
    SectSeat jailedMaster = master;
    jailedMaster.prison = true;
    SectSeat jailedMember = member;
    jailedMember.prison = true;
    struct Case {
        const char* name;
        SectSeat seat;
        int32_t code;
        const char* notice;  // empty: allowed
    } cases[] = {
        {"outsider founds", none, 101, ""},
        {"outsider elsewhere", none, 301, "你不是任何自创门派的弟子"},
        {"fixed sect", fixed, 303, "你不是任何自创门派的弟子"},
        {"member on master command", member, 113, "你不是掌门人"},
        {"master", master, 113, ""},
        {"duty 3 holder", duty3, 203, ""},
        {"duty 3 holder on duty 1", duty3, 201, "无权使用此指令"},
        {"duty 3 holder on duty 4", duty3, 204, "无权使用此指令"},
        {"master on duties", master, 202, ""},
        {"trainee recall", trainee, 305, "见习生无法使用此指令"},
        {"trainee nominate", trainee, 306, "见习生无法使用此指令"},
        {"trainee votes", trainee, 308, "见习生无法使用此指令"},
        {"trainee joins", trainee, 309, ""},
        {"trainee donates", trainee, 303, ""},
        {"jailed master abdicates", jailedMaster, 104, ""},
        {"jailed master else", jailedMaster, 102, "在狱中无法执行指令"},
        {"jailed member", jailedMember, 301, "在狱中无法执行指令"},
    };
    // An empty refusal means the command may run. The case name is printed on failure because
    // several cases share a notice.
    for (const Case& c : cases) EXPECT_EQ(Utf8(SectCommandRefusal(c.code, c.seat)), c.notice) << c.name;
}

TEST(SectFounding, ChecksRunInOrder) {
    // Each fact with a minimum sits exactly on it, so the unchanged facts pass and lowering any
    // one of them by 1 must bring its own notice.
    FoundingFacts ok;
    ok.onlineTime = 24000;
    ok.fame = ok.practice = 3000;
    ok.battleExperience = 8'000'000;
    ok.innerLevel = ok.dodgeLevel = ok.parryLevel = 80;
    ok.selfCreatedArts = 1;
    ok.money = 5'000'000;
    ok.apprentices = 10;
    ok.support = 150;
    struct Case {
        const char* notice;
        // Some changes break two facts at once to fix the order: founded before comes ahead of
        // online time, online time ahead of having a sect, and sect ahead of fame.
        void (*change)(FoundingFacts&);
    } cases[] = {
        {"", [](FoundingFacts&) {}},
        {"你已经开创过门派了喔", [](FoundingFacts& f) { f.foundedBefore = true; f.onlineTime = 0; }},
        {"你在线时间还不够喔！", [](FoundingFacts& f) { f.onlineTime = 23999; f.sect = 5; }},
        {"你在线时间还不够喔！", [](FoundingFacts& f) { f.onlineTime = -1; }},
        {"", [](FoundingFacts& f) { f.onlineTime = 2'000'000'000; }},  // × 75 needs 64 bits
        {"你已经有门派或师承了！", [](FoundingFacts& f) { f.sect = 7; f.fame = 0; }},
        {"名声不足", [](FoundingFacts& f) { f.fame = 2999; }},
        {"江湖历练不足", [](FoundingFacts& f) { f.practice = 2999; }},
        {"实战经验不足", [](FoundingFacts& f) { f.battleExperience = 7'999'999; }},
        {"基本内功等级不足", [](FoundingFacts& f) { f.innerLevel = 79; }},
        {"闪躲踪跃等级不足", [](FoundingFacts& f) { f.dodgeLevel = 79; }},
        {"拆招卸力等级不足", [](FoundingFacts& f) { f.parryLevel = 79; }},
        {"创立门派至少需自创一套武功", [](FoundingFacts& f) { f.selfCreatedArts = 0; }},
        {"门派设立金需500万", [](FoundingFacts& f) { f.money = 4'999'999; }},
        {"徒弟人数不足", [](FoundingFacts& f) { f.apprentices = 9; }},
        {"徒弟支持度不足", [](FoundingFacts& f) { f.support = 149; }},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, as a change carried over would hide the later checks
        // behind an earlier refusal.
        FoundingFacts f = ok;
        c.change(f);
        EXPECT_EQ(Utf8(FoundingRefusal(f)), c.notice) << c.notice;
    }
}

// The first argument is the amount, the second the money held. Giving everything is allowed.
// 2147483648 is refused although 4,000,000,000 is held, because it is one more than a signed
// 32-bit amount can carry; a narrow comparison would see the money itself as negative.
TEST(SectDonation, AmountsAreComparedWideAndMustFitTheRequest) {
    EXPECT_EQ(DonationRefusal(1000, 1000), "");
    EXPECT_EQ(Utf8(DonationRefusal(1001, 1000)), "金钱不足");
    EXPECT_EQ(DonationRefusal(2147483647, 4'000'000'000u), "");
    EXPECT_EQ(Utf8(DonationRefusal(2147483648LL, 4'000'000'000u)), "金钱不足");
}

// ---- the windows on the bench ----

class OrgWindows : public listtest::ListBench {
protected:
    // Sets up one organisation with four kinds of player: the own role in seat 0 (rank 1), an
    // officer in seat 3 (rank 3), a member with no seat, and a stranger outside it. Tests that
    // need another standing move the ids between seats.
    OrgWindows() {
        role->id = OwnId;
        role->SetOrganizationId(OrgId);
        AddPlayer(OwnId, "Me");
        AddPlayer(MemberId, "Mem");
        AddPlayer(OfficerId, "Off");
        AddPlayer(StrangerId, "Str");
        players->GetPlayer(players->IndexOfId(MemberId))->orgId = OrgId;
        players->GetPlayer(players->IndexOfId(OfficerId))->orgId = OrgId;
        Tzor_Organization& org = *orgs->GetOrg(orgs->AddOrg(OrgId));
        org.name = "Guild";
        org.memberIds[0] = OwnId;
        org.memberIds[3] = OfficerId;
        // The organisation state is reached through TheOrgState() and outlives a fixture, so it is
        // reset both here and in the destructor; otherwise ranks told in one test would count in
        // the next.
        ResetOrgState();
    }
    // The body runs before the members and the base are destroyed, so the windows go while the
    // managers still exist. Only these three kinds are closed here; a test that opens another kind
    // closes it itself.
    ~OrgWindows() override {
        CloseAll<Tzor_OrgRuleForm>();
        CloseAll<TRald_ExpelGang>();
        CloseAll<TDask_MyFactionForm>();
        manager->ProcessQueues();
        ResetOrgState();
    }
    // Does nothing when no such window is open. The modal state and the registration are given up
    // before the delete, so the manager is not left with a pointer to a freed window.
    template <class W> void CloseAll() {
        if (W* w = find<W>()) {
            manager->SetModal(false, w);
            manager->RemoveForm(w);
            delete w;
        }
    }
    // One message through the routing table, as the dispatcher hands it on.
    static void Route(uint8_t type, const std::string& body) {
        const MessageRoute* row = RouteOf(type, body);
        // ASSERT_NE returns from this helper only: after a missing row the calling test goes on
        // and fails at its next check.
        ASSERT_NE(row, nullptr);
        if (row->typed) row->typed(type, body);
        else row->handler(body);
    }
    // Returns only the messages that the step queued, by skipping as many as were there before it.
    // The queue is not emptied, so calls can follow one another in a test.
    std::vector<std::string> Sent(const std::function<void()>& step) {
        const size_t before = Queued().size();
        step();
        const auto all = Queued();
        return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
    }
    static constexpr int32_t OwnId = 500, MemberId = 501, OfficerId = 502, StrangerId = 503;
    static constexpr uint16_t OrgId = 9;
    Made<Tzor_OrgManager> orgs;
    Made<Tzor_FactionManager> sects;
};

// Without a told rank the seat number decides: 0 is rank 1, 1 and 2 rank 2, 3 to 6 rank 3, 7 to 14
// rank 4. An own id in no seat gives -1.
TEST_F(OrgWindows, OwnRankReadsTheLastSeatHoldingTheOwnId) {
    EXPECT_EQ(OwnOrgRank(), 1);
    orgs->GetOrg(orgs->IndexOfId(OrgId))->memberIds[0] = MemberId;
    EXPECT_EQ(OwnOrgRank(), -1);
    auto& org = *orgs->GetOrg(orgs->IndexOfId(OrgId));
    org.memberIds[5] = OwnId;  // a rank-3 seat, no rank told yet
    EXPECT_EQ(OwnOrgRank(), 3);
    // A told rank goes before the one derived from the seat, so seat 5 now reads 2 instead of 3.
    TheOrgState().Ranks(OrgId)[5] = 2;
    EXPECT_EQ(OwnOrgRank(), 2);
    // Seat 5 still holds the own id with its told rank 2; the answer 4 comes from seat 12 alone.
    org.memberIds[12] = OwnId;  // the last seat wins
    EXPECT_EQ(OwnOrgRank(), 4);
}

TEST_F(OrgWindows, RulesGoBackWhole_OnlyWhenChanged) {
    Tzor_OrgRuleForm::Open(B({1, 3}) + "abc");
    auto* rules = find<Tzor_OrgRuleForm>();
    ASSERT_NE(rules, nullptr);
    // An edit that gives the same text back leaves the modified mark at 0 and queues nothing.
    EXPECT_TRUE(Sent([&] { rules->RuleEdited(true, "1.abc"); }).empty());
    EXPECT_EQ(rules->modified, 0);
    rules->RuleEdited(true, "2.new");
    // A number outside 1 to 15 has no rule to change; the block checked below shows no trace of
    // it.
    rules->RuleEdited(true, "99.out of range");
    const auto sent = Sent([&] { rules->CloseRules(); });
    ASSERT_EQ(sent.size(), 2u);
    // The block carries all 15 rules, not just the changed one, each as number, length and text.
    // The "2." shown in the window is cut off, so rule 2 goes out as 2, 3, "new" and an empty rule
    // as its number and a zero.
    std::string block{'F'};
    for (int n = 1; n <= 15; ++n) {
        const std::string text = n == 1 ? "abc" : n == 2 ? "new" : "";
        block += static_cast<char>(n);
        block += static_cast<char>(text.size());
        block += text;
    }
    EXPECT_EQ(sent[0], block);
    // Closing queues this message after the block; when no block goes out it is sent alone, as the
    // refused edits further down show.
    EXPECT_EQ(sent[1], B({0x24, 5, 1}));
    EXPECT_EQ(find<Tzor_OrgRuleForm>(), nullptr);
}

// Message 89 brings the rules in Big5: the window keeps and sends them as they came, and a simplified
// display draws them as GB, both lines of a long rule; the traditional display draws the bytes unchanged.
TEST_F(OrgWindows, RulesInBig5AreDrawnAsGbInTheSimplifiedDisplay) {
    const std::string kept = "\xa6\x75\xab\x48\xad\xab\xb8\x71";  // 守信重義
    std::string righteous;
    // With "3." in front the rule has 54 bytes, more than the 50 that one line can hold.
    for (int i = 0; i < 26; ++i) righteous += "\xb8\x71";  // 義, 52 bytes: two lines
    const std::string body = B({1, 8}) + kept + B({3, 52}) + righteous;
    // ChineseType is global and other tests read it too, so it is put back at the end. 0 is the
    // simplified display, 1 the traditional one.
    const int32_t saved = ChineseType;
    for (int32_t type : {0, 1}) {
        SCOPED_TRACE(type);
        ChineseType = type;
        Route(89, body);
        auto* rules = find<Tzor_OrgRuleForm>();
        ASSERT_NE(rules, nullptr);
        // The stored text is the same in both passes: the conversion belongs to the drawing and
        // must not reach what is sent back.
        EXPECT_EQ(rules->RuleText(1), "1." + kept);
        painter.Clear();
        Frame(0, 0);
        const std::string one = type == 0 ? "1.守信重义"_gbk : "1." + kept;
        ASSERT_EQ(painter.TextsOf(one).size(), 1u);
        EXPECT_EQ(painter.TextsOf(one)[0].x, rules->left + 135);
        // Rule 3's two lines: "3." and whole characters, then two blanks and the rest.
        const std::string ch = type == 0 ? "义"_gbk : "\xb8\x71";
        // Both lines are found by their height, the second 25 pixels below the first, and their
        // two-byte prefix is taken off before the characters are compared.
        int32_t chars = 0, lines = 0;
        for (const auto& t : painter.texts) {
            std::string rest;
            if (t.y == rules->top + 128 + 100 && t.text.rfind("3.", 0) == 0) rest = t.text.substr(2);
            else if (t.y == rules->top + 153 + 100 && t.text.rfind("  ", 0) == 0) rest = t.text.substr(2);
            else continue;
            ++lines;
            // Stepping by two bytes catches a character split between the lines, since each pair
            // after it would be out of step. The total of 26 shows that none was lost or drawn
            // twice.
            for (size_t i = 0; i < rest.size(); i += 2, ++chars) EXPECT_EQ(rest.substr(i, 2), ch) << t.text;
        }
        EXPECT_EQ(lines, 2);
        EXPECT_EQ(chars, 26);
        // The block goes back in Big5 either way.
        rules->RuleEdited(true, "2.x");
        // The edit of rule 2 is there to make the block go out. Its first 11 bytes are 'F', the
        // number, the length and the eight bytes of rule 1.
        const auto sent = Sent([&] { rules->CloseRules(); });
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent[0].substr(0, 11), "F" + B({1, 8}) + kept);
    }
    ChineseType = saved;
}

// The invitation (84) carries the organisation's rules as its rule window holds them, in Big5: the rule
// line reads as GB in the simplified display and as sent in the traditional one.
TEST_F(OrgWindows, AnInvitationsRuleInBig5IsDrawnAsGbInTheSimplifiedDisplay) {
    // The sheet has the fixed layout of the invitation record: the name's length byte at 0 and
    // rule 1's at 292. Everything left at zero reads as empty.
    std::string sheet(1807, '\0');
    sheet.replace(0, 6, std::string(1, char(5)) + "Tiger");
    const std::string rule = "\xa6\x75\xab\x48";  // 守信
    sheet.replace(292, 5, std::string(1, char(4)) + rule);
    std::string body(1, '\0');
    body.resize(4);
    const int32_t inviter = MemberId;
    // The body is the inviter's id in four bytes, followed directly by the sheet.
    std::memcpy(body.data(), &inviter, 4);
    body += sheet;
    const int32_t saved = ChineseType;
    for (int32_t type : {0, 1}) {
        SCOPED_TRACE(type);
        ChineseType = type;
        Route(84, body);
        auto* invitation = find<Tzor_AskJoinOrgForm>();
        ASSERT_NE(invitation, nullptr);
        painter.Clear();
        Frame(0, 0);
        const auto drawn = painter.TextsOf(type == 0 ? "1.守信"_gbk : "1." + rule);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].x, 165);
        EXPECT_EQ(drawn[0].y, 335);
        // This invitation is answered and the queues are run before the next pass routes another,
        // so that each pass looks at its own window.
        invitation->Answer(false);
        manager->ProcessQueues();
    }
    ChineseType = saved;
}

// The rank view (88) of an organisation holding a headquarters (157/6) asks for the feeding figure and
// shows the amount of the last feeding (169/53); a name too long to centre stays at the label's place.
TEST_F(OrgWindows, TheRankViewOfAHeadquartersHolderShowsTheLastFeedingAmount) {
    Made<StageEvents> events;
    // Eighteen bytes are more than the name's place can centre, which gives the second half of
    // this test its case.
    orgs->GetOrg(orgs->IndexOfId(OrgId))->name = std::string(18, 'G');
    std::string top = B({6, 1});
    bytes::PutU16(top, OrgId);
    Route(157, top);
    std::string feeding = B({53});
    // The feeding message brings two figures; the window must show the first, 250, and not the 900
    // after it.
    bytes::PutI32(feeding, 250);
    bytes::PutI32(feeding, 900);
    Route(169, feeding);
    std::string view;
    bytes::PutU16(view, 3);
    bytes::PutI64(view, 0);
    bytes::PutU16(view, 12345);
    view += Entry("Me", 1, "");
    // The feeding request goes out while message 88 is being handled, so the routing itself is the
    // measured step.
    const auto sent = Sent([&] { Route(88, view); });
    EXPECT_EQ(sent, std::vector<std::string>{B({0x9B, 0x21})});
    auto* rank = find<Tzor_ViewOrgRankForm>();
    ASSERT_NE(rank, nullptr);
    painter.Clear();
    Frame(0, 0);
    ASSERT_EQ(painter.TextsOf("圣兽每单位喂养金额"_gbk).size(), 1u);
    const auto amount = painter.TextsOf("250");
    ASSERT_EQ(amount.size(), 1u);
    EXPECT_EQ(amount[0].x, rank->left + 623 - 24);
    // Comparing two labels with each other removes the window's own position from the check.
    EXPECT_EQ(amount[0].y, rank->top + 140);
    // The five-digit figure starts at 575; the long name keeps 266.
    EXPECT_EQ(rank->nameLabel->left - rank->figureLabels[2]->left, 266 - 575);
    CloseAll<Tzor_ViewOrgRankForm>();
}

TEST_F(OrgWindows, NonLeaderEditClosesWithoutSending) {
    // With seat 0 given away the own id sits nowhere, so OwnOrgRank() is -1. Edit then warns and
    // queues the closing message alone: the changed rule does not go out.
    orgs->GetOrg(orgs->IndexOfId(OrgId))->memberIds[0] = MemberId;
    Tzor_OrgRuleForm::Open(B({1, 1}) + "a");
    auto* rules = find<Tzor_OrgRuleForm>();
    ASSERT_NE(rules, nullptr);
    rules->RuleEdited(true, "1.changed");
    const auto sent = Sent([&] { rules->Edit(); });
    EXPECT_EQ(sent, std::vector<std::string>{B({0x24, 5, 1})});
    EXPECT_EQ(Utf8(Notices().back()), "第一位阶才能修改");
}

// The leader mark reads the first seat holding the own id, the edit button the last: an id seated first
// and again in a rank-4 seat shows the edit buttons but may not edit.
TEST_F(OrgWindows, TheLeaderMarkReadsTheFirstSeatAndEditTheLast) {
    // The own id is now in seat 0 and in seat 12, a rank-4 seat, so the two ways of reading the
    // seats disagree.
    orgs->GetOrg(orgs->IndexOfId(OrgId))->memberIds[12] = OwnId;
    Tzor_OrgRuleForm::Open(B({1, 1}) + "a");
    auto* rules = find<Tzor_OrgRuleForm>();
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->leader, 1);
    const auto sent = Sent([&] { rules->Edit(); });
    EXPECT_EQ(sent, std::vector<std::string>{B({0x24, 5, 1})});
    EXPECT_EQ(Utf8(Notices().back()), "第一位阶才能修改");
}

TEST_F(OrgWindows, ExpelChecksOnlyWhatTheDirectoryKnows) {
    // Each call opens the window, types a name and confirms, and returns what that one
    // confirmation queued.
    auto expel = [&](const std::string& name) {
        TRald_ExpelGang::Open();
        auto* w = find<TRald_ExpelGang>();
        w->editor->SetText(name);
        return Sent([&] { w->Confirm(); });
    };
    // Not on the scene: by name with id 0, the server judges.
    EXPECT_EQ(expel("Ghost"), std::vector<std::string>{B({0x50, 0, 0, 0, 0}) + "Ghost"});
    EXPECT_EQ(orgs->rankChangeName, "Ghost");
    // "Str" is known and has no organisation, so the refusal is local. "Off" belongs to it but
    // sits in seat 3, and only members without a seat can be expelled here.
    EXPECT_TRUE(expel("Str").empty());
    EXPECT_EQ(Utf8(Notices().back()), "此人不是帮内人");
    EXPECT_TRUE(expel("Off").empty());  // holds a rank seat
    EXPECT_EQ(Utf8(Notices().back()), "此人不是帮众");
    // A window left over from the refusals is removed first, so the last check shows that a
    // confirmation that sends also closes its window.
    CloseAll<TRald_ExpelGang>();
    // A known player goes out by id, without the name: 501 is 0x1F5, low byte first F5, 01, 00,
    // 00.
    EXPECT_EQ(expel("Mem"), std::vector<std::string>{B({0x50, 0xF5, 1, 0, 0})});
    EXPECT_EQ(find<TRald_ExpelGang>(), nullptr);
}

TEST_F(OrgWindows, MembersOnLinePageByNine) {
    std::string text;
    for (int i = 0; i < 10; ++i) text += Entry("m" + std::to_string(i), 4, "");
    // The last entry claims five bytes and has one. The ten before it need two pages of nine, the
    // second with a single name.
    Tzor_OrgManOnLine::Open(text + std::string{char(5), 'x'});  // a cut last entry is dropped
    auto& list = the<Tzor_OrgManOnLine>();
    EXPECT_EQ(list.names.size(), 10u);
    EXPECT_EQ(list.pageCount, 2);
    EXPECT_TRUE(list.nextButton->visible);
    list.NextPage();
    EXPECT_EQ(list.firstShown, 9);
    EXPECT_EQ(list.lastShown, 9);
    EXPECT_FALSE(list.nextButton->visible);
    // On the last page NextPage changes nothing; pages count from 0, so the second one is page 1.
    list.NextPage();
    EXPECT_EQ(list.page, 1);
    list.CloseList();
    manager->ProcessQueues();
    // Exactly nine names must not produce an empty second page, so the page count rounds up from
    // the names and is not names / 9 + 1.
    std::string nine;
    for (int i = 0; i < 9; ++i) nine += Entry("m" + std::to_string(i), 4, "");
    Tzor_OrgManOnLine::Open(nine);
    EXPECT_EQ(the<Tzor_OrgManOnLine>().pageCount, 1);
    EXPECT_FALSE(the<Tzor_OrgManOnLine>().nextButton->visible);
    CloseAll<Tzor_OrgManOnLine>();
}

TEST_F(OrgWindows, SectWindowSendsOrRefuses) {
    role->SetSect(120);
    players->GetPlayer(players->IndexOfId(OwnId))->sectId = 120;
    // The own id is entered as the one heading sect 120, which command 113 needs: for a plain
    // member SectCommandRefusal would turn it down.
    sects->SetFaction(OwnId, 120, "Sect");
    TDask_MyFactionForm::OpenNew();
    auto* form = find<TDask_MyFactionForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Sent([&] { form->RunCommand(113); }), std::vector<std::string>{B({161, 9})});
    EXPECT_EQ(form->mergeCheck, 1);
    ASSERT_EQ(find<TDask_MyFactionForm>(), form);  // stays open
    // Founding by a sect member: refused at its third check, nothing sent.
    role->onlineRecord = {0xC0, 0x5D, 0, 0};  // 24,000
    EXPECT_TRUE(Sent([&] { form->RunCommand(101); }).empty());
    form->currentTab = 3;
    // Unlike 113, command 310 closes the window once its message is queued.
    EXPECT_EQ(Sent([&] { form->RunCommand(310); }), std::vector<std::string>{B({161, 34})});
    EXPECT_EQ(find<TDask_MyFactionForm>(), nullptr);
}

TEST_F(OrgWindows, RankTitlesFillOneMemberList) {
    // The second call must replace the lines of the first and not add to them, which leaves one
    // list with one row.
    Tfyx_OrgMemberForm::ShowLines({"a", "b"});
    Tfyx_OrgMemberForm::ShowLines({"c"});
    auto& list = the<Tfyx_OrgMemberForm>();
    EXPECT_EQ(list.lines, std::vector<std::string>{"c"});
    EXPECT_EQ(list.mode, Tfyx_AirLightList::MemberList);
    EXPECT_EQ(list.rowsShown, 1);
    EXPECT_EQ(list.left, 90);
    CloseAll<Tfyx_OrgMemberForm>();
}

}  // namespace
