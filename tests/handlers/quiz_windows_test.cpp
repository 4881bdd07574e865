// The timed quiz window on quiz files in a data folder (answer places, answer and give-up bytes, the
// countdown, the file guards) and the quiz contest, score query and points exchange windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/hook.h"
#include "base/random.h"
#include "base/settings.h"
#include "events/event_lobby.h"
#include "events/events_slice.h"
#include "events/windows/dask_stitchqa.h"
#include "events/windows/rald_quiz.h"
#include "handlers/extended_event.h"
#include "handlers/feature_event_messages.h"
#include "hud/zor_commandform.h"
#include "media/zor_file.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/quiz_file_writer.h"
#include "support/tempdir.h"
#include "support/wire_fake_socket.h"
#include "ui/ui_fixture.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/event_services.h"
#include "world/shows/guess_lights.h"

namespace {

// Jing 100 + qi 2000 + shen 300, and 50 in money.
constexpr int32_t ValueWithMoney = 2450, ValueWithoutMoney = 2400;

fixtures::QuizEntry QwEntry(int n) {
    const std::string k = std::to_string(n);
    return {"question " + k, {"right" + k, "wrong2-" + k, "wrong3-" + k, "wrong4-" + k}};
}
std::vector<fixtures::QuizEntry> QwEntries(int count) {
    std::vector<fixtures::QuizEntry> e;
    for (int i = 1; i <= count; ++i) e.push_back(QwEntry(i));
    return e;
}
std::string QwBytes(std::initializer_list<int> v) { return bytes::Of(v); }

template <class W> void QwFree() {
    if (W* w = find<W>()) {
        if (auto* m = find<Tzor_MenuHandler>(); m && m->IsRegistered(w)) m->RemoveForm(w);
        delete w;
    }
}

struct QuizWindows : ::testing::Test {
    uitest::RecordingPainter painter;
    Made<Tzor_MenuHandler> manager;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView view{*commute};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_Role> role;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};
    TempDir dir;
    SharedKeys keys;
    const std::string dataBefore = DataRoot(), programBefore = ProgramRoot();

    QuizWindows() {
        keys.quizKeys = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77};
        keys.quizSlotA = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        keys.quizSlotB = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
        SetSharedKeysForTest(keys);
        SetRoots(dir.path(), dir.path());
        dir.Write("dat/stitch.dat", fixtures::QuizFileBytes(QwEntries(60), 0x11));
        dir.Write("dat/lightQAs.dat", fixtures::QuizFileBytes(QwEntries(5), 0x22));
        dir.Write("dat/PumpkinQA.dat", fixtures::QuizFileBytes(QwEntries(3), 0x33));
        dir.Write("dat/LoverQA.dat", fixtures::QuizFileBytes(QwEntries(3), 0x55));
        role->StoreAttr(21, 100);
        role->StoreAttr(23, 2000);
        role->StoreAttr(25, 300);
        role->StoreAttr(60, 50);
        SeedClientRandom(7);
        FrameTick = 100000;
        TheEventLobby() = EventLobby{};
    }
    ~QuizWindows() override {
        manager->ProcessQueues();
        QwFree<TDask_StitchQA>();
        QwFree<Trald_StitchQA>();
        QwFree<Trald_Inquire_QA>();
        QwFree<Trald_QA_Exchange>();
        TheEventLobby() = EventLobby{};
        SetSharedKeysForTest(SharedKeys{});
        SetRoots(dataBefore, programBefore);
        FrameTick = 0;
    }
    std::vector<std::string> Sent() {
        std::vector<std::string> out(view.normalList.begin(), view.normalList.end());
        view.normalList.clear();
        return out;
    }
    void Frame(int32_t x = 0, int32_t y = 0) {
        manager->SetPointer(x, y);
        manager->DrawAll();
    }
    // A click on answer row r of a quiz window at (180, 60).
    template <class W> void PickRow(W& w, int32_t r) { w.MouseDown(LeftButton, w.left + 40, w.top + 151 + 35 * r); }
};

