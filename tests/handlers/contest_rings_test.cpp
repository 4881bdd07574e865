// Type 169 ring offers and summons: the questions they ask, the answers they send and the notices the
// other side's answer shows.
#include <functional>
#include <optional>

#include "account/zor_dialogs.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "featurewin/dask_npctalk.h"
#include "handlers/contest.h"
#include "items_fixture.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"

namespace {

using namespace itemstest;

constexpr int32_t Stranger = 9999;  // in no directory

// The fixture puts the two players in the directory, "bob" for the other side and "me" for the own
// character, because questions and notices take their names from there. The base bench must be up
// before the menu handler and the question form are made, and TearDown undoes this in reverse
// order.
struct ContestRings : PointerItemBench {
    std::unique_ptr<Made<Tzor_MenuHandler>> windows;
    std::unique_ptr<Made<Tzor_OKCancelForm>> question;

    void SetUp() override {
        PointerItemBench::SetUp();
        windows = std::make_unique<Made<Tzor_MenuHandler>>();
        question = std::make_unique<Made<Tzor_OKCancelForm>>();
        auto& players = the<Tzor_PlayerManager>();
        players.GetPlayer(players.AddPlayer(OtherId))->SetName("bob");
        players.GetPlayer(players.AddPlayer(scenetest::OwnId))->SetName("me");
    }
    void TearDown() override {
        question.reset();
        windows.reset();
        PointerItemBench::TearDown();
    }
    // Sends, notices and the prompt left by the last message are cleared first, so the checks
    // after a Run see only what this message and the clicks that follow it did.
    void Run(std::initializer_list<int> head, const std::string& tail = "") {
        the<Tzor_Commute>().ClearSendLists();
        the<Tzor_NoteForm>().notices.clear();
        (*question)->prompt.clear();
        HandleContestMessage(bytes::Of(head) + tail);
    }
    std::string G(const char* utf8) { return platform::Utf8ToGbk(utf8); }
};

// Builds the expected answer packet: 155, the sub code, the asking player's id, then one answer
// byte. Ring answers also carry the ring number as 16 bits; summons answers leave it out. Answer 1
// is acceptance, 2 refusal and 3 busy.
std::string Reply(int sub, int32_t id, int answer, std::optional<uint16_t> item = std::nullopt) {
    std::string s = bytes::Of({155, sub}) + Id(id) + char(answer);
    if (item) bytes::PutU16(s, *item);
    return s;
}

TEST_F(ContestRings, RingOffersAnswerOnlyForTheWeddingRings) {
    struct Case {
        uint16_t ring;
        bool ok;
        std::vector<std::string> sent;
    };
    // All three rings are stored as pending and bring up the question, but a click on 23047 sends
    // nothing. The first two rows cover both buttons: OK on 23045 gives answer 1, Cancel on 23046
    // gives answer 2.
    const Case cases[] = {
        {23045, true, {Reply(52, OtherId, 1, 23045)}},
        {23046, false, {Reply(52, OtherId, 2, 23046)}},
        {23047, true, {}},
    };
    for (const Case& c : cases) {
        std::string tail = Id(OtherId);
        bytes::PutU16(tail, c.ring);
        Run({90}, tail);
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
    // The same ring that was declined above is accepted here, so the answer byte comes from the
    // button and not from the ring number.
    EXPECT_EQ(Sent(), std::vector<std::string>{Reply(52, Stranger, 1, 23046)});
}

TEST_F(ContestRings, RingAndSummonsAnswersNoticeKnownPlayersOnly) {
    struct Case {
        int sub;
        int32_t who;
        int answer;
        const char* notice;
        uint8_t colour;
    };
    // An empty text means that no notice may appear. The last row matters: the text for answer 4
    // names nobody, yet it is still withheld when the sender is not in the directory. Answer 3
    // differs by sub code: silent for 91, a busy notice for 93.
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
        // A fatal check, because the lines below index the first notice.
        ASSERT_EQ(notices.size(), 1u) << c.sub << " " << c.answer;
        EXPECT_EQ(notices[0].text, G(c.notice));
        EXPECT_EQ(notices[0].colour, c.colour);
    }
}

// A busy player answers 3 at once and is never asked; a free one sends nothing until a button is
// clicked.
TEST_F(ContestRings, SummonsAsksUnlessBusy) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool busy;
    };
    // The two state rows test one bit from both sides: 8 | 1 has bit 8 set and counts as busy,
    // while 0xF7 sets the other seven bits of the byte and does not.
    const Case cases[] = {
        {"free", [] {}, false},
        {"in a team", [this] { role().SetTeamId(4); }, true},
        {"state bit 8", [this] { Man(scenetest::OwnId)->actionState = 8 | 1; }, true},
        {"other state bits", [this] { Man(scenetest::OwnId)->actionState = 0xF7; }, false},
        {"headquarters dialogue", [] { make<TDask_NpcTalk>(3); }, true},
    };
    for (const Case& c : cases) {
        // Team and action state outlast a case, so both are reset before the next one is arranged.
        // The dialogue is removed right after the message for the same reason.
        role().SetTeamId(0);
        Man(scenetest::OwnId)->actionState = 0;
        c.arrange();
        Run({92}, Id(OtherId));
        if (find<TDask_NpcTalk>()) destroy<TDask_NpcTalk>();
        if (c.busy) {
            EXPECT_EQ(Sent(), std::vector<std::string>{Reply(54, OtherId, 3)}) << c.what;
            EXPECT_EQ((*question)->prompt, "") << c.what;
            continue;
        }
        EXPECT_TRUE(Sent().empty()) << c.what;
        EXPECT_EQ((*question)->prompt, G("是否愿意接受『bob』的召唤")) << c.what;
        (*question)->OKClick();
        EXPECT_EQ(Sent(), std::vector<std::string>{Reply(54, OtherId, 1)}) << c.what;
    }
    // The loop's last case ends with no team, no state bits and no dialogue, so this summons is
    // asked. The unknown sender is shown with an empty name but still gets the answer.
    Run({92}, Id(Stranger));
    EXPECT_EQ((*question)->prompt, G("是否愿意接受『』的召唤"));
    (*question)->CancelClick();
    EXPECT_EQ(Sent(), std::vector<std::string>{Reply(54, Stranger, 2)});
}

}  // namespace
