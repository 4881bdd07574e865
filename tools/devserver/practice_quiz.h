#pragma once
// The practice quizzes, read with this file's own readers.
//  - "/timedquiz" opens a pair quiz (184/174: the record number and the right answer's place) on a
//    question of the practice table; the answer [152][172][choice] is judged against that place and
//    answered with 184/175 (1 right, 2 wrong; the give-up choice 5 is wrong).
//    The quiz keeper's service request [49][96] (the keeper of the practice hall runs service 178) opens
//    the same quiz.
//  - "/quizcontest" signs the player up (50/17) and asks three questions of the contest (50/12); each
//    answer [49][9][choice] is judged (50/13) and followed by the next question, then the summary
//    (50/14). [49][10] asks for the totals (50/15); [49][11][cost u16][count u16] exchanges points for
//    the prize of that cost (50/16, or nothing when the points do not reach); [49][0x20] quits.
// Every request taken is logged with its exact bytes.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// One question of the practice quiz files: the question and four answers, the right one first (GBK).
using PracticeQuizQuestion = std::array<std::string, 5>;
// The practice table of quiz kind 1..7 (kind 1 holds 60 questions); empty for other kinds.
const std::vector<PracticeQuizQuestion>& PracticeQuizTable(int32_t kind);

class PracticeQuiz {
public:
    struct Answer {
        std::vector<std::string> replies;
        std::string log;  // empty: not a quiz command or request
    };
    Answer Chat(int32_t id, std::string_view chatRequest);
    Answer Request(int32_t id, std::string_view request);

    static constexpr uint8_t KeeperQuizRequest = 96;
    static constexpr int32_t KeeperQuizService = 178;
    static constexpr int32_t StartPoints = 250, PointsPerRightAnswer = 100, ContestQuestions = 3;

private:
    struct Timed {
        uint16_t record = 0;
        uint8_t place = 0;
    };
    struct Contest {
        int32_t asked = 0;  // questions sent so far
        uint8_t place = 0;  // the right place of the open question
        uint16_t right = 0, wrong = 0;
        int32_t totalRight = 0, points = StartPoints;
        bool open = false;
    };
    std::string ContestQuestion(Contest& c);
    void OpenTimed(int32_t id, Answer& a);
    std::map<int32_t, Timed> timed_;
    std::map<int32_t, Contest> contests_;
    uint32_t opened_ = 0;
};
