// Sect messages: the founding road (support question, votes, name prompt, announcement), deposition and
// dissolution, and the merge review of the sect status.
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/gbk.h"
#include "handlers/lists.h"
#include "handlers/sect_messages.h"
#include "items_fixture.h"
#include "society/windows/dask_myfactionfeature.h"
#include "society/windows/dask_myfactionform.h"
#include "society/windows/dask_myfactionmember.h"
#include "support/captured_notices.h"
#include "text/dirtyword.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/org_state.h"

namespace sect_messages_test {

using namespace itemstest;
using scenetest::OwnId;

std::string G(const char* utf8) { return platform::Utf8ToGbk(utf8); }
std::string U16(uint16_t v) {
    std::string s;
    bytes::PutU16(s, v);
    return s;
}

// Bench for whole messages: a payload goes in through Run, and the tests read what it leaves in
// the outgoing lists, the notices, the forms and the world state. Notices are kept as UTF-8, so
// they compare directly with the literals here. Two players are known by name, bob under OtherId
// and me under OwnId.
struct SectMessages : ItemBench {
    std::unique_ptr<Made<Tzor_MenuHandler>> windows;
    std::unique_ptr<Made<TDask_OKCancelForm>> countdown;
    std::unique_ptr<Made<Tzor_TextInputForm>> input;
    std::unique_ptr<CapturedNotices> said;

