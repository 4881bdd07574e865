// The practice village's answers to the house windows: only the resident changes a house, only the
// owner lets it, a rent answer must match the offer made, and money moves only when the purse holds it.
#include <gtest/gtest.h>

#include <map>

#include "base/bytes.h"
#include "devserver/practice_housing.h"

namespace {

constexpr int32_t PhtOwner = 7, PhtTenant = 8, PhtStranger = 9;
constexpr uint16_t PhtGround = 23003, PhtUpper = 23004;  // plot 2

std::string PhtReq(std::initializer_list<int> b, const std::string& tail = {}) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s + tail;
}
std::string PhtI32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}

struct PracticeHouseWindowsBooks : ::testing::Test {
    PracticeHousing housing;
    std::map<int32_t, PracticeLedger> ledgers;
    PracticeHouseWindowsBooks() {
        housing.plots[1] = PracticeHousing::Plot{PhtOwner, 0, 1, 1, 1, 0, "owner"};
        housing.windows.idOfName = [](const std::string& name) { return name == "p8" ? PhtTenant : 0; };
    }
    PracticeHousing::Outcome Send(int32_t id, uint16_t map, const std::string& request) {
        return housing.Request(
            id, map, request, [this](int32_t who) -> PracticeLedger& { return ledgers[who]; },
            [](int32_t who) { return "p" + std::to_string(who); });
    }
    static std::vector<std::string> Messages(const PracticeHousing::Outcome& a) {
        std::vector<std::string> out;
        for (const PracticeRelay& r : a.relays) out.push_back(r.message);
        return out;
    }
};

TEST_F(PracticeHouseWindowsBooks, RentOfferAndAnswerMoveMoneyOnlyWhenTheyMatch) {
    ledgers[PhtTenant].money = 5000;
    ledgers[PhtOwner].money = 100;
    // Only the owner offers, from inside the house.
    EXPECT_TRUE(Send(PhtStranger, PhtGround, PhtReq({158, 11}, PhtI32(PhtTenant) + PhtI32(4000))).relays[0].message ==
                PhtReq({188, 13, 0x08, 0x52, 1}));
    auto a = Send(PhtOwner, PhtGround, PhtReq({158, 11}, PhtI32(PhtTenant) + PhtI32(4000)));
    ASSERT_EQ(a.relays.size(), 1u);
    EXPECT_EQ(a.relays[0].ids, std::vector<int32_t>{PhtTenant});
    EXPECT_EQ(a.relays[0].message, PhtReq({188, 11, 0xDB, 0x59}) + PhtI32(PhtOwner) + PhtI32(4000));
    EXPECT_NE(a.log.find("9e 0b"), std::string::npos) << a.log;  // the exact bytes are logged

    // An answer that changes the price is refused and moves nothing.
    const std::string cheap = PhtReq({158, 12, 0xDB, 0x59}) + PhtI32(PhtOwner) + PhtI32(1) + PhtReq({1});
    EXPECT_TRUE(Send(PhtTenant, 1000, cheap).relays.empty());
    EXPECT_EQ(ledgers[PhtTenant].money, 5000u);
    // The offer was spent by the bad answer: a new one is made, then accepted.
    Send(PhtOwner, PhtUpper, PhtReq({158, 11}, PhtI32(PhtTenant) + PhtI32(4000)));
    a = Send(PhtTenant, 1000, PhtReq({158, 12, 0xDB, 0x59}) + PhtI32(PhtOwner) + PhtI32(4000) + PhtReq({1}));
    ASSERT_EQ(a.relays.size(), 3u);
    EXPECT_EQ(a.relays[0].message, PhtReq({123, 60, 1}) + PhtI32(1000));  // the tenant's purse
    EXPECT_EQ(a.relays[1].message, PhtReq({188, 12}) + PhtI32(PhtTenant) + PhtI32(4000) + PhtReq({1}));
    EXPECT_EQ(ledgers[PhtOwner].money, 4100u);
    EXPECT_EQ(housing.plots[1].tenant, PhtTenant);
    // Let already: a second offer is refused with reason 2.
    EXPECT_EQ(Messages(Send(PhtOwner, PhtGround, PhtReq({158, 11}, PhtI32(PhtStranger) + PhtI32(1)))),
              std::vector<std::string>{PhtReq({188, 13, 0x08, 0x52, 2})});
}

