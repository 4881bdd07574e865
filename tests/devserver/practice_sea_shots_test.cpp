// The practice server's snowballs: numbered throws for everyone, and landing reports judged by the
// server: only the thrower's own ball in the air, a hit only where the named character stands.
#include <gtest/gtest.h>

#include <string>

#include "base/bytes.h"
#include "devserver/practice_sea_shots.h"

namespace {

std::string PsThrow(uint16_t x, uint16_t y) {
    std::string m{char(152), char(160)};
    bytes::PutU16(m, x);
    bytes::PutU16(m, y);
    return m;
}

std::string PsLanding(uint16_t id, int32_t x, int32_t y, uint8_t check, int32_t hit) {
    std::string m{char(152), char(161)};
    bytes::PutU16(m, id);
    bytes::PutU16(m, static_cast<uint16_t>(x + check));
    bytes::PutU16(m, static_cast<uint16_t>(y + check));
    m += static_cast<char>(check);
    bytes::PutI32(m, hit);
    return m;
}

TEST(PracticeSnowballs, ThrowsAreNumberedAndLandingsJudged) {
    PracticeSnowballs balls;
    const std::vector<PracticeSnowballs::Character> world{{10, 500, 500}, {20, 700, 540}};
    PracticeSnowballs::Answer a = balls.Request(10, PsThrow(700, 500), world);
    ASSERT_EQ(a.relays.size(), 1u);
    EXPECT_TRUE(a.relays[0].toEveryone);
    EXPECT_EQ(a.relays[0].message, PracticeSnowballs::Thrown(10, 1, 700, 500));
    EXPECT_EQ(balls.Request(10, PsThrow(700, 500), world).relays[0].message, PracticeSnowballs::Thrown(10, 2, 700, 500));

    // Another player cannot land the thrower's ball; a ball never thrown lands nowhere.
    EXPECT_TRUE(balls.Request(20, PsLanding(1, 705, 500, 9, 10), world).relays.empty());
    EXPECT_TRUE(balls.Request(10, PsLanding(77, 705, 500, 9, 20), world).relays.empty());
    // Character 20's body point is (705, 500): a hit where the ball came down, and only once.
    a = balls.Request(10, PsLanding(1, 705, 500, 9, 20), world);
    ASSERT_EQ(a.relays.size(), 1u);
    EXPECT_EQ(a.relays[0].message, PracticeSnowballs::Burst(1, 705, 500, 20));
    EXPECT_TRUE(balls.Request(10, PsLanding(1, 705, 500, 9, 20), world).relays.empty());
    // Named but far from the landing: a miss.
    a = balls.Request(10, PsLanding(2, 900, 500, 0, 20), world);
    ASSERT_EQ(a.relays.size(), 1u);
    EXPECT_EQ(a.relays[0].message, PracticeSnowballs::Burst(2, 900, 500, 0));
    // Cut requests and other sub-codes.
    EXPECT_TRUE(balls.Request(10, PsThrow(1, 2).substr(0, 5), world).relays.empty());
    EXPECT_TRUE(balls.Request(10, std::string{char(152), char(30)}, world).log.empty());
}

}  // namespace
