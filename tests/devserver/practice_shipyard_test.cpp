// The practice server's shipyard: what an order costs, who hears what in the building scene, and the
// requests it refuses.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "devserver/practice_shipyard.h"
#include "devserver/practice_shop.h"

namespace {

constexpr int32_t PyCaptain = 20001, PyWorker = 20002;

std::string PyRequest(uint8_t sub, const std::string& payload = {}) { return std::string{char(156), static_cast<char>(sub)} + payload; }
std::string PyI32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}
// Flattens the relays to one pair of receiver and sub-code per player, in sending order, so a
// single comparison covers who hears what and when.
std::vector<std::pair<int32_t, uint8_t>> PyHeard(const PracticeShipyard::Answer& a) {
    std::vector<std::pair<int32_t, uint8_t>> out;
    for (const PracticeRelay& r : a.relays)
        for (int32_t id : r.ids) out.push_back({id, static_cast<uint8_t>(r.message[1])});
    return out;
}

// The yard reaches the players' money and bags through references into this map. Looking up a new
// id creates its ledger, and std::map keeps references to other entries valid when it does, which
// matters when a hire touches two ledgers.
struct PracticeShipyardTest : ::testing::Test {
    std::map<int32_t, PracticeLedger> ledgers;
    PracticeShipyard yard{[this](int32_t id) -> PracticeLedger& { return ledgers[id]; }};
    const std::vector<int32_t> online{PyCaptain, PyWorker};
    using Heard = std::vector<std::pair<int32_t, uint8_t>>;
};

TEST_F(PracticeShipyardTest, AnOrderCostsTheKindsMoneyAndMaterials) {
    // One below the price of 80,000. The materials are put in the bag first, so money is the only
    // thing missing in the first order.
    ledgers[PyCaptain].money = 79'999;
    for (int i = 0; i < 20; ++i) ledgers[PyCaptain].bag.push_back({44154, 0, 200});
    const std::string order = PyRequest(1, std::string(1, char(2)) + "Wave");
    EXPECT_TRUE(yard.Request(PyCaptain, order, online).relays.empty());
    ledgers[PyCaptain].money = 80'000;
    const auto a = yard.Request(PyCaptain, order, online);
    EXPECT_EQ(PyHeard(a), (Heard{{PyCaptain, 1}, {PyCaptain, 4}, {PyCaptain, 5}, {PyCaptain, 6}}));
    // The length is given with the literal, so the comparison covers exactly these three bytes;
    // 0xba is 186. The next message ends with the name behind its length, 4.
    EXPECT_EQ(a.relays[0].message, std::string("\xba\x01\x01", 3));
    EXPECT_EQ(a.relays[1].message, std::string("\xba\x04\x03\x02\x04Wave", 9));
    EXPECT_EQ(ledgers[PyCaptain].money, 0u);
    EXPECT_TRUE(ledgers[PyCaptain].bag.empty());
    // The berth is taken now.
    EXPECT_EQ(yard.Request(PyWorker, order, online).relays[0].message, std::string("\xba\x01\x02", 3));
}

TEST_F(PracticeShipyardTest, AHiredWorkerEntersMakesAPartAndLeaves) {
    // Opens the scene by chat, so the test needs no paid order.
    yard.Chat(PyCaptain, "/shipyard");
    ledgers[PyCaptain].money = 1000;
    const std::string hire = PyRequest(2, PyI32(PyWorker) + char(3) + char(12) + PyI32(600));
    auto a = yard.Request(PyCaptain, hire, online);
    ASSERT_EQ(PyHeard(a), (Heard{{PyWorker, 2}}));
    // The offer ends in a tag that the worker has to send back. It is read from the message, and
    // read again for the second offer, so the test does not depend on its value.
    const char tag = a.relays[0].message.back();
    // A refusal goes back to the captain; a second offer is accepted.
    a = yard.Request(PyWorker, PyRequest(3, PyI32(PyCaptain) + char(3) + char(2) + tag), online);
    EXPECT_EQ(a.relays[0].message, std::string("\xba\x03\x02", 3) + PyI32(PyWorker));
    a = yard.Request(PyCaptain, hire, online);
    const char tag2 = a.relays[0].message.back();
    a = yard.Request(PyWorker, PyRequest(3, PyI32(PyCaptain) + char(3) + char(1) + tag2), online);
    EXPECT_EQ(PyHeard(a), (Heard{{PyWorker, 4}, {PyWorker, 5}, {PyWorker, 6}, {PyCaptain, 7}, {PyWorker, 7}}));
    // The wage of 600 moves when the offer is accepted, before any work is done: 1000 becomes 400.
    EXPECT_EQ(ledgers[PyCaptain].money, 400u);
    EXPECT_EQ(ledgers[PyWorker].money, 600u);
    // Only the worker or the captain ends the job; the part goes to the stock and the worker leaves.
    EXPECT_TRUE(yard.Request(PyWorker, PyRequest(4, std::string{3, 2}), online).relays.empty());
    a = yard.Request(PyWorker, PyRequest(4, std::string{3, 1}), online);
    // The outer brackets are needed because the macro would otherwise split its arguments at the
    // comma inside the braces.
    EXPECT_EQ(a.relays[0].message, (std::string("\xba\x09", 2) + PyI32(PyWorker) + std::string{1, 60}));
    EXPECT_EQ(yard.inScene, std::vector<int32_t>{PyCaptain});
    // The finished part is the fourth, so the opened yard already held three.
    EXPECT_EQ(yard.stock.size(), 4u);
}

TEST_F(PracticeShipyardTest, InstallTakeOffAndFinishAnswerTheScene) {
    yard.Chat(PyCaptain, "/shipyard");
    // The answer repeats the place, 2, and the part, 11 and 80, but not the berth. Installing
    // takes the part out of the stock, which is why the same request is refused in the loop below.
    auto a = yard.Request(PyCaptain, PyRequest(6, std::string{3, 2, 11, 80}), online);
    EXPECT_EQ(a.relays[0].message, std::string("\xba\x0b\x02\x0b\x50", 5));
    // A part that is not in stock, a foreign berth, the cabin and a stranger are refused.
    for (const auto& [from, body] : std::vector<std::pair<int32_t, std::string>>{
             {PyCaptain, std::string{3, 2, 11, 80}}, {PyCaptain, std::string{4, 5, 21, 70}},
             {PyCaptain, std::string{3, 13, 21, 70}}, {PyWorker, std::string{3, 5, 21, 70}}})
        EXPECT_TRUE(yard.Request(from, PyRequest(6, body), online).relays.empty()) << int(body[1]);
    // Takes off the part installed at place 2. The refused requests installed nothing, so the
    // finish that follows finds an empty ship.
    a = yard.Request(PyCaptain, PyRequest(20, std::string{3, 2}), online);
    EXPECT_EQ(a.relays[0].message, std::string("\xba\x28\x02\x01", 4));
    a = yard.Request(PyCaptain, PyRequest(7, std::string{3}), online);
    EXPECT_EQ(a.relays[0].message, std::string("\xba\x0d\x02", 3));  // nothing installed: not finished
    // The yard is given up even though the ship was not finished.
    EXPECT_EQ(yard.captain, 0);
}

}  // namespace
