/*
 * Drives the practice siege and stall objects with raw requests and chat lines, then compares the
 * replies, logs and stock that come back. The booking and stall tests each keep one object through
 * all their steps, so later expectations rest on what earlier steps changed. An empty log means
 * the message was not one for that reader, while a refused one still leaves a log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "devserver/practice_siege.h"
#include "devserver/practice_stalls.h"

namespace {

std::string SiegeBytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s += char(v);
    return s;
}

TEST(PracticeHqSiege, BookingIsAnsweredForFreeSlotsOfALeaderOnly) {
    PracticeHqSiege siege;
    struct Case {
        std::string request;
        bool leader;
        std::string reply;  // empty: nothing sent
    };
    // The rows run in order against one siege: the first books slot 7, so the same request then
    // ends in 2 instead of 1. Slots 0 and 11 and a caller who is not the leader also get 2, while
    // an extra fourth byte gets a log but no reply.
    const std::vector<Case> cases = {
        {SiegeBytes({148, 10, 7}), true, SiegeBytes({181, 12, 7, 1})},
        {SiegeBytes({148, 10, 7}), true, SiegeBytes({181, 12, 7, 2})},  // taken now
        {SiegeBytes({148, 10, 0}), true, SiegeBytes({181, 12, 0, 2})},
        {SiegeBytes({148, 10, 11}), true, SiegeBytes({181, 12, 11, 2})},
        {SiegeBytes({148, 10, 3}), false, SiegeBytes({181, 12, 3, 2})},
        {SiegeBytes({148, 10, 3, 0}), true, ""},
        {SiegeBytes({158, 54, 2}), true, ""},
    };
    for (const Case& c : cases) {
        const PracticeHqSiegeAnswer a = siege.Answer(c.request, c.leader);
        EXPECT_FALSE(a.log.empty());
        EXPECT_EQ(a.replies.empty() ? std::string() : a.replies.front(), c.reply);
    }
    EXPECT_TRUE(siege.Answer(SiegeBytes({148, 11, 1}), true).log.empty());
    // The booking window lists what was booked.
    const std::string booking = PracticeHqSiege::Booking(siege.booked);
    // The list starts after four leading bytes. Slot 7 alone is in it, so the refused rows booked
    // nothing.
    EXPECT_EQ(booking.substr(4), SiegeBytes({7, 1}));
}

TEST(PracticeStalls, BooksFollowEveryScriptAndRefusalsMoveNothing) {
    PracticeStalls stalls;
    const auto cloth = std::pair<uint16_t, uint16_t>{PracticeStalls::Cloth, 0};
    const auto ore = std::pair<uint16_t, uint16_t>{PracticeStalls::Ore, 0};
    EXPECT_EQ(stalls.Chat(77, "x/stall").messages.size(), 5u);
    EXPECT_EQ(stalls.stock[cloth], 5);
    EXPECT_EQ(stalls.money, PracticeStalls::Money);
    // Carries on from the stock left above: cloth falls from 5 to 1.
    stalls.Chat(77, "x/stallsell");
    EXPECT_EQ(stalls.stock[cloth], 1);
    EXPECT_EQ(stalls.stock[ore], 12);
    for (const char* line : {"x/stallrefuse", "x/stalldrop"}) {
        // A copy, so the comparison below sees any change the command makes to the live stock.
        const auto before = stalls.stock;
        EXPECT_EQ(stalls.Chat(77, line).messages.size(), 1u);
        EXPECT_EQ(stalls.stock, before);
    }
    EXPECT_TRUE(stalls.Chat(77, "hello").log.empty());
}

// The headquarters map's reader: only the guard's step on map 9606 brings the siege-time dialogue; the
// merchant's call must be [163][15][1][slot]; only NPC action 36 asks the shop.
TEST(PracticeHqSiege, TheHeadquartersNpcsRequestsAreReadExactly) {
    // Builds 16 bytes with the map at offset 5 and the event at offset 11. Cut to 12 bytes, it
    // keeps the whole map number but half of the event, and is then passed over without a log.
    auto step = [](uint16_t map, uint16_t event) {
        std::string m(1, char(111));
        bytes::PutU32(m, 0);
        bytes::PutU16(m, map);
        bytes::PutU32(m, 9);
        bytes::PutU16(m, event);
        m.push_back(0);
        bytes::PutU16(m, 0);
        return m;
    };
    auto action = [](uint16_t code) {
        std::string m(1, char(9));
        bytes::PutU16(m, code);
        bytes::PutU32(m, 9);
        m.push_back(0);
        return m;
    };
    struct Case {
        std::string request;
        std::string logStart;  // empty: not these NPCs' request
        std::vector<std::string> replies;
        bool shop;
    };
    const std::vector<Case> cases = {
        {step(9606, 1), "siege guard asked: 6f", {SiegeBytes({181, 10})}, false},
        {step(9606, 3), "siege times asked: 6f", {PracticeHqSiege::Schedule()}, false},
        {step(9606, 2), "headquarters event step refused", {}, false},
        {step(1000, 1), "", {}, false},
        {step(9606, 1).substr(0, 12), "", {}, false},
        {SiegeBytes({163, 15, 1, 5}), "merchant called: a3 0f 01 05", {}, false},
        {SiegeBytes({163, 15, 2, 5}), "merchant call refused", {}, false},
        {SiegeBytes({163, 15, 1}), "merchant call refused", {}, false},
        {action(36), "merchant action: 09 24 00", {}, true},
        {action(10), "", {}, false},
        {action(36).substr(0, 5), "", {}, false},
    };
    const PracticeHqSiege siege;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logStart);
        // Starts true so that a call which forgets to set it fails on the rows expecting false.
        bool shop = true;
        const PracticeHqSiegeAnswer a = siege.AnswerHqNpc(c.request, shop);
        // A prefix test, which an empty logStart would pass with any log; hence the separate check
        // below.
        EXPECT_EQ(a.log.rfind(c.logStart, 0), 0u) << a.log;
        if (c.logStart.empty()) { EXPECT_TRUE(a.log.empty()) << a.log; }
        EXPECT_EQ(a.replies, c.replies);
        EXPECT_EQ(shop, c.shop);
    }
}

}  // namespace
