// The practice server's wedding reader: who is asked by a proposal, who may answer it, which bookings it takes, the deposit
// taken once and never below 0, and malformed requests refused.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "devserver/practice_wedding.h"

namespace {

std::string PwtRequest(std::initializer_list<int> head, int32_t value = 0, bool withValue = true) {
    std::string s = bytes::Of(head);
    if (withValue) bytes::PutI32(s, value);
    return s;
}

TEST(PracticeWedding, TheMatchmakersPickAsksThePickedPlayer) {
    PracticeWedding w;
    uint32_t purse = 0;
    const auto asked = w.Answer(1, "a", PwtRequest({138, 6}, 2), 0, purse);
    ASSERT_EQ(asked.relays.size(), 1u);
    EXPECT_EQ(asked.relays[0].message, PwtRequest({174, 5}, 1));
    EXPECT_EQ(asked.relays[0].ids, (std::vector<int32_t>{2}));
    // Oneself and a cut request ask nobody.
    EXPECT_TRUE(w.Answer(1, "a", PwtRequest({138, 6}, 1), 0, purse).relays.empty());
    EXPECT_TRUE(w.Answer(1, "a", PwtRequest({138, 6}, 2).substr(0, 5), 0, purse).relays.empty());
    // The picked player's yes marries the two.
    const auto yes = w.Answer(2, "b", PwtRequest({138, 7}, 1) + bytes::Of({1}), 0, purse);
    ASSERT_EQ(yes.relays.size(), 1u);
    EXPECT_EQ(yes.relays[0].message, PwtRequest({174, 6}, 1) + PwtRequest({}, 2));
}

TEST(PracticeWedding, OnlyTheProposedPlayerAnswersItsProposal) {
    PracticeWedding w;
    uint32_t purse = 0;
    ASSERT_FALSE(w.Chat(1, "xx/propose", {2}, 0).relays.empty());
    // A stranger, a wrong proposer and a bad answer byte are refused; the proposal stays.
    EXPECT_NE(w.Answer(3, "c", PwtRequest({138, 7}, 1) + bytes::Of({1}), 0, purse).log.find("refused"), std::string::npos);
    EXPECT_NE(w.Answer(2, "b", PwtRequest({138, 7}, 9) + bytes::Of({1}), 0, purse).log.find("refused"), std::string::npos);
    EXPECT_NE(w.Answer(2, "b", PwtRequest({138, 7}, 1) + bytes::Of({5}), 0, purse).log.find("refused"), std::string::npos);
    EXPECT_NE(w.Answer(2, "b", PwtRequest({138, 7}, 1), 0, purse).log.find("refused"), std::string::npos);
    const auto yes = w.Answer(2, "b", PwtRequest({138, 7}, 1) + bytes::Of({1}), 0, purse);
    ASSERT_EQ(yes.relays.size(), 1u);
    EXPECT_EQ(yes.relays[0].message, PwtRequest({174, 6}, 1) + PwtRequest({}, 2));
    EXPECT_EQ(yes.relays[0].ids, (std::vector<int32_t>{1, 2}));
    // Answered once.
    EXPECT_NE(w.Answer(2, "b", PwtRequest({138, 7}, 1) + bytes::Of({1}), 0, purse).log.find("refused"), std::string::npos);
}

TEST(PracticeWedding, BookingsTakeAFreeSlotAndTheDepositOnce) {
    PracticeWedding w;
    const int32_t clock = 10 * 96 + 40;  // the calendar starts at 960
    uint32_t rich = 5000, poor = 700;
    struct Case {
        int32_t who, time;
        uint32_t* purse;
        uint16_t result;
        uint32_t left;
    } cases[] = {
        {1, 960 + 96 * 3 + 24, &rich, 1, 3000},  // booked
        {1, 960 + 96 * 4, &rich, 0, 3000},       // a second booking
        {2, 960 + 96 * 3 + 24, &poor, 0, 700},   // a taken slot
        {2, 960 + 96 * 8, &poor, 0, 700},        // past the calendar
        {2, 960 + 13, &poor, 0, 700},            // not a slot's start
        {2, 960, &poor, 1, 0},                   // the deposit stops at 0
    };
    for (const Case& c : cases) {
        const auto o = w.Answer(c.who, "n", PwtRequest({138, 2}, c.time), clock, *c.purse);
        ASSERT_EQ(o.relays.size(), 1u) << c.time;
        EXPECT_EQ(bytes::GetU16(o.relays[0].message, 2), c.result) << c.time;
        EXPECT_EQ(*c.purse, c.left) << c.time;
        EXPECT_EQ(o.booker, c.result == 1 ? c.who : 0) << c.time;  // only a booking taken earns the cards
    }
    EXPECT_EQ(w.deposits.at(1), 1);
    // The calendar lists both bookings by cell code.
    const auto cal = w.Chat(1, "/bookings", {}, clock);
    ASSERT_EQ(cal.relays.size(), 1u);
    const std::string& m = cal.relays[0].message;
    EXPECT_EQ(bytes::GetI32(m, 2), 960);
    ASSERT_EQ(m.size(), 6u + 2 * 37);
    EXPECT_EQ(static_cast<uint8_t>(m[6]), 1);        // column 0, row 0
    EXPECT_EQ(static_cast<uint8_t>(m[6 + 37]), 14);  // column 3, row 1
    // Prizes need a booking and 15 bytes.
    uint32_t none = 0;
    EXPECT_EQ(w.Answer(3, "c", bytes::Of({138, 3}) + std::string(15, '\1'), clock, none).relays[0].message, bytes::Of({174, 3, 3}));
    EXPECT_TRUE(w.Answer(1, "n", bytes::Of({138, 3}) + std::string(14, '\1'), clock, none).relays.empty());
    EXPECT_EQ(w.Answer(1, "n", bytes::Of({138, 8}) + std::string(15, '\1'), clock, none).relays[0].message, bytes::Of({174, 3, 1}));
    EXPECT_EQ(w.Chat(1, "/prizes", {}, clock).relays[0].message, bytes::Of({174, 9}) + std::string(15, '\1'));
    // The booker's calendar request brings the kept prizes to change; anyone else still gets the calendar.
    EXPECT_EQ(w.Answer(1, "n", bytes::Of({138, 1}), clock, none).relays.at(0).message, bytes::Of({174, 9}) + std::string(15, '\1'));
    EXPECT_EQ(w.Answer(3, "c", bytes::Of({138, 1}), clock, none).relays.at(0).message.substr(0, 2), bytes::Of({174, 1}));
}

}  // namespace
