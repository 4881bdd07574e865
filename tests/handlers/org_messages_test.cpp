// Organisation messages: member slots, invitations, diplomacy questions and results, merge answers and
// the rank-title list.
#include <cstring>

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/gbk.h"
#include "handlers/account.h"
#include "handlers/org_messages.h"
#include "handlers/routing.h"
#include "hud/chat_options.h"
#include "hud/zor_commandform.h"
#include "items_fixture.h"
#include "society/windows/zor_orginviteform.h"
#include "support/captured_notices.h"
#include "world/org_state.h"
#include "ui/zor_menuhandler.h"

namespace org_messages_test {

using namespace itemstest;
using scenetest::OwnId;

// Window prompts are held in GBK, so an expected prompt is converted here before it is compared;
// ASCII such as "Tiger" is the same bytes in both encodings.
std::string G(const char* utf8) { return platform::Utf8ToGbk(utf8); }
std::string U16(uint16_t v) {
    std::string s;
    bytes::PutU16(s, v);
    return s;
}

// Holds the windows the handlers talk to for the length of each test, so a question can be read
// from its prompt and answered by clicking it. Tests feed a message through Run, then check three
// things: the notices in said, the messages queued for sending, and the records in the managers.
struct OrgMessages : ItemBench {
    std::unique_ptr<Made<Tzor_MenuHandler>> windows;
    std::unique_ptr<Made<Tzor_OKCancelForm>> question;
    std::unique_ptr<Made<Tzor_TextInputForm>> input;
    std::unique_ptr<Made<Tzor_CommandForm>> panel;
    std::unique_ptr<CapturedNotices> said;
    // Zeroed for each test, so the option to accept merge requests starts switched off.
    std::array<uint8_t, ChatOptions::OptionCount> options{};

