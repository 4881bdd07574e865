// The practice server's reader of the martial-arts panel's choice and the slot update it answers with.
#include <gtest/gtest.h>

#include <string>

#include "devserver/practice_arts_panel.h"

namespace {

// Builds the four-byte request: 97, the list, then the art low byte first. Art 3002 is 0x0BBA, so
// it travels as 0xBA 0x0B.
std::string Choice(int list, int art) { return {char(97), char(list), char(art & 0xFF), char(art >> 8)}; }

TEST(PracticeArtChoice, AnswersWithTheSlotUpdateOrNothing) {
    struct Case {
        const char* name;
        std::string request;
        std::string answer;  // empty: none
    };
    // An answer normally repeats the list number as its slot, and art 0 clears that slot. List 16
    // is the exception: the slot follows from the art, so 5507 lands in slot 0 and 5506, having
    // none, gets no answer.
    const Case cases[] = {
        {"a category art", Choice(2, 3002), {char(110), char(2), char(3002 & 0xFF), char(3002 >> 8)}},
        {"clearing a category", Choice(14, 0), {char(110), char(14), 0, 0}},
        {"an ultimate goes to its weapon's slot", Choice(16, 5507), {char(110), char(0), char(5507 & 0xFF), char(5507 >> 8)}},
        {"an ultimate without a weapon slot", Choice(16, 5506), ""},
        {"the special skills", Choice(15, 2203), ""},
        {"a list past the last", Choice(17, 1101), ""},
        {"cut short", Choice(2, 3002).substr(0, 3), ""},
        {"too long", Choice(2, 3002) + "x", ""},
    };
    for (const Case& c : cases) {
        const auto answers = AnswerArtChoice(c.request);
        if (c.answer.empty()) {
            EXPECT_TRUE(answers.empty()) << c.name;
        } else {
            // Asserted rather than expected, because the next line indexes the first answer.
            ASSERT_EQ(answers.size(), 1u) << c.name;
            EXPECT_EQ(answers[0], c.answer) << c.name;
        }
    }
}

}  // namespace
