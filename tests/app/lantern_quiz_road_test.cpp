// The timed quiz as the practice server opens it on the road: a riddle lantern's click brings that
// lantern's riddle, with the lantern handler's quiz-open flag following the window, and the quiz keeper's
// service request brings a timed quiz whose answer the server judges.
#include <gtest/gtest.h>

#include <algorithm>

#include "road_fixture.h"

#include "base/settings.h"
#include "devserver/practice_fireworks.h"
#include "devserver/practice_quiz.h"
#include "events/windows/dask_stitchqa.h"
#include "featurewin/npc_services.h"
#include "net/msgsender.h"
#include "support/font_writer.h"
#include "support/quiz_file_writer.h"
#include "support/rocket_art.h"
#include "world/shows/guess_lights.h"

namespace {

// Fixture for both quiz tests: SetUp puts the question files into a temporary data root, and
// serverLog keeps what the practice server reports, so a test can check the server's side as well
// as the window.
struct LanternQuizRoad : GameRoad {
    fixtures::TempDataRoot root;
    std::vector<std::string> serverLog;

    void SetUp() override {
        const SharedKeys& keys = TheSharedKeys();
        // Both files are written before GameRoad::SetUp runs. The key index is one below the quiz
        // type the window later reports: riddles are type 2 and use key 1, timed questions are
        // type 5 and use key 4.
        root.Write("dat\\lightQAs.dat", fixtures::RiddleFileBytes(fixtures::PracticeRiddles(), keys.quizKeys[1]));
        std::vector<fixtures::QuizEntry> timed;
        // Entry 0 of a table row is the question and entries 1 to 4 are its answers.
        for (const PracticeQuizQuestion& q : PracticeQuizTable(5)) timed.push_back({q[0], {q[1], q[2], q[3], q[4]}});
        root.Write("dat\\LoverQA.dat", fixtures::QuizFileBytes(timed, keys.quizKeys[4]));
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
    }
    void EnterGame() {
        Stage().ConnectAndLogin("tester", "secret");
        ASSERT_TRUE(RunUntil([&] { return Stage().currentStage == Tzor_StageCtrl::Game; }));
    }
    bool ServerLogged(const std::string& text) const {
        return std::any_of(serverLog.begin(), serverLog.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    // Runs the client until the window exists and gives null if it never appears, so callers check
    // the result before using it.
    TDask_StitchQA* OpenedQuiz() {
        return RunUntil([] { return find<TDask_StitchQA>() != nullptr; }) ? find<TDask_StitchQA>() : nullptr;
    }
};

TEST_F(LanternQuizRoad, ALanternClickOpensThatLanternsRiddleAndTheFlagFollowsTheWindow) {
    EnterGame();
    the<Tzor_MsgSender>().SendLocalTalk({}, PracticeRiddlesCommand);
    // the server hangs riddles 1..4 in turn: lantern 7 holds riddle 3, lantern 2 riddle 2
    ASSERT_TRUE(RunUntil([&] {
        // The handler may not exist yet while the frames run, hence the null check first. With
        // four riddles in turn, lantern 7 gets (7 - 1) % 4 + 1 = 3.
        auto* lanterns = find<TDask_GuessLightHandler>();
        return lanterns && lanterns->At(7)->record == 3 && lanterns->At(2)->record == 2;
    }));
    auto& lanterns = the<TDask_GuessLightHandler>();
    const auto riddles = fixtures::PracticeRiddles();

    lanterns.At(7)->Click();
    TDask_StitchQA* quiz = OpenedQuiz();
    ASSERT_NE(quiz, nullptr);
    EXPECT_EQ(quiz->quizType, 2);
    EXPECT_EQ(quiz->lantern, 7);
    ASSERT_EQ(quiz->questions.size(), 1u);
    // Records count from 1 and the vector from 0, so riddle 3 is riddles[2].
    EXPECT_EQ(quiz->questions[0].Question, riddles[2].question);
    EXPECT_EQ(lanterns.riddleOpen, 1);

    // another lantern waits while this riddle shows
    lanterns.At(2)->Click();
    EXPECT_EQ(lanterns.currentLantern, 7);

    quiz->GiveUp();
    EXPECT_EQ(lanterns.riddleOpen, 0);
    // The flag drops at once, but the window goes only in a later frame. Without this wait
    // OpenedQuiz could return the old window for the next click.
    ASSERT_TRUE(RunUntil([] { return find<TDask_StitchQA>() == nullptr; }));

    lanterns.At(2)->Click();
    quiz = OpenedQuiz();
    ASSERT_NE(quiz, nullptr);
    EXPECT_EQ(quiz->lantern, 2);
    ASSERT_EQ(quiz->questions.size(), 1u);
    EXPECT_EQ(quiz->questions[0].Question, riddles[1].question);
    EXPECT_EQ(lanterns.riddleOpen, 1);
    quiz->GiveUp();
    ASSERT_TRUE(RunUntil([] { return find<TDask_StitchQA>() == nullptr; }));
    EXPECT_EQ(Stage().droppedMessages, 0u);
}

TEST_F(LanternQuizRoad, TheQuizKeepersServiceOpensATimedQuizWhoseAnswerIsJudged) {
    EnterGame();
    RunNpcService(PracticeQuiz::KeeperQuizService);
    TDask_StitchQA* quiz = OpenedQuiz();
    ASSERT_NE(quiz, nullptr);
    EXPECT_TRUE(ServerLogged("quiz keeper asked 31 60"));
    EXPECT_EQ(quiz->quizType, 5);
    ASSERT_EQ(quiz->questions.size(), 1u);
    // The test doesn't fix which question is asked, only that it comes from the type 5 table.
    const auto& table = PracticeQuizTable(5);
    EXPECT_TRUE(std::any_of(table.begin(), table.end(),
                            [&](const PracticeQuizQuestion& q) { return q[0] == quiz->questions[0].Question; }));
    // Correct positions count from 1 and rows from 0: position 3 is row 2.
    quiz->selectedRow = static_cast<uint8_t>(quiz->correctPositions.at(0) - 1);
    quiz->AnswerClick();
    ASSERT_TRUE(RunUntil([&] { return ServerLogged("timed quiz answer") && find<TDask_StitchQA>() == nullptr; }));
    EXPECT_TRUE(ServerLogged(": right"));
}

}  // namespace