    void SetUp() override {
        ItemBench::SetUp();
        windows = std::make_unique<Made<Tzor_MenuHandler>>();
        question = std::make_unique<Made<Tzor_OKCancelForm>>();
        input = std::make_unique<Made<Tzor_TextInputForm>>();
        panel = std::make_unique<Made<Tzor_CommandForm>>();
        // Notices are kept as UTF-8, so tests compare them with plain literals; prompts get no
        // such conversion.
        said = std::make_unique<CapturedNotices>(CapturedNotices::Keep::Utf8);
        auto& players = the<Tzor_PlayerManager>();
        // AddPlayer gives an index, which GetPlayer turns into the record. These two names appear
        // in the expected notices; an id such as 9999 is not added and so stands for a player the
        // client does not know.
        players.GetPlayer(players.AddPlayer(OtherId))->SetName("bob");
        players.GetPlayer(players.AddPlayer(OwnId))->SetName("me");
        // The global options record points into this fixture's own array, so TearDown has to clear
        // the pointer before the array goes away.
        TheChatOptions().options = &options;
    }
    void TearDown() override {
        TheChatOptions().options = nullptr;
        // The invitation window is created by a handler and no member here owns it. It has to be
        // taken out of the modal state and the form list while the menu handler still exists, and
        // only then deleted; otherwise the handler would keep a pointer to a dead form.
        if (auto* invitation = find<Tzor_AskJoinOrgForm>()) {
            (*windows)->SetModal(false, invitation);
            (*windows)->RemoveForm(invitation);
            delete invitation;
        }
        // Released in the reverse order of SetUp, with the menu handler last of the windows, and
        // all of them before the bench below them is torn down.
        said.reset();
        panel.reset();
        input.reset();
        question.reset();
        windows.reset();
        ItemBench::TearDown();
    }
    // One message through the routing table, inside the guard a real dispatch gives it.
    void Run(uint8_t type, const std::string& body) {
        // Clearing both lists first means that what a test reads after Run comes from that one
        // message. After a loop of Runs, just the last message's notices are left.
        the<Tzor_Commute>().ClearSendLists();
        said->texts.clear();
        // The lookup takes the body as well as the type. A failed assertion below leaves Run but
        // not the calling test.
        const MessageRoute* row = RouteOf(type, body);
        ASSERT_NE(row, nullptr);
        // A RangeError ends the message quietly, so tests of cut bodies and negative ids look at
        // what did or did not change rather than at an exception. Any other exception still fails
        // the test.
        try {
            // A row has one of two handler forms; the typed one also receives the message type.
            if (row->typed) row->typed(type, body);
            else row->handler(body);
        } catch (const RangeError&) {
        }
    }
    // Adds the organisation and returns the manager's own record, so what a test writes is seen by
    // the handlers and their changes show through the same reference.
    Tzor_Organization& Org(uint16_t id) {
        auto& orgs = the<Tzor_OrgManager>();
        return *orgs.GetOrg(orgs.AddOrg(id));
    }
};

std::string RankChange(int32_t member, uint8_t rank, uint16_t org) { return Id(member) + char(rank) + U16(org); }

TEST_F(OrgMessages, RankChangeTakesTheFirstFreeSlotOrFreesOnlyItsOwn) {
    Tzor_Organization& org = Org(7);
    // Fills the slots with ids 1000 to 1014; an id of 0 marks a free slot.
    for (size_t k = 0; k < 15; ++k) org.memberIds[k] = 1000 + int32_t(k);
    org.memberIds[3] = org.memberIds[6] = 0;  // slots 4 and 7 free
    Run(81, RankChange(OtherId, 3, 7));
    EXPECT_EQ(org.memberIds[3], OtherId);
    // Ranks run parallel to memberIds: the index 3 is the slot just taken, the value 3 is the rank
    // from the message.
    EXPECT_EQ(TheOrgState().Ranks(7)[3], 3);
    EXPECT_EQ(org.memberIds[6], 0);
    EXPECT_EQ(Player(OtherId)->orgId, 7);

    // The copy is the expected result: 555 sits at index 2 in the live record while the copy has 0
    // there. Comparing the whole arrays afterwards shows that the removal emptied that slot and
    // touched no other.
    Tzor_Organization before = org;
    org.memberIds[2] = 555;
    before.memberIds[2] = 0;
    Run(81, RankChange(555, 5, 7));  // rank 5: out of the slots
    EXPECT_EQ(org.memberIds, before.memberIds);
    // A member holding no slot is not given one by a removal.
    Run(81, RankChange(556, 5, 7));
    EXPECT_EQ(org.memberIds, before.memberIds);
}

TEST_F(OrgMessages, RankChangeForAnUnknownOrganisationSetsThePlayerOnly) {
    Run(81, RankChange(OtherId, 2, 99));
    EXPECT_EQ(Player(OtherId)->orgId, 99);
    // An index of -1 means no record: the message did not create organisation 99.
    EXPECT_EQ(the<Tzor_OrgManager>().IndexOfId(99), -1);
}

TEST_F(OrgMessages, FoundingRenewsAKnownRecordInPlace) {
    // Starts above zero so that the reset by the founding can be seen.
    role().nominationPoints = 40;
    Run(79, Id(OwnId) + U16(12) + "first");
    Run(79, Id(OwnId) + U16(12) + "second");
    auto& orgs = the<Tzor_OrgManager>();
    // An assertion, because the lines below index the first record.
    ASSERT_EQ(orgs.orgs.size(), 1u);
    EXPECT_EQ(orgs.orgs[0].name, "second");
    EXPECT_EQ(orgs.orgs[0].memberIds[0], OwnId);
    EXPECT_EQ(TheOrgState().Ranks(12)[0], 1);
    EXPECT_EQ(role().GetOrganizationId(), 12);
    EXPECT_EQ(role().nominationPoints, 0);
}

TEST_F(OrgMessages, InvitationNeedsTheWholeSheetAndNoOpenWindow) {
    // The leading byte 5 is the length of the name. Six bytes are replaced by six, so the sheet
    // keeps its full 1807 bytes.
    std::string sheet(1807, '\0');
    sheet.replace(0, 6, std::string(1, char(5)) + "Tiger");
    // A sheet one byte short, or an inviter the client does not know: no window.
    Run(84, Id(OtherId) + sheet.substr(0, 1806));
    Run(84, Id(9999) + sheet);
    EXPECT_EQ(find<Tzor_AskJoinOrgForm>(), nullptr);
    Run(84, Id(OtherId) + sheet);
    auto* invitation = find<Tzor_AskJoinOrgForm>();
    ASSERT_NE(invitation, nullptr);
    EXPECT_EQ(invitation->inviter, "bob");
    // The window keeps the raw sheet beside the decoded record.
    EXPECT_EQ(invitation->recordText, sheet);
    EXPECT_EQ(invitation->record.name, "Tiger");
    // A second invitation while the first is open is dropped; the open one answers the first inviter.
    Run(84, Id(OwnId) + sheet);
    EXPECT_EQ(find<Tzor_AskJoinOrgForm>(), invitation);
    EXPECT_EQ(invitation->inviter, "bob");
    invitation->Answer(true);
    EXPECT_EQ(Tzor_CommuteTestView(the<Tzor_Commute>()).TakeOutgoing(), std::vector<std::string>{bytes::Of({79, 1}) + Id(OtherId)});
}

TEST_F(OrgMessages, DiplomacyQuestionsAnswerWithTheirKindAndResultsFollowTheRequester) {
    Run(173, std::string(1, char(8)) + "Tiger");
    EXPECT_EQ((*question)->prompt, "Tiger" + G("向我方要求结盟，是否接受？"));
    (*question)->OKClick();
    // The question came as kind 8 but the answer carries 4, then 1 for yes, then the name of the
    // asking organisation.
    EXPECT_EQ(Sent(), std::vector<std::string>{bytes::Of({137, 4, 1}) + "Tiger"});

    TheOrgState().diplomacyRequestState = 1;
    Run(173, bytes::Of({4, 1}) + "B");
    EXPECT_EQ(said->texts, std::vector<std::string>{"B接受我方宣战"});
    EXPECT_EQ(TheOrgState().diplomacyRequestState, 2);
    // The state is now 2, so the same kind of result is worded from the other side: with 1, B
    // answered our declaration of war; with 2, we answer B's.
    Run(173, bytes::Of({4, 0}) + "B");
    EXPECT_EQ(said->texts, std::vector<std::string>{"我方不接受B宣战"});
}

TEST_F(OrgMessages, MergeRequestAsksOnlyWithTheOptionAndThePasswordLeavesOnce) {
    // The option switched off, then without the options at all: no question.
    Run(173, bytes::Of({11}) + U16(30) + Id(OtherId) + "Tiger");
    // An empty prompt shows that the question window was not used.
    EXPECT_EQ((*question)->prompt, "");
    TheChatOptions().options = nullptr;
    Run(173, bytes::Of({11}) + U16(30) + Id(OtherId) + "Tiger");
    EXPECT_EQ((*question)->prompt, "");

    TheChatOptions().options = &options;
    options[AcceptMergeRequestsOption] = 1;
    Run(173, bytes::Of({11}) + U16(30) + Id(OtherId) + "Tiger");
    EXPECT_EQ(GbkToUtf8((*question)->prompt),
              "Tiger组织(人数:30人)的帮主bob询问你是否愿意合并组织?(合并后你的组织会消失!!!)");
    (*question)->CancelClick();
    EXPECT_EQ(Sent(), std::vector<std::string>{bytes::Of({79, 6}) + Id(OtherId)});

    the<Tzor_Commute>().ClearSendLists();
    // Called directly, as if the question had been accepted. Agreeing sends nothing yet but asks
    // for the password, and the requester's id is still held after the Cancel above, since the
    // final message carries it.
    OnMergeAnswer(true);
    EXPECT_EQ(GbkToUtf8((*input)->prompt), "欲合并组织请输入密码");
    OnMergePassword(true, "s3cret");
    EXPECT_EQ(Sent(), std::vector<std::string>{bytes::Of({79, 5}) + Id(OtherId) + "s3cret"});
}

TEST_F(OrgMessages, MergeAndDissolutionMoveTheKnownPlayers) {
    Org(1).name = "Keep";
    Org(2).name = "Gone";
    Player(OtherId)->orgId = 2;
    role().SetOrganizationId(2);
    // The surviving organisation comes first, the absorbed one second: players and the own role
    // move from 2 to 1, and record 2 is removed.
    Run(173, bytes::Of({17}) + U16(1) + U16(2));
    EXPECT_EQ(said->texts, std::vector<std::string>{"Keep组织合并了Gone组织"});
    EXPECT_EQ(Player(OtherId)->orgId, 1);
    EXPECT_EQ(role().GetOrganizationId(), 1);
    EXPECT_EQ(the<Tzor_OrgManager>().IndexOfId(2), -1);

    // Builds on the merge: both players are in organisation 1 by now, so dissolving it sets them
    // to 0, which means no organisation.
    Run(133, Id(OtherId) + U16(1) + "Keep");
    EXPECT_EQ(said->texts, std::vector<std::string>{"bob解散了Keep组织"});
    EXPECT_EQ(Player(OtherId)->orgId, 0);
    EXPECT_EQ(role().GetOrganizationId(), 0);
    EXPECT_EQ(the<Tzor_OrgManager>().IndexOfId(1), -1);
}

TEST_F(OrgMessages, MemberNoticesNameOnlyPlayersTheClientKnows) {
    constexpr int32_t Stranger = 9999;
    Tzor_Organization& org = Org(7);
    org.name = "Tiger";
    org.memberIds[0] = OwnId;
    org.memberIds[4] = OtherId;
    role().SetOrganizationId(7);
    Player(OwnId)->orgId = 7;
    Player(OtherId)->orgId = 7;
    // The expulsion notice (86) takes its name from here, which is why it can name the Stranger as
    // "typed" although no such player is known.
    the<Tzor_OrgManager>().rankChangeName = "typed";
    struct Case {
        uint8_t type;
        std::string body;
        std::vector<std::string> notices;
    };
    // The cases share one state and run in order: 80 hands the leadership to bob before 91 recalls
    // him, and bob leaves with 87 after that.
    const Case cases[] = {
        {80, Id(OwnId) + Id(OtherId) + U16(7), {"「Tiger」的me将帮主的位置让给bob"}},
        {80, Id(Stranger) + Id(OtherId) + U16(7), {}},
        {83, Id(OwnId) + Id(OtherId) + "Hero", {"me赠与bob'Hero'封号"}},
        {85, Id(OtherId) + char(0) + U16(7), {"bob拒绝加入组织"}},
        {85, Id(OtherId) + char(1) + U16(7), {"bob同意加入组织"}},
        {86, Id(OwnId) + Id(Stranger), {"me将typed逐出组织"}},
        {91, Id(OtherId) + Id(OwnId) + U16(7), {"bob的帮主位置被罢免，由me来继任"}},
        {87, Id(OtherId), {"bob已经脱离组织"}},
        {87, Id(Stranger), {}},
    };
    for (const Case& c : cases) {
        Run(c.type, c.body);
        // The cast makes a failure print the type as a number; a uint8_t would be printed as a
        // character.
        EXPECT_EQ(said->texts, c.notices) << int(c.type);
    }
    EXPECT_EQ(Player(OtherId)->orgId, 0);  // left
    // The recall: the successor's slot freed, the recalled leader's slot his, rank 1.
    EXPECT_EQ(org.memberIds[0], OwnId);
    EXPECT_EQ(TheOrgState().Ranks(7)[0], 1);
    // Exactly one entry: the successor must not stay in his old slot as well as the leader's.
    EXPECT_EQ(std::count(org.memberIds.begin(), org.memberIds.end(), OwnId), 1);
    // A negative id ends the message before anything changes.
    Run(87, Id(-1));
    EXPECT_TRUE(said->texts.empty());
}

TEST_F(OrgMessages, NominationsCountToTheByteTopAndEndTheOwnRequest) {
    constexpr int32_t Stranger = 9999;
    auto& orgs = the<Tzor_OrgManager>();
    // The name dialog's answer: a player not on line is refused; a known one is nominated.
    orgs.OnNominate(true, "nobody");
    EXPECT_EQ(said->texts, std::vector<std::string>{"此人目前不在线上"});
    EXPECT_EQ(role().nominating, 0);
    orgs.OnNominate(true, "bob");
    EXPECT_EQ(Tzor_CommuteTestView(the<Tzor_Commute>()).TakeOutgoing(), std::vector<std::string>{char(68) + Id(OtherId)});
    EXPECT_EQ(role().nominating, 1);
    // Another's nomination leaves the own request under way; the own one reported ends it.
    Run(78, Id(OtherId) + Id(Stranger));
    EXPECT_EQ(role().nominating, 1);
    EXPECT_TRUE(said->texts.empty());
    Run(78, Id(OwnId) + Id(OtherId));
    EXPECT_EQ(role().nominating, 0);
    EXPECT_EQ(said->texts, std::vector<std::string>{"推举成功"});

    // Nominated 254 times, then once more: 255 shown; the byte then stays at its top.
    for (int k = 0; k < 254; ++k) Run(78, Id(OtherId) + Id(OwnId));
    EXPECT_EQ(said->texts, std::vector<std::string>{"有人推举你，目前举荐值是254"});
    Run(78, Id(OtherId) + Id(OwnId));
    EXPECT_EQ(said->texts, std::vector<std::string>{"有人推举你，目前举荐值是255"});
    // A byte that wrapped round would be 0 after this message instead of 255.
    Run(78, Id(OtherId) + Id(OwnId));
    EXPECT_EQ(role().nominationPoints, 255);
    // A negative id ends the message before the count.
    Run(78, Id(-1) + Id(OwnId));
    EXPECT_TRUE(said->texts.empty());
}

TEST_F(OrgMessages, MoneyReportShowsTheOwnMoneyUnsignedAndTheOrganisationsSigned) {
    std::string orgMoney;
    // The low half goes first: together the two halves make 0xFFFFFFFFFFFFFFFB, which is -5.
    bytes::PutU32(orgMoney, 0xFFFFFFFBu);  // -5 as a signed 64-bit value
    bytes::PutU32(orgMoney, 0xFFFFFFFFu);
    // Four 0xFF bytes are the own money: 4294967295 unsigned, where a signed reading would give
    // -1.
    Run(82, std::string(4, '\xFF') + orgMoney);
    EXPECT_EQ(role().Money(), 4'294'967'295u);
    EXPECT_EQ(said->texts, std::vector<std::string>{"目前尚余：4294967295 组织尚余：-5"});
}

TEST_F(OrgMessages, RecallVotesAreToldAndRerollsNeedTheCreationWindow) {
    const std::string name = GbkToUtf8(role().GetName());
    Run(90, std::string(1, 1));
    EXPECT_EQ(said->texts, std::vector<std::string>{name + "投下罢免票"});
    Run(90, std::string(1, 2));
    EXPECT_EQ(said->texts, std::vector<std::string>{name + "撤销罢免"});
    // Re-rolled attributes without the character-creation window, or another kind: nothing.
    const auto before = TheLoginRecord().startingValues;
    for (uint8_t kind : {3, 4, 0}) {
        Run(90, std::string(1, char(kind)) + std::string(7, char(9)));
        EXPECT_TRUE(said->texts.empty()) << int(kind);
        EXPECT_EQ(TheLoginRecord().startingValues, before) << int(kind);
    }
}

TEST(OrgRankTitles, ListedByTheFirstDigitOfTheRank) {
    // Builds the list as the message packs it: a rank byte, a length byte, then the name, so {3,
    // "c"} becomes the bytes 3, 1, 'c'.
    auto entries = [](std::initializer_list<std::pair<int, const char*>> ranks) {
        std::string s;
        // The braces make a string of these two characters; parentheses would mean a count and a
        // fill character.
        for (auto [rank, name] : ranks) s += std::string{char(rank), char(std::strlen(name))} + name;
        return s;
    };
    auto utf8 = [](const std::vector<std::string>& lines) {
        std::vector<std::string> out;
        for (const auto& l : lines) out.push_back(GbkToUtf8(l));
        return out;
    };
    EXPECT_EQ(utf8(RankTitleLines(entries({{3, "c"}, {1, "a"}, {2, "b"}}))),
              (std::vector<std::string>{"第1位阶  a", "第2位阶  b", "第3位阶  c"}));
    // Rank 10 sorts by its first digit, 1, and so comes before rank 2.
    EXPECT_EQ(utf8(RankTitleLines(entries({{10, "ten"}, {2, "two"}}))),
              (std::vector<std::string>{"第10位阶  ten", "第2位阶  two"}));
    // A name cut short takes what is left and ends the list.
    EXPECT_EQ(utf8(RankTitleLines(std::string{char(4), char(9)} + "ab")), (std::vector<std::string>{"第4位阶  ab"}));
}

}  // namespace org_messages_test
