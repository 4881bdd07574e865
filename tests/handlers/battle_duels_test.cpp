// Type 169 duels: the question an invitation asks, the answer it sends and the notices the other side's
// answer shows.
#include "account/dask_form.h"
#include "account/zor_dialogs.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "handlers/contest.h"
#include "battle/handlers/battle_duels.h"
#include "hud/zor_commandform.h"
#include "items_fixture.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"

namespace {

using namespace itemstest;

constexpr int32_t Stranger = 9999;  // in no directory

// Holds the three windows a duel message touches beside the item bench. They are created per test
// and reached both through these pointers and through the<...>(), so they must exist before a
// message is handled.
struct ContestDuels : PointerItemBench {
    std::unique_ptr<Made<Tzor_MenuHandler>> windows;
    std::unique_ptr<Made<TDask_OKCancelForm>> countdown;
    std::unique_ptr<Made<Tzor_CommandForm>> panel;
    // Stands in for the flag that a challenge of our own awaits its answer; the code under test
    // reads and clears it through the hooks set in SetUp.
    bool pending = false;
    // Each call of a waiting dialog's callback adds its (ok, id) pair, so a test sees how often
    // the dialog was answered as well as with what.
    std::vector<std::pair<bool, int32_t>> waitingAnswers;

    void SetUp() override {
        PointerItemBench::SetUp();
        windows = std::make_unique<Made<Tzor_MenuHandler>>();
        countdown = std::make_unique<Made<TDask_OKCancelForm>>();
        panel = std::make_unique<Made<Tzor_CommandForm>>();
        auto& players = the<Tzor_PlayerManager>();
        // The prompts and notices begin with this name. Stranger is not added, which makes him the
        // unknown player.
        players.GetPlayer(players.AddPlayer(OtherId))->SetName("bob");
        players.GetPlayer(players.AddPlayer(scenetest::OwnId))->SetName("me");
        Man(scenetest::OwnId)->mapNumber = 100;
        // Both hooks capture this fixture, so TearDown replaces them before the fixture is gone; a
        // hook left behind would write to a dead object.
        TheDuelHooks().challengePending = [this] { return pending; };
        TheDuelHooks().clearChallengePending = [this] { pending = false; };
    }
    void TearDown() override {
        TheDuelHooks() = DuelHooks{};
        panel.reset();
        countdown.reset();
        windows.reset();
        PointerItemBench::TearDown();
    }
    // Handles one message with head plus tail as its body. Sent messages, notices and the prompt
    // are emptied first, so what a test reads afterwards comes from this message alone. An open
    // dialog stays open, and only a RangeError is caught.
    void Run(std::initializer_list<int> head, const std::string& tail = "") {
        the<Tzor_Commute>().ClearSendLists();
        the<Tzor_NoteForm>().notices.clear();
        (*countdown)->prompt.clear();
        // As the message guard does: a short body ends only its own message.
        try {
            HandleContestMessage(bytes::Of(head) + tail);
        } catch (const RangeError&) {
            ++shortBodies;
        }
    }
    // Counts over the whole test, since Run does not reset it.
    int shortBodies = 0;
    // Prompts and notices are held in GBK while the literals here are UTF-8, so expected texts are
    // converted before comparing.
    std::string G(const char* utf8) { return platform::Utf8ToGbk(utf8); }
};

// The answer as queued: 155, the sub type, the inviter's id and one answer byte. Sub type 21
// answers a single duel and 24 a team duel; answer 1 accepts and 2 refuses.
std::string Reply(int sub, int32_t id, int answer) { return bytes::Of({155, sub}) + Id(id) + char(answer); }

TEST_F(ContestDuels, InvitationsPromptAndTheAnswerFollowsKindMapAndFigure) {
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
    // The rows for maps 6461 and 17108 press OK and still expect answer 2: there the map overrules
    // the player. The row for map 2807 presses Cancel. A team without a walking group gets the
    // single duel's wording, yet is answered with 24.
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
        // Groups outlive a round, so without this a row with no members would still find the group
        // of the row before.
        groups.Clear();
        if (c.members > 0) {
            Tzor_Group* group = groups.GetGroup(groups.AddGroup(scenetest::OwnId, "t"));
            for (size_t i = 0; i < c.members; ++i) group->AddMan(int32_t(600 + i));
        }
        Man(scenetest::OwnId)->SetFigure(c.figure);
        (*panel)->DuelKind = 7;
        Run({c.sub}, Id(OtherId));
        // DuelKind was preset to 7, which is neither result, so the handler must have written it.
        // It does so even for the figures that get no dialog.
        EXPECT_EQ((*panel)->DuelKind, c.sub == 33 ? 0 : 1) << c.sub << " " << c.map;
        if (!c.prompt) {
            EXPECT_EQ((*countdown)->prompt, "") << int(c.figure);
            // Also shows that the dialog of the preceding rows was closed by its button.
            EXPECT_EQ(the<Tzor_MenuHandler>().modalWindow, nullptr);
            continue;
        }
        EXPECT_EQ((*countdown)->prompt, "bob" + G(c.prompt)) << c.sub << " " << c.map;
        EXPECT_EQ((*countdown)->requestId, OtherId);
        EXPECT_EQ((*countdown)->remainingSeconds, 60);
        EXPECT_EQ((*countdown)->cancelButton->left, 100);
        // The button press queues the reply. Since Run emptied the lists before the invitation, an
        // extra message sent by the invitation itself would also fail the comparison.
        if (c.ok) (*countdown)->OKClick();
        else (*countdown)->CancelClick();
        EXPECT_EQ(Sent(), std::vector<std::string>{c.sent}) << c.sub << " " << c.map;
    }
}

