// The practice quizzes: the quiz tables fit the client's quiz files, the timed quiz and the contest are
// judged by the places the server chose, and points only buy what they reach.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "devserver/practice_quiz.h"
#include "events/quiz_files.h"
#include "support/quiz_file_writer.h"

namespace {

// The explicit length 2 keeps the zero byte, where a plain literal would end in front of it.
std::string PzChat(const std::string& text) { return std::string("\x02\x00", 2) + text; }
std::string PzBytes(std::initializer_list<int> v) { return bytes::Of(v); }

TEST(PracticeQuiz, TablesReadBackWholeThroughTheClientsReader) {
    for (int32_t kind = 1; kind <= 7; ++kind) {
        SCOPED_TRACE(kind);
        std::vector<fixtures::QuizEntry> entries;
        // Each table row holds the question first and its four answers after it.
        for (const PracticeQuizQuestion& q : PracticeQuizTable(kind)) entries.push_back({q[0], {q[1], q[2], q[3], q[4]}});
        ASSERT_FALSE(entries.empty());
        // Writer and reader must be given the same key byte, or the texts would not come back as
        // they were written.
        const auto records = ReadQuizFile(fixtures::QuizFileBytes(entries, 0x4B), 0x4B);
        ASSERT_TRUE(records);
        ASSERT_EQ(records->size(), entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ((*records)[i].Question, entries[i].question);
            // Answer counts from 1 while the vector counts from 0.
            for (int32_t n = 1; n <= 4; ++n) EXPECT_EQ((*records)[i].Answer(n), entries[i].answers[n - 1]);
        }
        // All ten wanted places are the same p, so the questions must suffice even when one place
        // is asked for throughout. A picker that returns 0 each time keeps the result repeatable.
        if (kind == 1) {  // enough questions for every place
            EXPECT_EQ(records->size(), 60u);
            for (int32_t p = 1; p <= 4; ++p)
                EXPECT_TRUE(ChooseStitchQuestions(*records, std::vector<int32_t>(10, p), [](uint32_t) { return 0u; }));
        }
    }
}

TEST(PracticeQuiz, TimedQuizIsJudgedByItsPlaceOnce) {
    PracticeQuiz quiz;
    const auto open = quiz.Chat(7, PzChat("/timedquiz"));
    ASSERT_EQ(open.replies.size(), 1u);
    const std::string& m = open.replies[0];
    ASSERT_EQ(m.size(), 5u);
    EXPECT_EQ(m.substr(0, 4), PzBytes({184, 174, 1, 0}));
    // The fifth byte tells the place the server chose, so the test can answer rightly whatever was
    // drawn.
    const int place = m[4];
    EXPECT_EQ(quiz.Request(7, PzBytes({152, 172, place})).replies, std::vector<std::string>{PzBytes({184, 175, 1})});
    // The first answer closed the quiz, so even the right place now leaves no log line.
    EXPECT_TRUE(quiz.Request(7, PzBytes({152, 172, place})).log.empty());  // nothing open any more
    quiz.Chat(7, PzChat("/timedquiz"));
    // The drawn place is not read this time: 5 has to be judged wrong (verdict 2) whichever it
    // was.
    EXPECT_EQ(quiz.Request(7, PzBytes({152, 172, 5})).replies, std::vector<std::string>{PzBytes({184, 175, 2})});
    EXPECT_TRUE(quiz.Chat(7, PzChat("hello")).log.empty());
}

TEST(PracticeQuiz, TheKeepersServiceRequestOpensTheTimedQuizOnlyWhenWhole) {
    PracticeQuiz quiz;
    // The request is exactly two bytes, so a third one gets it refused.
    EXPECT_TRUE(quiz.Request(7, PzBytes({49, 96, 0})).replies.empty());
    EXPECT_TRUE(quiz.Request(7, PzBytes({152, 172, 1})).log.empty());  // the cut request opened nothing
    const auto open = quiz.Request(7, PzBytes({49, 96}));
    ASSERT_EQ(open.replies.size(), 1u);
    ASSERT_EQ(open.replies[0].size(), 5u);
    EXPECT_EQ(open.replies[0].substr(0, 2), PzBytes({184, 174}));
    const int place = open.replies[0][4];
    EXPECT_EQ(quiz.Request(7, PzBytes({152, 172, place})).replies, std::vector<std::string>{PzBytes({184, 175, 1})});
}

TEST(PracticeQuiz, ContestAsksThreeQuestionsThenSumsUpAndExchangesWithinThePoints) {
    PracticeQuiz quiz;
    const auto start = quiz.Chat(3, PzChat("/quizcontest"));
    ASSERT_EQ(start.replies.size(), 2u);
    EXPECT_EQ(start.replies[0], PzBytes({50, 17, 1}));
    // Just the head is compared, as the rest depends on the question.
    EXPECT_EQ(start.replies[1].substr(0, 2), PzBytes({50, 12}));
    // The first question's right answer is at place 1, the second's at 2, the third's at 3.
    EXPECT_EQ(quiz.Request(3, PzBytes({49, 9, 1})).replies[0], PzBytes({50, 13, 1}));
    // The second question wants place 2, so 11 is wrong and gets verdict 2, yet the contest goes
    // on.
    EXPECT_EQ(quiz.Request(3, PzBytes({49, 9, 11})).replies[0], PzBytes({50, 13, 2}));
    const auto last = quiz.Request(3, PzBytes({49, 9, 3}));
    ASSERT_EQ(last.replies.size(), 2u);
    // Answers 1 and 3 were right and 11 was wrong, which gives the 16-bit counts 2 and 1, low byte
    // first.
    EXPECT_EQ(last.replies[1], PzBytes({50, 14, 2, 0, 1, 0, 2, 0, 0, 0}));
    EXPECT_TRUE(quiz.Request(3, PzBytes({49, 9, 1})).replies.empty());  // the contest is over
    // 250 + 2 x 100 points.
    EXPECT_EQ(quiz.Request(3, PzBytes({49, 0x0A})).replies[0], PzBytes({50, 15, 2, 0, 0, 0, 0xC2, 1, 0, 0}));
    // F4 01 is 500, asked for once. The refusal must leave the points alone, as the next exchange
    // still needs them.
    EXPECT_TRUE(quiz.Request(3, PzBytes({49, 0x0B, 0xF4, 1, 1, 0})).replies.empty());  // 500 > 450
    // 100 taken 4 times costs 400 of the 450 points (C2 01), which leaves the 50 reported next.
    EXPECT_EQ(quiz.Request(3, PzBytes({49, 0x0B, 100, 0, 4, 0})).replies[0], PzBytes({50, 16, 0x8F, 0xBB, 0, 0, 0, 4}));
    EXPECT_EQ(quiz.Request(3, PzBytes({49, 0x0A})).replies[0], PzBytes({50, 15, 2, 0, 0, 0, 50, 0, 0, 0}));
}

}  // namespace