TEST_F(QuizWindows, TheFileQuizzesOf184ShowTheNewestQuestionInPlaceOfTheOpenQuiz) {
    // 96 opens the pumpkin quiz (record 1); the lovers' quiz of 174 (record 3, right answer at 2)
    // arrives while it is open and is the one shown; another 96 then leaves it alone.
    HandleFeatureEvent(QwBytes({96, 1, 0, 3}));
    TDask_StitchQA* first = find<TDask_StitchQA>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->quizType, 3);
    HandleFeatureEvent(QwBytes({174, 3, 0, 2}));
    TDask_StitchQA* newest = find<TDask_StitchQA>();
    ASSERT_NE(newest, nullptr);
    EXPECT_NE(newest, first);
    EXPECT_EQ(newest->quizType, 5);
    ASSERT_EQ(newest->questions.size(), 1u);
    EXPECT_EQ(newest->questions[0].Question, "question 3");
    EXPECT_EQ(newest->questions[0].Answer(2), "right3");
    EXPECT_EQ(manager->modalWindow, newest);
    EXPECT_TRUE(Sent().empty());  // the replaced quiz answers nothing
    manager->ProcessQueues();
    HandleFeatureEvent(QwBytes({96, 1, 0, 3}));
    EXPECT_EQ(find<TDask_StitchQA>(), newest);
    EXPECT_EQ(newest->quizType, 5);
    // Answering the newest quiz sends its own answer.
    PickRow(*newest, 1);
    newest->AnswerClick();
    EXPECT_EQ(Sent(), std::vector<std::string>{QwBytes({152, 172, 2})});
}

TEST_F(QuizWindows, OneQuestionKindsPlaceTheRightAnswerAndSendTheChoice) {
    struct Case {
        uint8_t type;
        std::string text;
        int32_t place;        // where the right answer must show
        std::string answer;   // the message sent for a pick of the right row
    };
    // Code 3 with A[2] = 2: (2450 + 2) mod 5 + 1 = 3. Kind 5 takes the place from the text.
    const int32_t p3 = QuizCorrectSlot(ValueWithMoney, 3, keys.quizSlotA, keys.quizSlotB);
    ASSERT_EQ(p3, 3);
    for (const Case& c : {Case{3, QwBytes({2, 0, 3}), p3, QwBytes({152, 93, 3})},
                          Case{5, QwBytes({3, 0, 2}), 2, QwBytes({152, 172, 2})}}) {
        SCOPED_TRACE(int(c.type));
        TDask_StitchQA* quiz = TDask_StitchQA::Open(c.type, c.text);
        ASSERT_NE(quiz, nullptr);
        ASSERT_EQ(quiz->questions.size(), 1u);
        const std::string n = c.text.substr(0, 1) == "\2" ? "2" : "3";
        EXPECT_EQ(quiz->questions[0].Question, "question " + n);
        EXPECT_EQ(quiz->questions[0].Answer(c.place), "right" + n);
        EXPECT_EQ(manager->modalWindow, quiz);
        PickRow(*quiz, c.place - 1);
        quiz->AnswerClick();
        EXPECT_EQ(find<TDask_StitchQA>(), nullptr);
        EXPECT_EQ(Sent(), std::vector<std::string>{c.answer});
        manager->ProcessQueues();
    }
    // No row picked sends 11; the lantern riddle takes its record from the lantern and sends its number.
    TDask_StitchQA::Open(3, QwBytes({1, 0, 1}))->AnswerClick();
    EXPECT_EQ(Sent(), std::vector<std::string>{QwBytes({152, 93, 11})});
    // Lantern 6 holds riddle 4 of the festival's lanterns; while its quiz shows, no lantern asks again.
    Made<TDask_GuessLightHandler> lights;
    lights->riddles.resize(4);
    lights->SetRecord(6, 4);
    TDask_StitchQA* riddle = TDask_StitchQA::Open(2, QwBytes({5}), 6);
    ASSERT_NE(riddle, nullptr);
    EXPECT_EQ(lights->riddleOpen, 1);
    const int32_t p5 = QuizCorrectSlot(ValueWithoutMoney, 5, keys.quizSlotA, keys.quizSlotB);
    EXPECT_EQ(riddle->questions[0].Answer(p5), "right4");
    PickRow(*riddle, 0);
    riddle->AnswerClick();
    EXPECT_EQ(Sent(), std::vector<std::string>{QwBytes({148, 16, 6, 1})});
    EXPECT_EQ(lights->riddleOpen, 0);
    // A lantern that holds no riddle opens no quiz.
    EXPECT_EQ(TDask_StitchQA::Open(2, QwBytes({5}), 7), nullptr);
}