TEST_F(PracticeHouseWindowsBooks, RentRefusedWhenThePurseIsShort) {
    ledgers[PhtTenant].money = 10;
    Send(PhtOwner, PhtGround, PhtReq({158, 11}, PhtI32(PhtTenant) + PhtI32(4000)));
    const auto a = Send(PhtTenant, 1000, PhtReq({158, 12, 0xDB, 0x59}) + PhtI32(PhtOwner) + PhtI32(4000) + PhtReq({1}));
    EXPECT_EQ(Messages(a), std::vector<std::string>{PhtReq({188, 12}) + PhtI32(PhtTenant) + PhtI32(4000) + PhtReq({2})});
    EXPECT_EQ(housing.plots[1].tenant, 0);
    EXPECT_EQ(ledgers[PhtTenant].money, 10u);
}

TEST_F(PracticeHouseWindowsBooks, ResidentOnlyChangesDoorSignAndRights) {
    EXPECT_TRUE(Send(PhtStranger, PhtGround, PhtReq({158, 10, 2})).relays.empty());
    auto a = Send(PhtOwner, PhtGround, PhtReq({158, 10, 2}));
    EXPECT_EQ(a.relays[0].message, PhtReq({188, 10, 0x08, 0x52, 2}));
    EXPECT_EQ(housing.plots[1].groundDoor, 2);
    EXPECT_EQ(Send(PhtOwner, PhtGround, PhtReq({158, 9, 3}, std::string(16, 'a'))).relays.size(), 2u);
    EXPECT_EQ(housing.plots[1].sign, 3);
    EXPECT_TRUE(Send(PhtOwner, PhtGround, PhtReq({158, 9, 3}, std::string(17, 'a'))).relays.empty());
    // Rights: a name in the world is added once; a withdrawn name is gone; the list carries the flag.
    EXPECT_EQ(Messages(Send(PhtOwner, PhtGround, PhtReq({158, 4}, "P8"))),
              std::vector<std::string>{PhtReq({188, 4, 0x08, 0x52, 3}, "P8")});  // names match without case in the world only
    EXPECT_EQ(Messages(Send(PhtOwner, PhtGround, PhtReq({158, 4}, "p8"))),
              std::vector<std::string>{PhtReq({188, 4, 0x08, 0x52, 1}, "p8")});
    Send(PhtOwner, PhtGround, PhtReq({158, 8, 1}));
    EXPECT_EQ(Messages(Send(PhtOwner, PhtGround, PhtReq({158, 7}))),
              std::vector<std::string>{PhtReq({188, 7, 0x08, 0x52, 1, 2}, "p8")});
    EXPECT_EQ(Messages(Send(PhtOwner, PhtGround, PhtReq({158, 5}, "ghost"))),
              std::vector<std::string>{PhtReq({188, 5, 0x08, 0x52, 2}, "ghost")});
    Send(PhtOwner, PhtGround, PhtReq({158, 6}));
    EXPECT_EQ(Messages(Send(PhtOwner, PhtGround, PhtReq({158, 7}))), std::vector<std::string>{PhtReq({188, 7, 0x08, 0x52, 1})});
}

TEST_F(PracticeHouseWindowsBooks, HouseTaxFromTheOwnersPurse) {
    ledgers[PhtOwner].money = PracticeHouseWindows::HouseTax;
    const std::string tax = PhtReq({158, 15, 0x88, 0x9F, 0xDB, 0x59, 3});
    EXPECT_EQ(Send(PhtStranger, 1000, tax).relays[0].message, PhtReq({188, 14, 0x08, 0x52, 1, 0}));
    const auto a = Send(PhtOwner, 1000, tax);
    EXPECT_EQ(a.relays[0].message, PhtReq({188, 14, 0x08, 0x52, 0, 0}));
    EXPECT_EQ(ledgers[PhtOwner].money, 0u);
    EXPECT_EQ(Send(PhtOwner, 1000, tax).relays[0].message, PhtReq({188, 14, 0x08, 0x52, 2, 0}));
}

}  // namespace
