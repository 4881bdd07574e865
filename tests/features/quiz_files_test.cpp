// The quiz files and the timed quiz's rules: reading and descrambling, the answer place rule, the
// server's texts, the question choice and the answer order.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "base/bytes.h"
#include "base/gbk.h"
#include "events/quiz_files.h"
#include "support/quiz_file_writer.h"

namespace {

// One addend for each code from 1 to 10, so code c uses entry c - 1. The first table serves the
// first step of the place rule, the second only the step taken when the first gives 5.
const QuizAddends A{3, 17, 8, 41, 26, 12, 55, 9, 34, 20};
const QuizAddends B{7, 2, 11, 5, 19, 13, 4, 23, 16, 1};

// Number and role are part of every text, so a test can tell from the text alone which record and
// which answer it sees. The right answer comes first.
fixtures::QuizEntry Plain(int n) {
    const std::string k = std::to_string(n);
    return {"q" + k, {"right" + k, "w2-" + k, "w3-" + k, "w4-" + k}};
}
// Goes through the file bytes and the real reader instead of filling records by hand. The result
// is dereferenced unchecked, so the entries must be ones the reader accepts.
std::vector<QuizRecord> Records(const std::vector<fixtures::QuizEntry>& entries) {
    return *ReadQuizFile(fixtures::QuizFileBytes(entries, 0), 0);
}
// Numbering starts at 1: index 0 holds q1.
std::vector<fixtures::QuizEntry> PlainEntries(int count) {
    std::vector<fixtures::QuizEntry> e;
    for (int i = 1; i <= count; ++i) e.push_back(Plain(i));
    return e;
}
// A random source that answers from a list, then 0.
QuizRandom Picks(std::vector<uint32_t> picks) {
    // The remainder keeps each pick within the range asked for, and 0 after the end means the
    // first of what is left. The position lives in the lambda, so every copy counts for itself.
    return [picks, at = size_t{0}](uint32_t n) mutable { return at < picks.size() ? picks[at++] % n : 0; };
}

TEST(QuizFiles, ReadDescramblesEveryTextAndKeepsLengthsPlain) {
    const fixtures::QuizEntry e{"天下第一剑？"_gbk, {"青岚"_gbk, "b", std::string(30, 'c'), "以上皆非"_gbk}};
    const std::string file = fixtures::QuizFileBytes({e, Plain(2)}, 0x5D);
    // Four bytes of count, then records of a fixed size, however short their texts are.
    ASSERT_EQ(file.size(), 4u + 2 * QuizRecord::Size);
    // Byte 4 is the first record's question length, and the question itself starts at byte 5.
    EXPECT_EQ(static_cast<uint8_t>(file[4]), e.question.size());  // length bytes are not scrambled
    EXPECT_NE(file.substr(5, e.question.size()), e.question);
    const auto records = ReadQuizFile(file, 0x5D);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 2u);
    EXPECT_EQ((*records)[0].Question, e.question);
    EXPECT_EQ((*records)[0].Answer1, e.answers[0]);
    EXPECT_EQ((*records)[0].Answer3, e.answers[2]);
    EXPECT_EQ((*records)[0].Answer4, e.answers[3]);
    EXPECT_EQ((*records)[1].Answer2, "w2-2");
}

TEST(QuizFiles, CountsThatDoNotFitTheFileAreRefused) {
    const auto entries = PlainEntries(3);
    // The third argument replaces the count written in the file, while the number of records in it
    // stays three.
    EXPECT_FALSE(ReadQuizFile(fixtures::QuizFileBytes(entries, 7, 4), 7));   // claims one more
    EXPECT_FALSE(ReadQuizFile(fixtures::QuizFileBytes(entries, 7, -5 & 0xFFFFFFFF), 7));  // negative
    EXPECT_FALSE(ReadQuizFile(std::string("\3\0", 2), 7));                   // no whole count
    // One byte missing from the last record refuses the whole file, not just that record.
    std::string cut = fixtures::QuizFileBytes(entries, 7);
    cut.pop_back();
    EXPECT_FALSE(ReadQuizFile(cut, 7));
    // Fewer than the file holds, and an empty file, are fine.
    EXPECT_EQ(ReadQuizFile(fixtures::QuizFileBytes(entries, 7, 2), 7)->size(), 2u);
    // An empty file gives a list without entries, which differs from the missing result of a
    // refused one.
    EXPECT_TRUE(ReadQuizFile(fixtures::QuizFileBytes({}, 7), 7)->empty());
}

TEST(QuizFiles, LengthBytesBeyondTheFieldStayInsideIt) {
    std::string file = fixtures::QuizFileBytes({Plain(1)}, 0);
    file[4] = char(250);          // the question's length
    // The question takes 101 bytes with its length byte, so answer 1's length follows at 4 + 101.
    // Both lengths are cut to their field, and answer 2 still reads correctly because fields start
    // at fixed places, whatever the lengths claim.
    file[4 + 101] = char(200);    // answer 1's length
    const auto records = ReadQuizFile(file, 0);
    ASSERT_TRUE(records);
    EXPECT_EQ((*records)[0].Question.size(), QuizRecord::QuestionMax);
    EXPECT_EQ((*records)[0].Answer1.size(), QuizRecord::AnswerMax);
    EXPECT_EQ((*records)[0].Answer2, "w2-1");
}