TEST_F(QuizWindows, StitchQuizRunsTenQuestionsAndReportsTheRightOnesOnAMiss) {
    const std::string codes = QwBytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    TDask_StitchQA* quiz = TDask_StitchQA::Open(1, codes);
    ASSERT_NE(quiz, nullptr);
    ASSERT_EQ(quiz->questions.size(), 10u);
    for (size_t k = 0; k < 10; ++k) {
        const int32_t p = QuizCorrectSlot(ValueWithMoney, int32_t(k + 1), keys.quizSlotA, keys.quizSlotB);
        EXPECT_EQ(quiz->correctPositions[k], p);
        const std::string& q = quiz->questions[k].Question;
        EXPECT_EQ(quiz->questions[k].Answer(p), "right" + q.substr(q.find(' ') + 1));
    }
    // Two right answers: the next question, no row, 15 seconds on the old reference tick.
    FrameTick += 5000;
    Frame();
    const uint32_t tick = quiz->referenceTick;
    for (int k = 0; k < 2; ++k) {
        PickRow(*quiz, quiz->correctPositions[k] - 1);
        quiz->AnswerClick();
    }
    EXPECT_EQ(quiz->questionIndex, 2);
    EXPECT_EQ(quiz->selectedRow, TDask_StitchQA::NoRow);
    EXPECT_EQ(quiz->secondsLeft, 15);
    EXPECT_EQ(quiz->referenceTick, tick);
    EXPECT_TRUE(Sent().empty());
    // A miss (no row) reports the two right places and zeros.
    const std::vector<int32_t> places = quiz->correctPositions;
    quiz->AnswerClick();
    std::string expected = QwBytes({148, 14, places[0], places[1]}) + std::string(8, '\0');
    EXPECT_EQ(Sent(), std::vector<std::string>{expected});
    EXPECT_EQ(find<TDask_StitchQA>(), nullptr);
    manager->ProcessQueues();

    // Ten right answers send the ten places.
    quiz = TDask_StitchQA::Open(1, codes);
    std::string all = QwBytes({148, 14});
    for (int32_t p : quiz->correctPositions) all.push_back(char(p));
    for (int k = 0; k < 10; ++k) {
        PickRow(*quiz, quiz->correctPositions[k] - 1);
        quiz->AnswerClick();
    }
    EXPECT_EQ(Sent(), std::vector<std::string>{all});
    EXPECT_EQ(find<TDask_StitchQA>(), nullptr);
}

TEST_F(QuizWindows, GivingUpAndTheTimeOutSendTheGiveUpBytes) {
    struct Case {
        uint8_t type;
        std::string text;
        std::string sent;
    };
    Made<TDask_GuessLightHandler> lights;
    lights->riddles.resize(1);
    lights->SetRecord(9, 1);
    for (const Case& c : {Case{1, QwBytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), QwBytes({148, 14}) + std::string(10, '\0')},
                          Case{2, QwBytes({1}), QwBytes({148, 16, 9, 0})}, Case{3, QwBytes({1, 0, 1}), QwBytes({152, 93, 5})},
                          Case{5, QwBytes({1, 0, 1}), QwBytes({152, 172, 5})}}) {
        SCOPED_TRACE(int(c.type));
        TDask_StitchQA::Open(c.type, c.text, 9)->GiveUp();
        EXPECT_EQ(Sent(), std::vector<std::string>{c.sent});
        EXPECT_EQ(find<TDask_StitchQA>(), nullptr);
        manager->ProcessQueues();
    }
    // Kind 3 has 20 seconds: a second goes only after more than 1000 ms, then the quiz gives up itself.
    TDask_StitchQA* quiz = TDask_StitchQA::Open(3, QwBytes({1, 0, 1}));
    FrameTick += 1000;
    Frame();
    EXPECT_EQ(quiz->secondsLeft, 20);
    for (int s = 0; s < 19; ++s) {
        FrameTick += 1001;
        Frame();
    }
    EXPECT_EQ(quiz->secondsLeft, 1);
    EXPECT_TRUE(Sent().empty());
    FrameTick += 1001;
    Frame();
    EXPECT_EQ(Sent(), std::vector<std::string>{QwBytes({152, 93, 5})});
    EXPECT_EQ(notes.texts.back(), "时间到！请多加练习...");
    EXPECT_EQ(find<TDask_StitchQA>(), nullptr);
}

