// The practice server's wish lanterns: a lantern is offered, the wish hangs and is told to everyone,
// and the same player's second wish of the day is refused whichever way it comes.
#include <gtest/gtest.h>

#include <string>

#include "base/bytes.h"
#include "devserver/practice_wishes.h"
#include "platform/codepage.h"

namespace {

std::string Req(std::initializer_list<int> b, const std::string& tail = {}) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s + tail;
}

TEST(PracticeWishes, OneWishADayOnAFreeOfferedLantern) {
    PracticeWishes w;
    EXPECT_EQ(w.Greeting(), (std::vector<std::string>{Req({188, 77, 1})}));
    auto a = w.Relay(7, Req({158, 63, 4}), 100);
    ASSERT_EQ(a.relays.size(), 1u);
    EXPECT_EQ(a.relays[0].message, Req({188, 76, 4}));
    EXPECT_EQ(a.log, "wish lantern offered 9e 3f 04");
    // The wish for another lantern than the one offered is refused; the offered one hangs.
    EXPECT_NE(w.Relay(7, Req({158, 62, 5}, "hi"), 100).log.find("refused (lantern not offered)"), std::string::npos);
    a = w.Relay(7, Req({158, 62, 4}, "hi"), 100);
    ASSERT_EQ(a.relays.size(), 1u);
    EXPECT_TRUE(a.relays[0].toEveryone);
    EXPECT_EQ(a.relays[0].message, Req({188, 74, 7, 0, 0, 0, 4}, "hi"));
    EXPECT_EQ(a.log, "wish hung 9e 3e 04 68 69");
    // A second wish the same day, a taken lantern, lanterns 0 and 37: refused with a notice only.
    struct Case {
        int32_t player;
        std::string request;
        const char* why;
    } cases[] = {{7, Req({158, 63, 5}), "already wished today"}, {8, Req({158, 63, 4}), "lantern taken"},
                 {8, Req({158, 63, 0}), "no such lantern"},     {8, Req({158, 63, 37}), "no such lantern"},
                 {8, Req({158, 63}), "unreadable"}};
    for (const Case& c : cases) {
        const auto r = w.Relay(c.player, c.request, 100);
        EXPECT_NE(r.log.find(c.why), std::string::npos) << r.log;
        ASSERT_EQ(r.relays.size(), 1u);
        EXPECT_EQ(r.relays[0].message.substr(0, 2), Req({20, 3}));
    }
    EXPECT_EQ(w.Relay(7, Req({158, 63, 5}), 100).relays[0].message, Req({20, 3}) + platform::Utf8ToGbk("你今天许过愿了"));
    // The next day the player may wish again; a newcomer is told the wishes hung so far.
    EXPECT_EQ(w.Relay(7, Req({158, 63, 5}), 101).relays[0].message, Req({188, 76, 5}));
    EXPECT_EQ(w.Greeting()[1], Req({188, 75, 7, 0, 0, 0, 4, 2}, "hi"));
    EXPECT_TRUE(w.Relay(7, Req({158, 64, 5}), 101).log.empty());  // not a wish request
}

}  // namespace