// Calls AnswerDuel directly, because an invitation to figure 140 opens no dialog whose button
// could be pressed.
TEST_F(ContestDuels, DuelAnswerRefusalsAndUnknownKinds) {
    Man(scenetest::OwnId)->SetFigure(140);
    Man(scenetest::OwnId)->mapNumber = 100;
    (*panel)->DuelKind = 0;
    the<Tzor_Commute>().ClearSendLists();
    AnswerDuel(true, scenetest::OwnId);  // a merchant invited by himself
    EXPECT_EQ(Sent(), std::vector<std::string>{Reply(21, scenetest::OwnId, 2)});
    // Back to a figure that may duel, so that the silence below comes from kind 2, which is
    // neither 0 nor 1. A refusal would have queued an answer 2.
    Man(scenetest::OwnId)->SetFigure(1);
    (*panel)->DuelKind = 2;
    the<Tzor_Commute>().ClearSendLists();
    AnswerDuel(true, OtherId);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ContestDuels, InvitationClosesTheListWindowAndUnknownInvitersAreIgnored) {
    // Lives in the test body, while the window handler lives until TearDown; the form is therefore
    // removed from the handler before the test ends.
    Made<TDask_Form> list;
    (*windows)->AddForm(&*list);
    list->SetVisible(true);
    Run({33}, Id(OtherId));
    EXPECT_FALSE(list->visible);
    // Run emptied the prompt left by bob's invitation, so an empty prompt means that nothing new
    // was asked.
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
    // Answers 2 and 5 come from an unknown player and still show their notice, which carries no
    // name. Answers 10 and 0 show nothing, but close the waiting dialog like the others.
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
        // Both sub types must give the same notices and close the dialog the same way.
        for (int sub : {34, 36}) {
            waitingAnswers.clear();
            (*countdown)->AskWithId(0, "wait", [this](bool ok, int32_t id) { waitingAnswers.emplace_back(ok, id); }, 60);
            pending = true;
            Run({sub}, Id(c.who) + char(c.answer));
            EXPECT_EQ(Notices(), *c.notice ? std::vector<std::string>{G(c.notice)} : std::vector<std::string>{})
                << sub << " " << c.answer;
            EXPECT_FALSE(pending);
            // The dialog is closed as if cancelled: its callback runs once with false and the id 0
            // it was opened with.
            EXPECT_EQ(waitingAnswers, (std::vector<std::pair<bool, int32_t>>{{false, 0}})) << c.answer;
        }
    }
    // Nobody waits: the countdown dialog is left alone.
    waitingAnswers.clear();
    (*countdown)->AskWithId(0, "wait", [this](bool ok, int32_t id) { waitingAnswers.emplace_back(ok, id); }, 60);
    // pending is still false from the last round, which is the one difference from the loop above;
    // answer 6 shows its notice there and here leaves the dialog open.
    Run({34}, Id(OtherId) + char(6));
    EXPECT_TRUE(waitingAnswers.empty());
    EXPECT_EQ(the<Tzor_MenuHandler>().modalWindow, &**countdown);
    // The answer byte missing ends the message: no notice.
    Run({34}, Id(OtherId));
    EXPECT_TRUE(Notices().empty());
}

}  // namespace