TEST_F(QuizWindows, QuizzesWithoutAValidQuestionOpenNothing) {
    dir.Write("dat/MedFall.dat", "\x02\0\0\0short");
    struct Case {
        const char* why;
        uint8_t type;
        std::string text;
    };
    for (const Case& c : {Case{"record beyond the file", 3, QwBytes({4, 0, 1})}, Case{"no file", 7, QwBytes({1, 0, 1})},
                          Case{"count beyond the file", 6, QwBytes({1, 0, 1})}, Case{"nine codes", 1, QwBytes({1, 2, 3, 4, 5, 6, 7, 8, 9})},
                          Case{"code 11", 1, QwBytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 11})}, Case{"kind 5 without its place", 5, QwBytes({1, 0})},
                          Case{"a lantern without a riddle", 2, QwBytes({1})}}) {
        SCOPED_TRACE(c.why);
        notes.texts.clear();
        EXPECT_EQ(TDask_StitchQA::Open(c.type, c.text), nullptr);
        EXPECT_EQ(find<TDask_StitchQA>(), nullptr);
        EXPECT_EQ(notes.texts, std::vector<std::string>{"题目资料有误，无法作答"});
        EXPECT_EQ(manager->modalWindow, nullptr);
        manager->ProcessQueues();
    }
    // 59 records in the stitch file, and a player value beyond 32 bits.
    dir.Write("dat/stitch.dat", fixtures::QuizFileBytes(QwEntries(59), 0x11));
    EXPECT_EQ(TDask_StitchQA::Open(1, QwBytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})), nullptr);
    role->StoreAttr(60, 4294967295);
    role->StoreAttr(23, 2147483647);
    EXPECT_EQ(TDask_StitchQA::Open(3, QwBytes({1, 0, 1})), nullptr);
    EXPECT_NE(TDask_StitchQA::Open(5, QwBytes({1, 0, 1})), nullptr);  // kind 5 counts no value
    EXPECT_TRUE(Sent().empty());
}

// ---- the quiz contest ----

std::string QwQuestion(const std::string& q) {
    std::string b = QwBytes({12, int(q.size())}) + q;
    for (const char* a : {"a", "b", "c", "d"}) b += std::string(1, '\1') + a;
    return b;
}

// The command panel asks the events door whether the contest is under way: while its window is up, or
// while the role carries the quiz-event mark, its commands are refused.
TEST_F(QuizWindows, TheContestWindowOrTheQuizMarkKeepsTheCommandPanelsQuizCheckOn) {
    EventServicesSlot().Install(&TheEventsSlice());
    Made<Tzor_CommandForm> panel;
    EXPECT_FALSE(panel->GatherCheckState().quizOpen);
    HandleEventMessage(QwQuestion("Q1"));
    ASSERT_NE(find<Trald_StitchQA>(), nullptr);
    EXPECT_TRUE(panel->GatherCheckState().quizOpen);
    find<Trald_StitchQA>()->QuitClick();
    manager->ProcessQueues();
    EXPECT_FALSE(panel->GatherCheckState().quizOpen);
    role->quizEventFlag = 1;
    EXPECT_TRUE(panel->GatherCheckState().quizOpen);
    EventServicesSlot().Install(nullptr);
    EXPECT_FALSE(panel->GatherCheckState().quizOpen);  // no slice: nothing under way
}

