// The practice server's ship for two players: who hears what, and the requests it refuses to read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "devserver/practice_ship_crew.h"

namespace {

constexpr int32_t PcCaptain = 10001, PcMate = 10002, PcStranger = 10003;

// The braces make a string of exactly two bytes, 156 and the sub-code; round brackets would be
// read as a count and a fill character. The casts are needed because braces forbid narrowing.
std::string PcRequest(uint8_t sub, const std::string& payload = {}) { return std::string{char(156), static_cast<char>(sub)} + payload; }
std::string PcI32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}
// The ship sub-codes each player heard, in order.
std::vector<std::pair<int32_t, uint8_t>> PcHeard(const PracticeShipCrew::Answer& a) {
    // A relay to two players gives two pairs, so the list shows the order of the messages and,
    // within one message, the order of its receivers.
    std::vector<std::pair<int32_t, uint8_t>> out;
    for (const PracticeRelay& r : a.relays)
        for (int32_t id : r.ids) out.push_back({id, static_cast<uint8_t>(r.message[1])});
    return out;
}

TEST(PracticeShipCrew, InvitationJobsSettingOutAndAShot) {
    PracticeShipCrew crew;
    using Heard = std::vector<std::pair<int32_t, uint8_t>>;
    EXPECT_EQ(PcHeard(crew.Request(PcCaptain, PcRequest(13, PcI32(PcMate)))), (Heard{{PcMate, 17}}));
    EXPECT_EQ(PcHeard(crew.Request(PcMate, PcRequest(14, PcI32(PcCaptain) + '\x01'))),
              (Heard{{PcCaptain, 16}, {PcMate, 30}, {PcMate, 31}, {PcCaptain, 18}}));
    // An entry is a four-byte player id and one job byte: job 10 for the mate, 1 for the captain.
    // The server returns the entries unchanged behind 186, 20, 1, to both players.
    const auto board = crew.Request(PcCaptain, PcRequest(15, PcI32(PcMate) + '\x0A' + PcI32(PcCaptain) + '\x01'));
    ASSERT_EQ(board.relays.size(), 1u);
    EXPECT_EQ(board.relays[0].ids, (std::vector<int32_t>{PcCaptain, PcMate}));
    const std::string result = std::string{char(186), char(20), char(1)} + PcI32(PcMate) + char(10) + PcI32(PcCaptain) + char(1);
    EXPECT_EQ(board.relays[0].message, result);
    EXPECT_EQ(crew.Request(PcCaptain, PcRequest(18, "\x01")).relays.size(), 4u);  // 25, 61, 74, 76
    // The load has to come before the shot: it sets kind 2, and ammunition[2] is the count checked
    // after the shot.
    crew.Request(PcMate, PcRequest(30, PcI32(PcCaptain) + '\x01' + '\x02'));
    const auto shot = crew.Request(PcMate, PcRequest(31, PcI32(PcCaptain) + '\x01' + std::string("\x10\x07\x20\x06", 4) + '\x2D' + '\x03'));
    ASSERT_EQ(shot.relays.size(), 3u);
    EXPECT_EQ(static_cast<uint8_t>(shot.relays[1].message[1]), 52);
    EXPECT_EQ(crew.ammunition[2], 9) << "the kind loaded is the kind fired";
}

TEST(PracticeShipCrew, RequestsItCannotReadOrThatAreNotTheirsAreRefused) {
    PracticeShipCrew crew;
    // Leaves an invitation open, so the stranger's answer below is refused because of who sends it
    // and not because no invitation exists.
    crew.Request(PcCaptain, PcRequest(13, PcI32(PcMate)));
    struct Bad {
        const char* what;
        int32_t from;
        std::string request;
    };
    // The cases run in order on one crew. The cut invitation has two of the four id bytes, and the
    // cut job entry lacks its job byte.
    for (const Bad& b : {Bad{"a cut invitation", PcCaptain, PcRequest(13, "\x01\x02")},
                         Bad{"an answer nobody was asked for", PcStranger, PcRequest(14, PcI32(PcCaptain) + '\x01')},
                         Bad{"a job list from a crew member", PcMate, PcRequest(15, PcI32(PcMate) + '\x0A')},
                         Bad{"a cut job entry", PcCaptain, PcRequest(15, PcI32(PcMate))},
                         Bad{"a load of a kind outside 1..6", PcCaptain, PcRequest(30, PcI32(PcCaptain) + '\x01' + '\x07')}}) {
        const auto a = crew.Request(b.from, b.request);
        EXPECT_TRUE(a.relays.empty()) << b.what;
        // Stops the test here, because the next line reads the first log entry and an empty list
        // has none.
        ASSERT_FALSE(a.log.empty()) << b.what;
        EXPECT_NE(a.log[0].find("unreadable"), std::string::npos) << b.what;
    }
    // A message with another first byte leaves the log empty, whereas a refused ship request is
    // logged.
    EXPECT_TRUE(crew.Request(PcCaptain, std::string{char(157), char(13)}).log.empty()) << "not a ship request";
}

TEST(PracticeShipCrew, ChatCommandsStandForTheCaptainsRequests) {
    PracticeShipCrew crew;
    EXPECT_TRUE(crew.Chat(PcCaptain, "hello", {PcMate}).log.empty());
    // The command is found although another byte stands before it, and the invitation needs no
    // name: the other player comes from the list passed in.
    EXPECT_EQ(crew.Chat(PcCaptain, "\x01/shipinvite", {PcMate}).relays.size(), 1u);
    // The mate still has to accept by a real request before the captain can give out a job.
    crew.Request(PcMate, PcRequest(14, PcI32(PcCaptain) + '\x01'));
    const auto jobs = crew.Chat(PcCaptain, "/shipjob 10", {PcMate});
    ASSERT_EQ(jobs.relays.size(), 1u);
    // Skips the three bytes 186, 20, 1 and compares the first entry, the mate's id with job 10.
    EXPECT_EQ(jobs.relays[0].message.substr(3, 5), PcI32(PcMate) + '\x0A');
    // The number has to be readable to its end: "1x" is not taken as job 1.
    EXPECT_TRUE(crew.Chat(PcCaptain, "/shipjob 1x", {PcMate}).log.empty());
    EXPECT_EQ(crew.Chat(PcCaptain, "/shipout", {PcMate}).relays.size(), 4u);
}

}  // namespace
