// Type 169 duels, ring offers and summons: the questions they ask, the answers they send and the
// notices the other side's answer shows.
#include <optional>

#include "account/dask_form.h"
#include "account/zor_dialogs.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "featurewin/dask_npctalk.h"
#include "handlers/contest.h"
#include "handlers/contest_duels.h"
#include "hud/zor_commandform.h"
#include "items_fixture.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"

namespace {

using namespace itemstest;

constexpr int32_t Stranger = 9999;  // in no directory

// The fixture sets up the two dialogs, the command panel and the menu handler that the duel
// messages act on, plus two named players in the directory: "bob" as the other side and "me" as
// the own character. The tests read prompts and button results straight from these objects.
struct ContestDuels : PointerItemBench {
    std::unique_ptr<Made<Tzor_MenuHandler>> windows;
    std::unique_ptr<Made<TDask_OKCancelForm>> countdown;
    std::unique_ptr<Made<Tzor_OKCancelForm>> question;
    std::unique_ptr<Made<Tzor_CommandForm>> panel;
    bool pending = false;
    std::vector<std::pair<bool, int32_t>> waitingAnswers;

    void SetUp() override {
        PointerItemBench::SetUp();
        windows = std::make_unique<Made<Tzor_MenuHandler>>();
        countdown = std::make_unique<Made<TDask_OKCancelForm>>();
        question = std::make_unique<Made<Tzor_OKCancelForm>>();
        panel = std::make_unique<Made<Tzor_CommandForm>>();
        auto& players = the<Tzor_PlayerManager>();
        players.GetPlayer(players.AddPlayer(OtherId))->SetName("bob");
        players.GetPlayer(players.AddPlayer(scenetest::OwnId))->SetName("me");
        Man(scenetest::OwnId)->mapNumber = 100;
        // Both hooks work on the fixture's own flag, so a test can set pending and then see
        // whether the handler cleared it. They capture this and must not outlive the fixture.
        TheDuelHooks().challengePending = [this] { return pending; };
        TheDuelHooks().clearChallengePending = [this] { pending = false; };
    }
    // The hooks are replaced first because their lambdas point into this object. The windows then
    // go in the reverse order of their creation, and the base bench comes down last because SetUp
    // started with it.
    void TearDown() override {
        TheDuelHooks() = DuelHooks{};
        panel.reset();
        question.reset();
        countdown.reset();
        windows.reset();
        PointerItemBench::TearDown();
    }
    // Clears the send lists, notices and both prompts before the message runs, so later checks see
    // only what this one message caused. An open dialog, DuelKind and waitingAnswers are left as
    // they are, and tests rely on that to prepare them beforehand.
    void Run(std::initializer_list<int> head, const std::string& tail = "") {
        the<Tzor_Commute>().ClearSendLists();
        the<Tzor_NoteForm>().notices.clear();
        (*countdown)->prompt.clear();
        (*question)->prompt.clear();
        // As the message guard does: a short body ends only its own message.
        try {
            HandleContestMessage(bytes::Of(head) + tail);
        } catch (const RangeError&) {
            // Counting the swallowed error lets a test tell a body that ended early from one that
            // was read and ignored.
            ++shortBodies;
        }
    }
    int shortBodies = 0;
    std::string G(const char* utf8) { return platform::Utf8ToGbk(utf8); }
};

// Builds the expected outgoing bytes: 155, the sub-code, the player id, one answer byte and, for
// ring offers only, a 16-bit item number. Across these tests answer 1 accepts, 2 refuses and 3
// reports busy.
std::string Reply(int sub, int32_t id, int answer, std::optional<uint16_t> item = std::nullopt) {
    std::string s = bytes::Of({155, sub}) + Id(id) + char(answer);
    if (item) bytes::PutU16(s, *item);
    return s;
}

TEST_F(ContestDuels, InvitationsPromptAndTheAnswerFollowsKindMapAndFigure) {
    // One invitation and the click that answers it. The ok field says which button is pressed, not
    // which answer goes out: on maps 6461 and 17108 pressing OK still sends answer 2.
    struct Case {
        int sub;
        int32_t map;
        uint16_t team;      // own team, 0 none
        size_t members;     // walking-group members of the own team (0: no group)
        uint8_t figure;
        const char* prompt;  // after the inviter's name; nullptr: no dialog
        bool ok;
        std::string sent;   // what the answer queues
    };
    // Sub-code 33 is answered with 21 and sub-code 35 with 24. The group wording needs a team
    // whose walking group has members: team 3 with two members gets it, while team 3 with none
    // gets the single-duel text but still answers with 24.
    const Case cases[] = {
        {33, 100, 0, 0, 1, "邀请你单人切磋", true, Reply(21, OtherId, 1)},
        {33, 2807, 0, 0, 1, "邀请你单人切磋，需扣除一张生死帖", false, Reply(21, OtherId, 2)},
        {33, 6461, 0, 0, 1, "邀请你单人切磋", true, Reply(21, OtherId, 2)},
        // No team: the bare name, still a team duel.
        {35, 100, 0, 0, 1, "", true, Reply(24, OtherId, 1)},
        {35, 100, 3, 2, 1, "邀请你团体切磋", true, Reply(24, OtherId, 1)},
        {35, 100, 3, 0, 1, "邀请你单人切磋", true, Reply(24, OtherId, 1)},
        {35, 17108, 3, 2, 1, "邀请你团体切磋", true, Reply(24, OtherId, 2)},
        {33, 100, 0, 0, 140, nullptr, true, {}},
        {35, 100, 0, 0, 18, nullptr, true, {}},
    };
    auto& groups = the<Tzor_GroupManager>();
    for (const Case& c : cases) {
        Man(scenetest::OwnId)->mapNumber = c.map;
        role().SetTeamId(c.team);
        // Groups from the previous case would change the wording of this one, so each round starts
        // with none and adds one only when the case has members.
        groups.Clear();
        if (c.members > 0) {
            Tzor_Group* group = groups.GetGroup(groups.AddGroup(scenetest::OwnId, "t"));
            for (size_t i = 0; i < c.members; ++i) group->AddMan(int32_t(600 + i));
        }
        Man(scenetest::OwnId)->SetFigure(c.figure);
        (*panel)->DuelKind = 7;
        Run({c.sub}, Id(OtherId));
        // DuelKind was set to 7 beforehand, so 0 or 1 here proves the message wrote it. That holds
        // even for figures 140 and 18, where no dialog opens.
        EXPECT_EQ((*panel)->DuelKind, c.sub == 33 ? 0 : 1) << c.sub << " " << c.map;
        if (!c.prompt) {
            EXPECT_EQ((*countdown)->prompt, "") << int(c.figure);
            // The previous case's dialog was closed by its button click, so a modal window here
            // could come only from this invitation.
            EXPECT_EQ(the<Tzor_MenuHandler>().modalWindow, nullptr);
            continue;
        }
        EXPECT_EQ((*countdown)->prompt, "bob" + G(c.prompt)) << c.sub << " " << c.map;
        // The inviter's id is kept in the dialog, and the click later needs it to address the
        // reply.
        EXPECT_EQ((*countdown)->requestId, OtherId);
        EXPECT_EQ((*countdown)->remainingSeconds, 60);
        EXPECT_EQ((*countdown)->cancelButton->left, 100);
        if (c.ok) (*countdown)->OKClick();
        else (*countdown)->CancelClick();
        EXPECT_EQ(Sent(), std::vector<std::string>{c.sent}) << c.sub << " " << c.map;
    }
}

// Calls AnswerDuel directly, without an invitation, to reach states the dialog path does not: an
// accept while the own figure is 140, which goes out as refusal 2, and a DuelKind other than 0 and
// 1.
TEST_F(ContestDuels, DuelAnswerRefusalsAndUnknownKinds) {
    Man(scenetest::OwnId)->SetFigure(140);
    Man(scenetest::OwnId)->mapNumber = 100;
    (*panel)->DuelKind = 0;
    the<Tzor_Commute>().ClearSendLists();
    AnswerDuel(true, scenetest::OwnId);  // a merchant invited by himself
    EXPECT_EQ(Sent(), std::vector<std::string>{Reply(21, scenetest::OwnId, 2)});
    Man(scenetest::OwnId)->SetFigure(1);
    (*panel)->DuelKind = 2;
    // Run is not used here, so the send list is emptied by hand; otherwise the refusal from the
    // first half would still be in it.
    the<Tzor_Commute>().ClearSendLists();
    AnswerDuel(true, OtherId);
    // DuelKind chooses the reply's sub-code, and 2 has none, so even an accept queues nothing.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ContestDuels, InvitationClosesTheListWindowAndUnknownInvitersAreIgnored) {
    // The handler receives this local form by address, so the test takes it out again at the end,
    // before the form is destroyed.
    Made<TDask_Form> list;
    (*windows)->AddForm(&*list);
    list->SetVisible(true);
    Run({33}, Id(OtherId));
    EXPECT_FALSE(list->visible);
    // An id that is not in the directory opens no dialog and raises no error, unlike the truncated
    // body below, which is counted in shortBodies.
    Run({33}, Id(Stranger));
    EXPECT_EQ((*countdown)->prompt, "");
    // A body too short for the id ends the message before anything is asked.
    Run({33, 1, 2});
    EXPECT_EQ((*countdown)->prompt, "");
    EXPECT_EQ(shortBodies, 1);
    (*windows)->RemoveForm(&*list);
}

TEST_F(ContestDuels, DuelAnswersNoticeAndCloseTheWaitingDialog) {
    struct Case {
        int32_t who;
        int answer;
        const char* notice;  // empty: none
    };
    // Answers 2 and 5 carry no name in their text, so they are paired with a stranger to show that
    // the inviter need not be known. Answers 10 and 0 have no notice but must still close the
    // waiting dialog.
    const Case cases[] = {
        {OtherId, 1, "bob不同意切磋"},
        {Stranger, 2, "不在线上"},
        {OtherId, 3, "bob切磋叫战开关关闭"},
        {OtherId, 4, "bob取消切磋"},
        {Stranger, 5, "对方状态忙碌中,稍后再试"},
        {OtherId, 6, "开战"},
        {OtherId, 7, "bob没有生死帖，不能进行生死擂台"},
        {OtherId, 8, "bob取消比武"},
        {OtherId, 9, "bob不同意比武"},
        {OtherId, 10, ""},
        {OtherId, 0, ""},
    };
    for (const Case& c : cases) {
        // Sub-codes 34 and 36 must act alike, so every row runs through both.
        for (int sub : {34, 36}) {
            waitingAnswers.clear();
            (*countdown)->AskWithId(0, "wait", [this](bool ok, int32_t id) { waitingAnswers.emplace_back(ok, id); }, 60);
            pending = true;
            Run({sub}, Id(c.who) + char(c.answer));
            EXPECT_EQ(Notices(), *c.notice ? std::vector<std::string>{G(c.notice)} : std::vector<std::string>{})
                << sub << " " << c.answer;
            EXPECT_FALSE(pending);
            // The dialog was opened with id 0, and its callback must fire exactly once with false,
            // as if the player had cancelled it.
            EXPECT_EQ(waitingAnswers, (std::vector<std::pair<bool, int32_t>>{{false, 0}})) << c.answer;
        }
    }
    // Nobody waits: the countdown dialog is left alone.
    waitingAnswers.clear();
    (*countdown)->AskWithId(0, "wait", [this](bool ok, int32_t id) { waitingAnswers.emplace_back(ok, id); }, 60);
    // The last round of the loop cleared pending, so this answer arrives with no challenge waiting
    // and must not fire the dialog's callback.
    Run({34}, Id(OtherId) + char(6));
    EXPECT_TRUE(waitingAnswers.empty());
    EXPECT_EQ(the<Tzor_MenuHandler>().modalWindow, &**countdown);
    // The answer byte missing ends the message: no notice.
    Run({34}, Id(OtherId));
    EXPECT_TRUE(Notices().empty());
}

TEST_F(ContestDuels, RingOffersAnswerOnlyForTheWeddingRings) {
    struct Case {
        uint16_t ring;
        bool ok;
        std::vector<std::string> sent;
    };
    // Rings 23045 and 23046 send a reply that repeats the ring number. For 23047 the question
    // still appears, but pressing OK sends nothing.
    const Case cases[] = {
        {23045, true, {Reply(52, OtherId, 1, 23045)}},
        {23046, false, {Reply(52, OtherId, 2, 23046)}},
        {23047, true, {}},
    };
    for (const Case& c : cases) {
        std::string tail = Id(OtherId);
        bytes::PutU16(tail, c.ring);
        Run({90}, tail);
        // The ring number is parked in the cursor until the player answers, and this happens for
        // 23047 as well.
        EXPECT_EQ(the<Tzor_Cursor>().PendingItemNumber, c.ring);
        EXPECT_EQ((*question)->prompt, G("『bob』询问你是否愿意接受他的对戒"));
        if (c.ok) (*question)->OKClick();
        else (*question)->CancelClick();
        EXPECT_EQ(Sent(), c.sent) << c.ring;
    }
    // An unknown inviter still asks, with an empty name; a later offer overwrites the pending ring.
    std::string tail = Id(Stranger);
    bytes::PutU16(tail, 23046);
    Run({90}, tail);
    EXPECT_EQ((*question)->prompt, G("『』询问你是否愿意接受他的对戒"));
    (*question)->OKClick();
    EXPECT_EQ(Sent(), std::vector<std::string>{Reply(52, Stranger, 1, 23046)});
}

TEST_F(ContestDuels, RingAndSummonsAnswersNoticeKnownPlayersOnly) {
    struct Case {
        int sub;
        int32_t who;
        int answer;
        const char* notice;
        uint8_t colour;
    };
    // Text and colour both depend on the answer. Answer 4 to a summons names nobody, yet the same
    // answer from a stranger shows nothing, so the player lookup comes before the choice of text.
    const Case cases[] = {
        {91, OtherId, 1, "『bob』同意收下你的对戒", 2},
        {91, OtherId, 2, "『bob』拒绝收下你的对戒", 2},
        {91, OtherId, 3, "", 0},
        {91, Stranger, 1, "", 0},
        {93, OtherId, 1, "", 0},
        {93, OtherId, 2, "『bob』不同意被召唤", 2},
        {93, OtherId, 3, "『bob』忙碌中...", 2},
        {93, OtherId, 4, "场景位置不对", 0},
        {93, Stranger, 4, "", 0},
    };
    for (const Case& c : cases) {
        Run({c.sub}, Id(c.who) + char(c.answer));
        const auto& notices = the<Tzor_NoteForm>().notices;
        if (!*c.notice) {
            EXPECT_TRUE(notices.empty()) << c.sub << " " << c.answer;
            continue;
        }
        // This check stops the test when there is not exactly one notice, since the next lines
        // index the first entry.
        ASSERT_EQ(notices.size(), 1u) << c.sub << " " << c.answer;
        EXPECT_EQ(notices[0].text, G(c.notice));
        EXPECT_EQ(notices[0].colour, c.colour);
    }
}

TEST_F(ContestDuels, SummonsAsksUnlessBusy) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool busy;
    };
    // Only bit 8 of actionState counts as busy: 8 | 1 refuses, while 0xF7, every bit of the low
    // byte except 8, still asks.
    const Case cases[] = {
        {"free", [] {}, false},
        {"in a team", [this] { role().SetTeamId(4); }, true},
        {"state bit 8", [this] { Man(scenetest::OwnId)->actionState = 8 | 1; }, true},
        {"other state bits", [this] { Man(scenetest::OwnId)->actionState = 0xF7; }, false},
        {"headquarters dialogue", [] { make<TDask_NpcTalk>(3); }, true},
    };
    for (const Case& c : cases) {
        // Team and action state survive from one case to the next, so both are reset before the
        // case arranges its own condition.
        role().SetTeamId(0);
        Man(scenetest::OwnId)->actionState = 0;
        c.arrange();
        Run({92}, Id(OtherId));
        // Removed before the checks because the busy branch leaves the round early. A dialogue
        // left open would also make the stranger's summons after the loop count as busy.
        if (find<TDask_NpcTalk>()) destroy<TDask_NpcTalk>();
        if (c.busy) {
            // A busy player is never asked; answer 3 goes out at once.
            EXPECT_EQ(Sent(), std::vector<std::string>{Reply(54, OtherId, 3)}) << c.what;
            EXPECT_EQ((*question)->prompt, "") << c.what;
            continue;
        }
        EXPECT_TRUE(Sent().empty()) << c.what;
        EXPECT_EQ((*question)->prompt, G("是否愿意接受『bob』的召唤")) << c.what;
        (*question)->OKClick();
        EXPECT_EQ(Sent(), std::vector<std::string>{Reply(54, OtherId, 1)}) << c.what;
    }
    // An unknown summoner is still asked about, with an empty name, and the refusal carries his
    // id.
    Run({92}, Id(Stranger));
    EXPECT_EQ((*question)->prompt, G("是否愿意接受『』的召唤"));
    (*question)->CancelClick();
    EXPECT_EQ(Sent(), std::vector<std::string>{Reply(54, Stranger, 2)});
}

}  // namespace