TEST_F(QuizWindows, ContestAnswersHideTheWindowUntilTheNextQuestionAndQuitEndsIt) {
    HandleEventMessage(QwQuestion("Q1"));
    auto* contest = find<Trald_StitchQA>();
    ASSERT_NE(contest, nullptr);
    EXPECT_TRUE(contest->visible);
    Frame();
    EXPECT_EQ(manager->modalWindow, contest);
    EXPECT_EQ(painter.TextsOf("Q1").size(), 1u);
    contest->AnswerClick();  // no row: 11
    PickRow(*contest, 2);
    HandleEventMessage(QwQuestion("Q2"));
    contest->AnswerClick();
    EXPECT_EQ(Sent(), (std::vector<std::string>{QwBytes({0x31, 9, 11}), QwBytes({0x31, 9, 3})}));
    EXPECT_FALSE(contest->visible);
    EXPECT_EQ(manager->modalWindow, nullptr);
    HandleEventMessage(QwQuestion("Q3"));
    EXPECT_EQ(find<Trald_StitchQA>(), contest);
    EXPECT_EQ(contest->selectedRow, 2);  // kept for the next question
    contest->NotOverClick();
    EXPECT_EQ(find<Trald_StitchQA>(), contest);

    role->quizEventFlag = 1;
    contest->QuitClick();
    EXPECT_EQ(Sent(), std::vector<std::string>{QwBytes({0x31, 0x20})});
    EXPECT_EQ(notes.texts, (std::vector<std::string>{"「智力大挑战活动尚未结束」", "结束「智力大挑战活动」"}));
    EXPECT_EQ(role->quizEventFlag, 0);
    EXPECT_EQ(find<Trald_StitchQA>(), nullptr);
    manager->ProcessQueues();

    // After the summary the answer button only closes the window.
    HandleEventMessage(QwQuestion("Q4"));
    HandleEventMessage(QwBytes({14, 7, 0, 3, 0, 42, 0, 0, 0}));
    find<Trald_StitchQA>()->AnswerClick();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(find<Trald_StitchQA>(), nullptr);
}

TEST_F(QuizWindows, ScoreQueryLeadsToTheExchangeWhosePlusButtonStopsAtThePoints) {
    Trald_Inquire_QA::Open();
    auto* query = find<Trald_Inquire_QA>();
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(Sent(), std::vector<std::string>{QwBytes({0x31, 0x0A})});
    HandleEventMessage(QwBytes({15, 9, 0, 0, 0, 250, 0, 0, 0}));
    query->MouseDown(LeftButton, query->left + 20, query->top + 45);  // line 1: the score
    EXPECT_EQ(query->mode, 1);
    Frame();
    EXPECT_EQ(painter.TextsOf("目前累计积分："_gbk + "250" + "分"_gbk).size(), 1u);
    query->mode = 0;
    query->MouseDown(LeftButton, query->left + 20, query->top + 70);  // line 2: the exchange
    EXPECT_EQ(find<Trald_Inquire_QA>(), nullptr);
    auto* exchange = find<Trald_QA_Exchange>();
    ASSERT_NE(exchange, nullptr);
    EXPECT_EQ(exchange->points, 250);

    exchange->ExchangeClick();
    EXPECT_EQ(notes.texts.back(), "未选择需兑换的数量！");
    for (int i = 0; i < 4; ++i) exchange->MouseDown(LeftButton, 325, 425);  // plus, prize 0 at 100
    EXPECT_EQ(exchange->count, 2);
    EXPECT_EQ(exchange->countEditor->Text(), "2");
    exchange->MouseDown(LeftButton, 325, 437);  // minus
    EXPECT_EQ(exchange->count, 1);
    exchange->MouseDown(LeftButton, 325, 437);
    exchange->MouseDown(LeftButton, 325, 437);  // not below 0
    EXPECT_EQ(exchange->count, 0);
    exchange->MouseDown(LeftButton, exchange->left + 30 + 75 + 5, exchange->top + 45);  // prize 1 at 300
    EXPECT_EQ(exchange->selectedPrize, 1);
    exchange->MouseDown(LeftButton, 325, 425);
    EXPECT_EQ(exchange->count, 0);
    EXPECT_EQ(exchange->countEditor->Text(), "0");

    // A typed count beyond the points goes back to 0 at the next frame; one within them stays.
    exchange->selectedPrize = 0;
    exchange->countEditor->SetText("3");
    Frame();
    EXPECT_EQ(exchange->countEditor->Text(), "0");
    EXPECT_EQ(exchange->count, 0);
    exchange->countEditor->SetText("x1");
    Frame();
    EXPECT_EQ(exchange->countEditor->Text(), "0");
    exchange->countEditor->SetText("2");
    Frame();
    EXPECT_EQ(exchange->count, 2);
    EXPECT_EQ(exchange->total, 200);
    EXPECT_EQ(painter.TextsOf("目前累计积分："_gbk + "250" + "  兑换后剩余："_gbk + "50").size(), 1u);
    exchange->ExchangeClick();
    EXPECT_EQ(Sent(), std::vector<std::string>{QwBytes({0x31, 0x0B, 100, 0, 2, 0})});
    EXPECT_EQ(find<Trald_QA_Exchange>(), nullptr);
}

}  // namespace
