// The practice server's own reading of gifts and feature-list choices: what it answers with a notice and
// what it leaves unanswered.
#include <gtest/gtest.h>

#include "devserver/practice_flowers.h"
#include "platform/codepage.h"

namespace practice_flowers_test {

std::string Msg(std::initializer_list<int> v) {
    std::string s;
    for (int b : v) s.push_back(static_cast<char>(b));
    return s;
}

TEST(PracticeFlowers, GiftsAndChoicesAreAnsweredWithANotice) {
    struct Case {
        std::string request;
        std::string notice;  // UTF-8; empty: no answer
    };
    const Case cases[] = {
        {Msg({0x80, 0x70, 0x9D, 0, 0, 0xC8, 0, 1, 0, 0}), "练习场收到了花 40304，送给 256"},
        {Msg({0x80, 0x70, 0x9D, 0, 0, 0xC7, 0, 1, 0, 0}), ""},          // not the flower mark
        {Msg({0x80, 0x10, 0x27, 0, 0, 0xC8, 0, 1, 0, 0}), ""},          // not a flower
        {Msg({0x80, 0x70, 0x9D, 0, 0, 0xC8, 0, 1, 0}), ""},             // cut short
        {Msg({0x80, 0x70, 0x9D, 0, 0, 0xC8, 0, 0, 0, 0}), ""},          // nobody
        {Msg({152, 1, 9, 0, 0, 0, 0x31, 0x9E}) + "abc     ", "练习场收到了天灯 40497，送给 9"},
        {Msg({152, 1, 9, 0, 0, 0, 0x31, 0x9E}) + "abc", ""},
        {Msg({155, 56, 6}), "练习场记下了选择 155/56"},
        {Msg({49, 54, 2, 9, 0}), "练习场记下了选择 49/54"},
        {Msg({49, 54, 2}), ""},
        {Msg({153, 32, 4}), "练习场记下了选择 153/32"},
        {Msg({2}), ""},
    };
    for (const Case& c : cases) {
        const auto answer = AnswerGiftOrChoice(c.request);
        if (c.notice.empty()) {
            EXPECT_TRUE(answer.empty()) << c.request.size();
        } else {
            ASSERT_EQ(answer.size(), 1u) << c.notice;
            EXPECT_EQ(answer[0], Msg({20, 3}) + platform::Utf8ToGbk(c.notice));
        }
    }
}

}  // namespace practice_flowers_test
