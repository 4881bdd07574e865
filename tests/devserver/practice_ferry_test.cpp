// The practice ferry's plan: it stands at 扬州港 until it leaves, carries a rider into the port map and
// stands at 艋舯港, and takes boarding and alight requests only where and when it stands, on the right
// ticket and seat; an empty ferry simply sails out of the map.
#include <gtest/gtest.h>

#include <string>

#include "base/bytes.h"
#include "devserver/practice_carts.h"

namespace {

using namespace practicecarts;

constexpr int32_t Own = 7001;

std::string Board(uint16_t ticket, uint8_t station = FerryFrom, uint16_t vehicle = Ferry) {
    std::string m{char(153), char(1)};
    bytes::PutU16(m, vehicle);
    bytes::PutU8(m, station);
    bytes::PutU16(m, ticket);
    bytes::PutU16(m, 0);
    bytes::PutU8(m, 1);
    bytes::PutU8(m, 2);  // the destination position a pass carries
    return m;
}

std::string Alight(uint8_t station, uint8_t seat) {
    std::string m{char(153), char(2)};
    bytes::PutU16(m, Ferry);
    bytes::PutU8(m, station);
    bytes::PutU8(m, seat);
    return m;
}

std::string Hex(const PracticeCarts::Answer& a) {
    std::string out;
    for (const std::string& m : a.replies) out += (out.empty() ? "" : " | ") + PracticeCartHex(m);
    return out;
}

TEST(PracticeFerry, ARideGoesFromYangzhouPortIntoThePortMapAndAshoreAtMengzhong) {
    PracticeCarts carts;
    const PracticeCarts::Answer entry = carts.EnterFerry(Own, 0);
    ASSERT_EQ(entry.replies.size(), 2u);
    EXPECT_EQ(PracticeCartHex(entry.replies[1]), "B9 01 F5 01 01 00");  // standing at position 1, nobody aboard
    EXPECT_TRUE(carts.OnFerryRoad(Own));

    EXPECT_EQ(Hex(carts.Request(Own, Board(PassItem), 1'000)), "B9 04 F5 01 00 59 1B 00 00 01");
    // With a rider aboard it leaves a few seconds after the boarding, long before an empty one would.
    const int64_t leave = 1'000 + FerryBoardedMs;
    EXPECT_EQ(Hex(carts.Due(Own, leave - 1)), "");
    EXPECT_EQ(Hex(carts.Due(Own, leave)), "B9 03 F5 01 0E");

    const PracticeCarts::Answer cross = carts.Due(Own, leave + FerryCrossMs);
    // The map entry at the ferry's way in, the scene made ready, the ferry with its rider between 1 and 2.
    EXPECT_EQ(Hex(cross), "08 7D 26 78 05 C0 03 04 | 31 | B9 06 F5 01 02 59 1B 00 00 01");
    EXPECT_TRUE(cross.moved);
    EXPECT_EQ(cross.map, FerryPortMap);

    const int64_t crossed = leave + FerryCrossMs;
    EXPECT_EQ(Hex(carts.Due(Own, crossed + FerryLandMs)), "B9 02 F5 01 10");
    const PracticeCarts::Answer off = carts.Request(Own, Alight(FerryTo, 1), crossed + FerryLandMs + 500);
    EXPECT_EQ(Hex(off), "B9 02 F5 01 10 59 1B 00 00 01");
    EXPECT_TRUE(off.moved);
    EXPECT_EQ(off.map, 0);  // ashore on the same map
    EXPECT_EQ(off.x, AlightPoint(FerryTo).x);
    EXPECT_EQ(off.y, AlightPoint(FerryTo).y);
    EXPECT_EQ(Hex(carts.Due(Own, crossed + FerryLandMs + FerryStandMs)), "B9 03 F5 01 10 | B9 07 F5 01");
}

TEST(PracticeFerry, RequestsAreRefusedOffTheFerrysStandsTicketsAndSeats) {
    struct Case {
        const char* what;
        std::string request;
        int64_t atMs;
        bool aboard;
        const char* reply;
    };
    std::string cut = Board(PassItem);
    cut.resize(6);
    const Case cases[] = {
        {"a carriage ticket", Board(38001), 1'000, false, "B9 09"},
        {"the ferry's own ticket", Board(38005), 1'000, false, "B9 04 F5 01 00 59 1B 00 00 01"},
        {"after it left", Board(PassItem), FerryLeaveMs + 1, false, "B9 09"},
        {"at the wrong station", Board(PassItem, FerryTo), 1'000, false, "B9 09"},
        {"another vehicle", Board(PassItem, FerryFrom, 101), 1'000, false, "B9 09"},
        {"a boarding cut short", cut, 1'000, false, "B9 09"},
        {"twice", Board(PassItem), 1'000, true, "B9 09"},
        {"getting off before it arrives", Alight(FerryFrom, 1), 500 + FerryBoardedMs + 1'000, true, "B9 0A"},
        {"getting off from another seat", Alight(FerryFrom, 2), 1'000, true, "B9 0A"},
        {"getting off when not aboard", Alight(FerryFrom, 1), 1'000, false, "B9 0A"},
        {"getting off at the berth before it leaves", Alight(FerryFrom, 1), 1'000, true, "B9 02 F5 01 0E 59 1B 00 00 01"},
    };
    for (const Case& c : cases) {
        PracticeCarts carts;
        carts.EnterFerry(Own, 0);
        if (c.aboard) carts.Request(Own, Board(PassItem), 500);
        carts.Due(Own, c.atMs);
        EXPECT_EQ(Hex(carts.Request(Own, c.request, c.atMs)), c.reply) << c.what;
    }
}

TEST(PracticeFerry, AnEmptyFerrySailsOutOfTheMapWithoutCarryingAnybody) {
    PracticeCarts carts;
    carts.EnterFerry(Own, 0);
    carts.Due(Own, FerryLeaveMs);
    const PracticeCarts::Answer a = carts.Due(Own, FerryLeaveMs + FerryCrossMs);
    EXPECT_EQ(Hex(a), "B9 07 F5 01");
    EXPECT_FALSE(a.moved);
    EXPECT_EQ(Hex(carts.Due(Own, FerryLeaveMs + FerryCrossMs + FerryLandMs + FerryStandMs)), "");
}

}  // namespace