TEST(QuizRules, CorrectSlotIsAlwaysOneToFourAndFollowsTheAddends) {
    struct Case {
        int32_t value, code, place;
    };
    // (0 + 3) mod 5 + 1 = 4; (1 + 3) mod 5 + 1 = 5, so (1 + 7) mod 3 + 2 = 4; (2 + 17) mod 5 + 1 = 5,
    // so (2 + 2) mod 3 + 2 = 3; (5 + 20) mod 5 + 1 = 1.
    for (const Case& c : {Case{0, 1, 4}, Case{1, 1, 4}, Case{2, 2, 3}, Case{5, 10, 1}, Case{2147483647, 4, 4},
                          Case{7, 0, 0}, Case{7, 11, 0}, Case{-1, 1, 0}})
        EXPECT_EQ(QuizCorrectSlot(c.value, c.code, A, B), c.place) << c.value << " " << c.code;
    // The first step gives 1 to 5, and a 5 is replaced by a remainder of 3 plus 2, which is 2 to
    // 4. No addend can therefore lead out of 1 to 4, and these large ones try it in both steps.
    const QuizAddends big{255, 254, 253, 252, 251, 250, 249, 248, 247, 246};
    for (int32_t v : {0, 1, 2, 3, 4, 99, 65535, 2147483600})
        for (int32_t code = 1; code <= 10; ++code)
            for (const QuizAddends* t : {&A, &B, &big}) {
                const int32_t p = QuizCorrectSlot(v, code, *t, big);
                EXPECT_TRUE(p >= 1 && p <= 4) << v << " " << code;
            }
}

TEST(QuizRules, PlayerValueCountsMoneyByKindAndRefusesWhatDoesNotFit) {
    // Kind 1 adds all four amounts, 100 + 2000 + 300 + 50; kind 2 leaves out the last and gets
    // 2400. Kinds 5 and 9 give a real 0, unlike the sum below that is too large and gives no value
    // at all.
    EXPECT_EQ(QuizPlayerValue(1, 100, 2000, 300, 50), 2450);
    EXPECT_EQ(QuizPlayerValue(2, 100, 2000, 300, 50), 2400);
    EXPECT_EQ(QuizPlayerValue(5, 100, 2000, 300, 50), 0);
    EXPECT_EQ(QuizPlayerValue(9, 100, 2000, 300, 50), 0);
    EXPECT_FALSE(QuizPlayerValue(3, 65535, 2147483647, 65535, 4294967295));
    EXPECT_EQ(QuizPlayerValue(2, 0, 2147483647, 0, 4294967295), 2147483647);  // money left out
}

