// The practice server's reader of the item rows' requests: well-formed requests are answered with a
// system message, any other length or a field outside its range gets no answer and a log note.
#include <gtest/gtest.h>

#include <string>

#include "devserver/practice_item_rows.h"

namespace {

std::string PirBytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}

TEST(PracticeItemRows, AnswersOnlyWellFormedRequests) {
    struct Case {
        std::string request;
        bool answered;
        const char* note;  // part of the log note
    };
    const Case cases[] = {
        {PirBytes({158, 80, 9, 1, 0x5A, 0x6E, 7, 0, 3}), true, "timed pill 9 started with 28250/7/3"},
        {PirBytes({158, 80, 9, 1, 0x5A, 0x6E, 7, 0}), false, "not answered"},
        {PirBytes({158, 80, 12, 1, 0x5A, 0x6E, 7, 0, 3}), false, "not answered"},
        {PirBytes({158, 74, 4, 1}), true, "defence pill 4"},
        {PirBytes({158, 74, 5, 1}), false, "not answered"},
        {PirBytes({166, 9, 3}), true, "sea pill 3"},
        {PirBytes({166, 9, 0}), false, "not answered"},
        {PirBytes({152, 150, 16, 0, 4}), true, "game item 16 taken back (uses 4)"},
        {PirBytes({152, 150, 16, 1, 4}), false, "not answered"},
        {PirBytes({152, 3, 2}), true, "fireworks 2"},
        {PirBytes({152, 4, 1}), false, "not answered"},
        {PirBytes({152, 8, 0x34, 0x91, 7, 0, 3}), true, "item command 8 with 37172/7/3"},
        {PirBytes({148, 4}), true, "beggar"},
        {PirBytes({158}), false, ""},
        {PirBytes({158, 81, 1}), false, ""},
    };
    for (const Case& c : cases) {
        std::string note;
        const auto answer = AnswerItemRowRequest(c.request, note);
        EXPECT_EQ(!answer.empty(), c.answered) << note;
        EXPECT_NE(note.find(c.note), std::string::npos) << note;
        if (c.answered) {
            ASSERT_EQ(answer.size(), 1u);
            EXPECT_EQ(answer[0].substr(0, 2), PirBytes({20, 3}));
        }
    }
}

}  // namespace
