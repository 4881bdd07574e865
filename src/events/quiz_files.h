#pragma once
// The quiz files and the rules of the timed quiz: reading a scrambled quiz file, turning the server's
// question codes into answer places, choosing the questions and placing their answers. Nothing here
// touches a window or a file on disk, so every rule can be run on bytes alone.
//
// A quiz file: int32 N (little-endian), then N records of 225 bytes. A record holds five strings, each a
// length byte and a fixed field (question 100 bytes, four answers 30 bytes each); the text bytes are
// XORed with the file's key byte, the length bytes are plain. Answer 1 is the right one.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct QuizRecord {
    static constexpr size_t Size = 225, QuestionMax = 100, AnswerMax = 30;
    std::string Question;
    std::string Answer1, Answer2, Answer3, Answer4;
    // Answer 1..4; other numbers give answer 1.
    std::string& Answer(int32_t n);
    const std::string& Answer(int32_t n) const;
    bool operator==(const QuizRecord&) const = default;
};

// One quiz kind 1..7: its file, the seconds per question, the answer sub-code and whether the player's
// money counts in the player value.
struct QuizTypeInfo {
    const char* file;
    uint8_t seconds;
    uint8_t answerSub;  // [148][sub] for kinds 1 and 2, [152][sub] for the others
    bool moneyCounts;
};
// Kinds outside 1..7 give nothing.
const QuizTypeInfo* QuizTypeOf(int32_t type);

// The records of a quiz file, descrambled, each text cut to its field (whole characters). Nothing when
// the file is shorter than its count says or the count is negative.
std::optional<std::vector<QuizRecord>> ReadQuizFile(std::string_view bytes, uint8_t key);

// The ten addends of each table of the answer place rule (shared with the server).
using QuizAddends = std::array<uint8_t, 10>;

// The answer place 1..4 of question code 1..10 for a player value; 0 for any other code.
int32_t QuizCorrectSlot(int32_t playerValue, int32_t code, const QuizAddends& a, const QuizAddends& b);

// The player value of a kind from the role's maxima and money; nothing when the sum leaves 0..2^31-1.
std::optional<int32_t> QuizPlayerValue(int32_t type, int64_t maxJing, int64_t maxQi, int64_t maxShen, int64_t money);

// What the server's text asks: the answer places (ten for kind 1, one for the others) and, for kinds 3
// to 7, the record number (from 1). Nothing when the text does not fit its kind.
struct QuizRequest {
    std::vector<int32_t> positions;
    uint16_t record = 0;
};
std::optional<QuizRequest> ParseQuizText(int32_t type, std::string_view text, int32_t playerValue,
                                         const QuizAddends& a, const QuizAddends& b);

// A random number 0..n-1.
using QuizRandom = std::function<uint32_t(uint32_t n)>;

// Whether a text is one of the two "none of these" / "all of these" answers.
bool IsQuizSpecialAnswer(std::string_view text);

// Kind 1: ten distinct questions of the first 60 records, the k-th fitting the k-th answer place (a
// question whose right answer says "none/all of these" only where that place is 4; one whose fourth
// answer says so only elsewhere). Nothing when the file holds under 60 records or no fitting question is
// left for a place.
std::optional<std::vector<QuizRecord>> ChooseStitchQuestions(const std::vector<QuizRecord>& records,
                                                             const std::vector<int32_t>& positions,
                                                             const QuizRandom& random);

// The record's answers in display order: the right answer at place s (1..4), the wrong ones in the free
// places in order 3, 2, 4 when the fourth answer is a special text, kind 5's fixed order by s, else a
// random order.
QuizRecord ArrangeQuizAnswers(const QuizRecord& record, int32_t s, int32_t type, const QuizRandom& random);