    void SetUp() override {
        ItemBench::SetUp();
        windows = std::make_unique<Made<Tzor_MenuHandler>>();
        countdown = std::make_unique<Made<TDask_OKCancelForm>>();
        // The handler has to exist before this line. TearDown takes the form out again before
        // countdown is destroyed, so the handler is not left holding a dead pointer.
        the<Tzor_MenuHandler>().AddForm(&**countdown);
        input = std::make_unique<Made<Tzor_TextInputForm>>();
        said = std::make_unique<CapturedNotices>(CapturedNotices::Keep::Utf8);
        auto& players = the<Tzor_PlayerManager>();
        players.GetPlayer(players.AddPlayer(OtherId))->SetName("bob");
        players.GetPlayer(players.AddPlayer(OwnId))->SetName("me");
    }
    // A sect window the messages left open goes with the test.
    template <class W> void CloseOpen() {
        if (W* w = find<W>()) {
            // Modality and registration are undone before destroy because both calls need the live
            // window. With no such window open, nothing happens.
            the<Tzor_MenuHandler>().SetModal(false, w);
            the<Tzor_MenuHandler>().RemoveForm(w);
            destroy<W>();
        }
    }
    void TearDown() override {
        // CloseOpen works through the menu handler, so these calls have to come before windows is
        // reset.
        CloseOpen<TDask_MyFactionFeature>();
        CloseOpen<TDask_MyFactionMember>();
        CloseOpen<TDask_MyFactionForm>();
        the<Tzor_MenuHandler>().RemoveForm(&**countdown);
        said.reset();
        input.reset();
        countdown.reset();
        windows.reset();
        ItemBench::TearDown();
    }
    void Run(uint8_t sub, const std::string& payload) {
        // Leftovers of an earlier message are dropped first, so a test can compare the full list
        // of what this one message sent and said.
        the<Tzor_Commute>().ClearSendLists();
        said->texts.clear();
        try {
            // The sub-code becomes the first byte of the body. A body that runs out raises
            // RangeError, which ends the handler but keeps what it had stored until then; the
            // short sub-code 36 message below relies on that.
            HandleSectList(std::string(1, char(sub)) + payload);
        } catch (const RangeError&) {
        }
    }
    // Gives nullptr for a sect that is gone, which is how the dissolution test sees the removal.
    Tzor_Faction* Sect(uint16_t id) {
        auto& sects = the<Tzor_FactionManager>();
        return sects.GetFaction(sects.IndexOfId(id));
    }
    // The answer is 161, 32, the founder's id, then 1 for support or 0 for refusal. A time-out
    // sends the same bytes as a refusal.
    std::string SupportAnswer(int32_t founder, int answer) { return bytes::Of({161, 32}) + Id(founder) + char(answer); }
};

TEST_F(SectMessages, SupportQuestionAnswersYesNoAndOnItsTimeOut) {
    Run(38, Id(OtherId));
    EXPECT_EQ(GbkToUtf8((*countdown)->prompt), "bob要求你要不要支持创派");
    EXPECT_TRUE((*countdown)->showCountdown);
    (*countdown)->OKClick();
    EXPECT_EQ(Sent(), std::vector<std::string>{SupportAnswer(OtherId, 1)});

    Run(38, Id(OtherId));
    (*countdown)->CancelClick();
    EXPECT_EQ(Sent(), std::vector<std::string>{SupportAnswer(OtherId, 0)});

    Run(38, Id(OtherId));
    the<Tzor_MenuHandler>().ProcessQueues();  // shown, as the next frame shows it
    // At 59,000 ticks the question is still open; the next 2,000 bring it to 61,000, past its
    // limit.
    FrameTick += 59'000;
    (*countdown)->Update(the<Tzor_MenuHandler>());
    EXPECT_TRUE(Sent().empty());
    FrameTick += 2'000;
    // Three frames past the limit still give a single answer, so the time-out must fire once and
    // not again on later updates.
    for (int frame = 0; frame < 3; ++frame) (*countdown)->Update(the<Tzor_MenuHandler>());
    EXPECT_EQ(Sent(), std::vector<std::string>{SupportAnswer(OtherId, 0)});

    // A founder this client does not know asks nothing.
    (*countdown)->prompt.clear();
    Run(38, Id(9999));
    EXPECT_EQ((*countdown)->prompt, "");
}

TEST_F(SectMessages, VoteResultOpensTheNamePromptFromTenVotes) {
    // The payload is the vote count in 16 bits. Nine votes fall short and leave the name prompt
    // untouched, ten are enough.
    Run(39, U16(9));
    EXPECT_EQ(said->texts, std::vector<std::string>{"同意你的票数不足，无法创派"});
    EXPECT_EQ((*input)->prompt, "");
    Run(39, U16(10));
    EXPECT_EQ(said->texts, std::vector<std::string>{"同意你的票数有10票，恭喜你可以创派了"});
    EXPECT_EQ(GbkToUtf8((*input)->prompt), "请输入要创立门派的名字");
    // The limit of 8 belongs to this question; once ConfirmSectName has accepted a name the editor
    // is back at 16.
    EXPECT_EQ((*input)->editor->maxLength, 8);
    // A vote against (the byte after the voter is 0) says so.
    Run(41, Id(OtherId) + char(0) + U16(3));
    EXPECT_EQ(said->texts, std::vector<std::string>{"bob不同意你创派，目前累积票数：3"});
    Run(41, Id(OtherId) + char(1) + U16(4));
    EXPECT_EQ(said->texts, std::vector<std::string>{"bob同意你创派，目前累积票数：4"});
}

TEST_F(SectMessages, NameAnswerRefusesEmptyForbiddenAndReservedNames) {
    struct Case {
        const char* name;
        const char* notice;  // nullptr: sent
        bool askedAgain;
    };
    Made<DGL_DirtyWord> words;
    // The word is matched inside a name: "so bad" is refused for the "bad" it contains.
    words->AddWord("bad");
    const Case cases[] = {
        {"", "门派名称不能空白", true},
        {"   ", "请输入适用名称", false},  // not empty: the name test refuses its blanks
        {"so bad", "请输入正确名称", true},
        {"少林派", "请输入适用名称", false},
        {"明教 ", "请输入适用名称", false},
    };
    for (const Case& c : cases) {
        the<Tzor_Commute>().ClearSendLists();
        said->texts.clear();
        (*input)->prompt.clear();
        ConfirmSectName(true, G(c.name));
        EXPECT_TRUE(Sent().empty()) << c.name;
        EXPECT_EQ(said->texts, std::vector<std::string>{c.notice}) << c.name;
        // The prompt was cleared before the call, so text in it now means that the refusal asked
        // again. The empty name and the forbidden word do so; the names refused as unsuitable do
        // not.
        EXPECT_EQ(!(*input)->prompt.empty(), c.askedAgain) << c.name;
    }
    // Cut to 8 bytes without splitting a character: 4 + 2 + 2 of "abc" + 5 characters.
    the<Tzor_Commute>().ClearSendLists();
    // In GBK this name is 1 + 5 * 2 = 11 bytes. Byte 8 is the first half of the fourth wide
    // character, so the cut falls back to 7 bytes and three wide characters remain.
    ConfirmSectName(true, G("a新门派名字"));
    EXPECT_EQ(Sent(), std::vector<std::string>{bytes::Of({161, 1}) + G("a新门派")});
    EXPECT_EQ((*input)->editor->maxLength, 16);
}

TEST_F(SectMessages, FoundingTakesTheFounderMoneyAndTellsTheOthers) {
    // Founding costs 5,000,000: 7,000,000 leaves 2,000,000. With 3,000,000 the result stops at 0,
    // where a plain unsigned subtraction would wrap to a huge sum.
    for (auto [money, left] : {std::pair<uint32_t, uint32_t>{3'000'000, 0}, {7'000'000, 2'000'000}}) {
        CloseOpen<TDask_MyFactionFeature>();
        role().SetAttribute(60, money);
        // Payload: founder's id, sect id in 16 bits, the founding kind, then the name up to the
        // end of the body without a length. Kind 2 picks the feature table row compared below.
        Run(1, Id(OwnId) + U16(30) + char(2) + "Wind");
        EXPECT_EQ(role().Money(), left) << money;
        // The own founding is not announced to the founder; the notice appears below, where bob
        // founds a sect and the own money stays as it was.
        EXPECT_TRUE(said->texts.empty());
        // The founder's feature window opens with the founding kind's starting values.
        const auto* features = find<TDask_MyFactionFeature>();
        ASSERT_NE(features, nullptr);
        EXPECT_EQ(features->values, *TDask_MyFactionFeature::FeatureBaseTable(2));
        EXPECT_EQ(features->pool, TDask_MyFactionFeature::FoundingPool);
    }
    ASSERT_NE(Sect(30), nullptr);
    EXPECT_EQ(Sect(30)->masterId, OwnId);
    EXPECT_EQ(Sect(30)->name, "Wind");
    EXPECT_EQ(Player(OwnId)->sectId, 30);
    EXPECT_EQ(role().GetSect(), 30);

    role().SetAttribute(60, 9'000'000);
    Run(1, Id(OtherId) + U16(31) + char(1) + "Rain");
    EXPECT_EQ(role().Money(), 9'000'000u);
    EXPECT_EQ(said->texts, std::vector<std::string>{"恭贺bob创立了「Rain」门派"});
    EXPECT_EQ(Player(OtherId)->sectName, "Rain");
}

TEST_F(SectMessages, DepositionKeepsTheSectAndDissolutionRemovesIt) {
    auto& sects = the<Tzor_FactionManager>();
    sects.SetFaction(OtherId, 40, "Hill");
    Player(OwnId)->sectId = 40;
    role().SetSect(40);
    // Reason 1 clears the master to 0 but leaves the sect and the membership in place.
    Run(21, U16(40) + char(1));
    EXPECT_EQ(said->texts, std::vector<std::string>{"掌门人被罢免成功"});
    ASSERT_NE(Sect(40), nullptr);
    EXPECT_EQ(Sect(40)->masterId, 0);
    EXPECT_EQ(role().GetSect(), 40);

    // Reason 3 removes the sect, and the membership has to go from both places that hold it, the
    // role and the own player record.
    Run(21, U16(40) + char(3));
    EXPECT_EQ(said->texts, std::vector<std::string>{"门派被解散，因为门下无弟子"});
    EXPECT_EQ(Sect(40), nullptr);
    EXPECT_EQ(role().GetSect(), 0);
    EXPECT_EQ(Player(OwnId)->sectId, 0);
}

TEST_F(SectMessages, MergeReviewNeedsHalfOfAtLeastOneVoter) {
    // Builds the 104-byte status record with just the fields the review reads, little-endian:
    // voters at 65, agreeing at 96, state at 100.
    auto block = [](uint16_t voters, uint16_t agreeing, uint16_t state) {
        std::string b(104, '\0');
        bytes::SetLE(b, 65, voters, 2);
        bytes::SetLE(b, 96, agreeing, 2);
        bytes::SetLE(b, 100, state, 2);
        return b;
    };
    struct Case {
        uint16_t voters, agreeing, state;
        const char* notice;
        bool review;
    };
    // Six of 12 is exactly half and passes, five is not. With 0 of 0 the half test alone would
    // pass, so at least one voter is needed. State 0 wins even over full agreement.
    const Case cases[] = {
        {12, 6, 1, "并派审核中...", true},
        {12, 5, 1, "同意票未达半数 无法并派", false},
        {0, 0, 1, "同意票未达半数 无法并派", false},
        {12, 12, 0, "无并派状态", false},
    };
    for (const Case& c : cases) {
        // The sect window's merge command waits for this status answer.
        TDask_MyFactionForm::OpenNew();
        auto* form = find<TDask_MyFactionForm>();
        ASSERT_NE(form, nullptr);
        // With this set the status answer goes to the merge check; at 0 the same message opens the
        // member window, as the second Run below shows.
        form->mergeCheck = 1;
        Run(7, block(c.voters, c.agreeing, c.state));
        EXPECT_EQ(said->texts, std::vector<std::string>{c.notice}) << c.voters << "/" << c.agreeing;
        EXPECT_EQ(Sent(), c.review ? std::vector<std::string>{bytes::Of({158, 61})} : std::vector<std::string>{});
        // A review or a refusal closes the window; "no merge" leaves it open with its check spent.
        EXPECT_EQ(find<TDask_MyFactionForm>() == nullptr, c.state != 0) << c.voters << "/" << c.agreeing;
        // The form may be read in this case alone, since in the others the window is already gone.
        if (c.state == 0) {
            EXPECT_EQ(form->mergeCheck, 0);
            EXPECT_EQ(bytes::GetU16(form->statusBuffer, 96), c.agreeing);
            // The next status answer is the member window's.
            Run(7, block(c.voters, c.agreeing, c.state));
            EXPECT_NE(find<TDask_MyFactionMember>(), nullptr);
            EXPECT_TRUE(said->texts.empty());
        }
        CloseOpen<TDask_MyFactionForm>();
    }
}

TEST_F(SectMessages, FlagsOfferAndOfficersKeepWhatTheBodyHolds) {
    Run(36, bytes::Of({1, 1, 7, 200}));
    EXPECT_EQ(TheOrgState().traineeFlag, 1);
    EXPECT_EQ(TheOrgState().apprenticeSupport, 200);
    // One byte replaces the first flag, then the body runs out. The later fields keep their values
    // from the message before, so foundedBeforeFlag is still 1.
    Run(36, bytes::Of({0}));
    EXPECT_EQ(TheOrgState().traineeFlag, 0);
    EXPECT_EQ(TheOrgState().foundedBeforeFlag, 1);

    the<Tzor_FactionManager>().SetFaction(OtherId, 50, "Sea");
    Player(OtherId)->sectId = 50;
    // Twelve bytes fill three of the eight officer places; the remaining five read 0.
    Run(46, Id(OtherId) + Id(OtherId) + Id(OtherId));
    EXPECT_EQ(Sect(50)->officers, (std::array<int32_t, 8>{OtherId, OtherId, OtherId, 0, 0, 0, 0, 0}));
}

}  // namespace sect_messages_test
