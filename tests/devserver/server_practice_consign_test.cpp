// The practice server's consignments between two players: its books follow each request, the answers
// each side gets carry those books, and a refused or malformed request moves nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/bytes.h"
#include "devserver/practice_consign.h"

namespace practice_consign_test {

constexpr int32_t Sender = 10, Receiver = 11;
constexpr uint16_t Herb = 45002;

struct Consign : ::testing::Test {
    PracticeConsignments pc;
    std::map<int32_t, PracticeLedger> ledgers;
    void SetUp() override {
        ledgers[Sender].money = 1000;
        ledgers[Sender].bag.assign(4, PracticeShopItem{Herb, 7, 3});
        ledgers[Sender].bag.push_back({Herb, 7, 5});
        ledgers[Receiver].money = 50;
    }
    PracticeConsignments::Outcome Ask(int32_t id, const std::string& r) {
        return pc.Request(
            id, r, [this](int32_t who) -> PracticeLedger& { return ledgers[who]; },
            [](std::string_view name) { return name == "bob" ? Receiver : name == "al" ? Sender : 0; },
            [](int32_t who) { return std::string(who == Sender ? "al" : "bob"); });
    }
    static std::string Consignment(const std::string& to, uint8_t uses, uint8_t count) {
        std::string m{char(61), char(to.size())};
        m += to;
        bytes::PutU16(m, Herb);
        bytes::PutU16(m, 7);
        m.push_back(char(uses));
        m.push_back(char(count));
        return m;
    }
    static std::vector<std::string> To(const PracticeConsignments::Outcome& o, int32_t id) {
        std::vector<std::string> out;
        for (const PracticeRelay& r : o.relays)
            if (std::find(r.ids.begin(), r.ids.end(), id) != r.ids.end()) out.push_back(r.message);
        return out;
    }
};

TEST_F(Consign, ConsignedUnitsLeaveTheSenderAndTheReceiverCollectsThem) {
    const auto o = Ask(Sender, Consignment("bob", 3, 3));
    EXPECT_EQ(o.log, "consignment: " + bytes::Hex(Consignment("bob", 3, 3)));
    const auto toSender = To(o, Sender);
    ASSERT_EQ(toSender.size(), 2u);
    EXPECT_EQ(bytes::Hex(toSender[0]), "1a 0e 03 ca af 07 00 03");  // 26/14: three units leave the bag
    EXPECT_EQ(bytes::Hex(toSender[1]), "4a 0a 00 00 00 01 00 00 00 00 bc 02 00 00");  // money 700
    ASSERT_EQ(To(o, Receiver).size(), 1u);
    EXPECT_EQ(bytes::Hex(To(o, Receiver)[0]), "4a 0a 00 00 00 01 00 00 00 00 32 00 00 00");
    EXPECT_EQ(ledgers[Sender].money, 700u);
    EXPECT_EQ(ledgers[Sender].bag.size(), 2u);
    Ask(Sender, Consignment("bob", 5, 1));

    // The list names the sender of each object, in arrival order.
    const auto list = To(Ask(Receiver, std::string(1, char(62))), Receiver);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(bytes::Hex(list[0]), "49 02 61 6c ca af 07 00 03 02 61 6c ca af 07 00 03 02 61 6c ca af 07 00 03 02 61 6c ca af 07 00 05");

    // Lines 2 and 4 (check byte first): those two go into the bag, the other two stay.
    const auto took = To(Ask(Receiver, std::string{char(63), char(0x5A), 2, 4}), Receiver);
    ASSERT_EQ(took.size(), 1u);
    EXPECT_EQ(bytes::Hex(took[0]), "4b ca af 07 00 03 ca af 07 00 05");
    EXPECT_EQ(ledgers[Receiver].bag.size(), 2u);
    EXPECT_EQ(pc.held[Receiver].size(), 2u);
}

TEST_F(Consign, RefusalsMoveNothing) {
    ledgers[Sender].money = 250;  // two units' fee, not three
    const std::string overLong = Consignment("bob", 3, 1) + "x";
    struct Case {
        std::string request;
        int32_t from;
        std::string answer;  // hex of the one answer to the sender, empty for none
    } cases[] = {
        {Consignment("carl", 3, 1), Sender, "1a 12"},       // no such player online
        {Consignment("bob", 3, 3), Sender, "1a 11"},        // too little money
        {Consignment("bob", 3, 5), Sender, ""},             // fewer units than sent
        {Consignment("bob", 3, 0), Sender, ""},             // a count of nothing
        {overLong, Sender, ""},                             // a trailing byte
        {std::string{char(61), char(9), 'b'}, Sender, ""},  // a name past the end
        {std::string{char(63), 0, 1}, Receiver, ""},        // nothing held: line 1 is out of range
        {std::string(1, char(62)), Receiver, "1a 10"},      // nothing held
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(bytes::Hex(c.request));
        const auto o = Ask(c.from, c.request);
        EXPECT_NE(o.log.find(bytes::Hex(c.request)), std::string::npos);
        const auto answers = To(o, c.from);
        EXPECT_EQ(answers.empty() ? "" : bytes::Hex(answers[0]), c.answer);
        EXPECT_TRUE(To(o, c.from == Sender ? Receiver : Sender).empty());
        EXPECT_EQ(ledgers[Sender].money, 250u);
        EXPECT_EQ(ledgers[Sender].bag.size(), 5u);
        EXPECT_TRUE(pc.held[Receiver].empty());
    }
    // A line twice or past the list refuses the whole take.
    ledgers[Sender].money = 1000;
    Ask(Sender, Consignment("bob", 3, 2));
    for (const std::string& take : {std::string{char(63), 0, 1, 1}, std::string{char(63), 0, 1, 3}}) {
        EXPECT_TRUE(Ask(Receiver, take).relays.empty());
        EXPECT_EQ(pc.held[Receiver].size(), 2u);
        EXPECT_TRUE(ledgers[Receiver].bag.empty());
    }
}

}  // namespace practice_consign_test