TEST(QuizRules, ServerTextsThatDoNotFitTheirKindChooseNothing) {
    const std::string ten = bytes::Of({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const auto one = ParseQuizText(1, ten, 0, A, B);
    ASSERT_TRUE(one);
    ASSERT_EQ(one->positions.size(), 10u);
    // The player's value is 0 and the first code 1: (0 + 3) mod 5 + 1 = 4.
    EXPECT_EQ(one->positions[0], 4);
    struct Bad {
        int32_t type;
        std::string text;
    };
    // Kind 1 needs exactly ten codes and kind 2 exactly one, each from 1 to 10. Kinds 3, 5 and 6
    // need two bytes of record number and one more: record 0 is refused, and so is a code of 12.
    // In kind 5 the last byte must be 1 to 4. Kind 8 is refused although its text has that shape.
    for (const Bad& b : {Bad{1, ten.substr(0, 9)}, Bad{1, ten + "\1"}, Bad{1, bytes::Of({0, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
                         Bad{2, ""}, Bad{2, "\1\2"}, Bad{2, "\x0B"}, Bad{3, bytes::Of({1, 0})}, Bad{3, bytes::Of({0, 0, 1})},
                         Bad{6, bytes::Of({1, 0, 12})}, Bad{5, bytes::Of({1, 0})}, Bad{5, bytes::Of({1, 0, 5})},
                         Bad{5, bytes::Of({1, 0, 0})}, Bad{8, bytes::Of({1, 0, 1})}})
        EXPECT_FALSE(ParseQuizText(b.type, b.text, 0, A, B)) << b.type << " " << b.text.size();
    const auto pumpkin = ParseQuizText(7, bytes::Of({0x2C, 0x01, 2}), 2, A, B);
    ASSERT_TRUE(pumpkin);
    // The low byte comes first: 0x2C + 256 * 1 = 300. Value 2 with code 2 then gives place 3, as
    // worked out in the place test above.
    EXPECT_EQ(pumpkin->record, 300);
    EXPECT_EQ(pumpkin->positions, std::vector<int32_t>{3});
    const auto lover = ParseQuizText(5, bytes::Of({2, 0, 3}), 1234, A, B);  // the place itself
    EXPECT_EQ(lover->positions, std::vector<int32_t>{3});
}

TEST(QuizRules, StitchChoiceNeedsSixtyRecordsAndFitsSpecialAnswersToTheirPlace) {
    const std::vector<int32_t> places{4, 1, 2, 3, 4, 1, 2, 3, 4, 1};
    // Sixty records are the least, and there must be a place for each of the ten questions; three
    // places are refused even with enough records.
    EXPECT_FALSE(ChooseStitchQuestions(Records(PlainEntries(59)), places, Picks({})));
    EXPECT_FALSE(ChooseStitchQuestions(Records(PlainEntries(60)), {1, 2, 3}, Picks({})));

    // Records 1..60: record 1 has "none of these" as its right answer (only for place 4), record 2 as its
    // fourth answer (only elsewhere); record 61 lies outside the pool.
    auto entries = PlainEntries(61);
    // The spaces are part of the test: the text must count as "none of these" with them too.
    entries[0].answers[0] = " 以上皆非 "_gbk;
    entries[1].answers[3] = "以上皆是"_gbk;
    const auto records = Records(entries);
    for (uint32_t seed = 0; seed < 30; ++seed) {
        SCOPED_TRACE(seed);
        // A fixed generator, so a failing seed fails again in the next run. The shift drops the
        // low bits, which repeat quickly in generators of this form.
        uint32_t state = seed * 2654435761u + 1;
        QuizRandom random = [&state](uint32_t n) {
            state = state * 1103515245u + 12345u;
            return (state >> 8) % n;
        };
        const auto chosen = ChooseStitchQuestions(records, places, random);
        ASSERT_TRUE(chosen);
        ASSERT_EQ(chosen->size(), 10u);
        // A question drawn twice would leave fewer than ten entries here.
        std::set<std::string> seen;
        for (size_t k = 0; k < 10; ++k) {
            const QuizRecord& q = (*chosen)[k];
            seen.insert(q.Question);
            EXPECT_NE(q.Question, "q61");
            // Records 1 and 2 need not be drawn at all, so their places are checked only when they
            // appear.
            if (q.Question == "q1") { EXPECT_EQ(places[k], 4); }
            if (q.Question == "q2") { EXPECT_NE(places[k], 4); }
        }
        EXPECT_EQ(seen.size(), 10u);
    }
    // The first draw always picks the first fitting record: with place 1, record 1 is skipped.
    EXPECT_EQ((*ChooseStitchQuestions(records, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, Picks({})))[0].Question, "q2");
    // With place 4 first, record 1 fits and is taken.
    EXPECT_EQ((*ChooseStitchQuestions(records, {4, 1, 1, 1, 1, 1, 1, 1, 1, 1}, Picks({})))[0].Question, "q1");

    // Too few fitting records for the places: refused at once instead of drawing for ever.
    auto special = PlainEntries(60);
    // With this right answer every record fits only place 4. The places hold three fours, so seven
    // questions could never be found.
    for (auto& e : special) e.answers[0] = "以上皆是"_gbk;
    EXPECT_FALSE(ChooseStitchQuestions(Records(special), places, Picks({})));
}

TEST(QuizRules, AnswerOrders) {
    const QuizRecord plain = Records({Plain(1)})[0];
    QuizRecord special = plain;
    special.Answer4 = "以上皆非"_gbk;
    struct Case {
        const QuizRecord* record;
        int32_t type, place;
        std::vector<uint32_t> picks;
        std::array<std::string, 4> shown;
    };
    const std::string r = "right1", w2 = "w2-1", w3 = "w3-1", w4 = "w4-1", none = "以上皆非"_gbk;
    // Kind 5 sets the right answer at its place and lets the second, third and fourth follow,
    // going round from 4 to 1: at place 3 the second is shown fourth, the third first and the
    // fourth second. In the last case the picks 1, 0, 0 take the third answer from three, then the
    // second, then the fourth, filling places 1, 3 and 4 around the right one.
    for (const Case& c : {
             Case{&special, 3, 1, {}, {r, w3, w2, none}},  // 3, 2, 4: the special text stays last
             Case{&special, 5, 2, {}, {w3, r, w2, none}},  // the special order wins over kind 5's
             Case{&plain, 5, 1, {}, {r, w2, w3, w4}},
             Case{&plain, 5, 2, {}, {w4, r, w2, w3}},
             Case{&plain, 5, 3, {}, {w3, w4, r, w2}},
             Case{&plain, 5, 4, {}, {w2, w3, w4, r}},
             Case{&plain, 3, 4, {2, 1, 0}, {w4, w3, w2, r}},  // picks from what is left: 4, then 3, then 2
             Case{&plain, 1, 2, {1, 0, 0}, {w3, r, w2, w4}},
         }) {
        const QuizRecord shown = ArrangeQuizAnswers(*c.record, c.place, c.type, Picks(c.picks));
        // Answer counts from 1 and the expected array from 0.
        for (int32_t n = 1; n <= 4; ++n) EXPECT_EQ(shown.Answer(n), c.shown[n - 1]) << c.type << " " << c.place << " " << n;
        EXPECT_EQ(shown.Question, c.record->Question);
    }
}

}  // namespace
