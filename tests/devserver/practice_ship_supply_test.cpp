// The practice server's ship supplies: what a supply costs, what the shipyard's ship keeps, and the
// requests its own readers refuse.
#include <gtest/gtest.h>

#include <string>

#include "base/bytes.h"
#include "devserver/practice_ship_supply.h"

namespace {

constexpr int32_t PsPlayer = 30001;

// An entry is three bytes, the row and a two-byte amount. Nothing is checked or sorted here, so
// tests can build repeated rows, row 0 and zero amounts.
std::string PsEntries(std::initializer_list<std::pair<uint8_t, uint16_t>> rows) {
    std::string s;
    for (auto [row, added] : rows) {
        s += static_cast<char>(row);
        bytes::PutU16(s, added);
    }
    return s;
}
std::string PsRequest(uint8_t sub, const std::string& payload) { return std::string{char(156), static_cast<char>(sub)} + payload; }
std::string PsI32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}

// The server gets a reference to this money whatever the player id, so a charge shows directly in
// the field. The framework builds a new fixture for each test, so both start with 10,000.
struct PracticeShipSupplyTest : ::testing::Test {
    uint32_t money = 10'000;
    PracticeShipSupply supply{[this](int32_t) -> uint32_t& { return money; }};
    // The result byte of the answer 186/46 (money u32, result u8).
    static uint8_t Result(const PracticeShipSupply::Answer& a) {
        // Any other number or size of replies gives 0, which is neither accepted (1) nor refused
        // (2), so a malformed answer fails both kinds of check.
        return a.replies.size() == 1 && a.replies[0].size() == 7 ? static_cast<uint8_t>(a.replies[0][6]) : 0;
    }
};

TEST_F(PracticeShipSupplyTest, ASupplyIsPaidAndTheShipyardShipKeepsIt) {
    const auto a = supply.Request(PsPlayer, PsRequest(26, PsEntries({{1, 100}, {3, 10}})));
    EXPECT_EQ(Result(a), 1);
    // 100 of row 1 at 10 and 10 of row 3 at 200 cost 3000, which leaves 7000. Row 1 grows from 200
    // to 300.
    EXPECT_EQ(money, 10'000u - 100 * 10 - 10 * 200);
    EXPECT_EQ(supply.amount[1], 300);
    EXPECT_EQ(supply.amount[3], 40);
    // An aid costs nothing; other sub-codes are not the supplies'.
    EXPECT_EQ(Result(supply.Request(PsPlayer, PsRequest(44, PsI32(555) + PsEntries({{8, 5}})))), 1);
    EXPECT_EQ(money, 7'000u);
    EXPECT_TRUE(supply.Request(PsPlayer, PsRequest(25, "")).log.empty());
    EXPECT_TRUE(supply.Chat(PsPlayer, "hello").log.empty());
    // The command is recognised behind a leading character.
    EXPECT_EQ(supply.Chat(PsPlayer, "x/supplylist").replies, std::vector<std::string>{supply.SupplyList()});
}

TEST_F(PracticeShipSupplyTest, ItsReadersRefuseWhatTheWindowMustNotSend) {
    struct Case {
        const char* what;
        std::string request;
    };
    // Row 8 is refused when loading but was accepted as an aid in the test above. Rows 4 and 5
    // share one room, so 40 and 31 are judged together. The last case sends only three of the four
    // id bytes.
    const Case cases[] = {
        {"no entries", PsRequest(21, "")},
        {"an entry cut short", PsRequest(21, PsEntries({{1, 5}}).substr(0, 2))},
        {"row 8 when loading", PsRequest(21, PsEntries({{8, 5}}))},
        {"row 9 in an aid", PsRequest(44, PsI32(555) + PsEntries({{9, 5}}))},
        {"row 0", PsRequest(26, PsEntries({{0, 5}}))},
        {"a row twice", PsRequest(26, PsEntries({{1, 5}, {1, 5}}))},
        {"nothing added", PsRequest(26, PsEntries({{1, 0}}))},
        {"food above the limit", PsRequest(26, PsEntries({{1, 301}}))},
        {"shells above the shared room", PsRequest(26, PsEntries({{4, 40}, {5, 31}}))},
        {"more than the money", PsRequest(21, PsEntries({{7, 13}}))},
        {"an aid to the own ship", PsRequest(44, PsI32(PsPlayer) + PsEntries({{1, 5}}))},
        {"an aid to nobody", PsRequest(44, PsI32(0).substr(0, 3))},
    };
    for (const Case& c : cases) {
        const auto a = supply.Request(PsPlayer, c.request);
        EXPECT_EQ(Result(a), 2) << c.what;
        EXPECT_EQ(money, 10'000u) << c.what;
        // The cases share one supply, so a refusal that still charged or loaded something would
        // also distort the cases after it.
        EXPECT_EQ(supply.amount[1], 200) << c.what;
    }
}

}  // namespace
