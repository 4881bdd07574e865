// The practice server's teleports: remembered points, casts shown to everyone and the move that ends them.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "devserver/practice_teleport.h"
#include "devserver/practice_world.h"

namespace {

std::string Req(std::initializer_list<uint8_t> b) { return std::string(b.begin(), b.end()); }

TEST(PracticeTeleport, RememberOfferCastAndMove) {
    PracticeTeleports t;
    const PracticeWorld& w = ThePracticeWorld();
    // The first offer is the starting point on map 2000.
    PracticeTeleportOutcome a = t.Answer(7, 1000, 50, 60, Req({153, 32, 0}));
    ASSERT_EQ(a.toSpeaker.size(), 1u);
    EXPECT_EQ(a.toSpeaker[0].substr(0, 2), Req({185, 32}));
    EXPECT_EQ(bytes::GetU16(a.toSpeaker[0], 2), 2000);
    EXPECT_EQ(bytes::GetU16(a.toSpeaker[0], 4), w.x);
    // Remember where the player stands, then the offer names it.
    a = t.Answer(7, 101, 50, 60, Req({153, 31, 0}));
    EXPECT_EQ(a.toSpeaker, std::vector<std::string>{Req({185, 31, 1})});
    a = t.Answer(7, 1000, 1, 1, Req({153, 32, 0}));
    EXPECT_EQ(a.toSpeaker[0], Req({185, 32, 101, 0, 50, 0, 60, 0}));
    // A release before any cast moves nobody.
    a = t.Answer(7, 1000, 1, 1, Req({153, 33, 0}));
    EXPECT_FALSE(a.move);
    EXPECT_TRUE(a.toSpeaker.empty());
    EXPECT_FALSE(a.log.empty());
    // The cast is shown to the caster and to everyone else, then its release moves the caster once.
    a = t.Answer(7, 1000, 1, 1, Req({153, 34, 2}));
    const std::string cast = Req({185, 33, 7, 0, 0, 0, 2});
    EXPECT_EQ(a.toSpeaker, std::vector<std::string>{cast});
    EXPECT_EQ(a.toOthers, std::vector<std::string>{cast});
    a = t.Answer(7, 1000, 1, 1, Req({153, 33, 0}));
    ASSERT_TRUE(a.move);
    EXPECT_EQ(std::tuple(a.move->map, a.move->x, a.move->y), std::tuple(101, 50, 60));
    ASSERT_EQ(a.toSpeaker.size(), 2u);
    EXPECT_EQ(a.toSpeaker[0], Req({8, 101, 0, 50, 0, 60, 0, 4}));
    EXPECT_EQ(a.toSpeaker[1], Req({49}));
    EXPECT_EQ(a.toOthers, std::vector<std::string>{Req({5, 7, 0, 0, 0, 0})});  // the others see it leave
    EXPECT_FALSE(t.Answer(7, 101, 1, 1, Req({153, 33, 0})).move);
}

TEST(PracticeTeleport, PlacesMalformedAndForeignRequests) {
    PracticeTeleports t;
    PracticeTeleportOutcome a = t.Answer(9, 2000, 1, 1, Req({153, 34, 3}));
    ASSERT_EQ(a.toOthers.size(), 1u);
    EXPECT_EQ(t.Answer(9, 2000, 1, 1, Req({153, 30, 59, 0})).move->map, 1000);  // already on 2000
    t.Answer(9, 1000, 1, 1, Req({153, 34, 1}));
    EXPECT_EQ(t.Answer(9, 1000, 1, 1, Req({153, 33, 0})).move->map, 2000);
    a = t.Answer(9, 1000, 1, 1, Req({153, 34}));  // cut short
    EXPECT_TRUE(a.toSpeaker.empty());
    EXPECT_FALSE(a.log.empty());
    a = t.Answer(9, 1000, 1, 1, Req({153, 34, 9}));  // unknown kind
    EXPECT_TRUE(a.toOthers.empty());
    EXPECT_FALSE(a.log.empty());
    EXPECT_TRUE(t.Answer(9, 1000, 1, 1, Req({153, 18, 0})).log.empty());  // another feature's request
    EXPECT_TRUE(t.Answer(9, 1000, 1, 1, Req({150, 31})).log.empty());
    EXPECT_TRUE(t.Answer(9, 1000, 1, 1, Req({153})).log.empty());
}

}  // namespace
