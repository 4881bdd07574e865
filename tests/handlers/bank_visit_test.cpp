// A bank visit's own steps: the store collection and its runs, the fee checked in 64 bits, the amounts
// and counts the player types, and the contents shown one line per distinct entry.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "trade/quen_bank.h"
#include "trade/windows/bank_forms.h"
#include "trade/handlers/bank_messages.h"
#include "service_bench.h"

namespace svcbench {
namespace {

// Drives the bank handle, the callbacks behind the bank forms and the contents handler directly,
// and judges them by the messages TakeSent returns, the notices and the bag. BvEntry builds an
// entry as the server lists it, while StoreRequests decodes what the client sent; both use the
// same order of item, value, uses and count. The bank module and handle are shared global state,
// so the fixture resets them around a test. TakeSent also empties the capture, which is why it is
// called just before the step under test.
std::string BvEntry(uint16_t item, uint16_t value, uint8_t uses, uint16_t count) {
    return U16(item) + U16(value) + U8(uses) + U16(count);
}

// The store requests' fields: [34][direction] item u16, value u16, uses u8, count u16 (then the trailer).
struct StoreRequest {
    // 0 in the requests that store and 1 in those that withdraw.
    uint8_t direction;
    uint16_t item, value;
    uint8_t uses;
    uint16_t count;
    friend bool operator==(const StoreRequest&, const StoreRequest&) = default;
};

// A request needs 9 bytes: 2 of header and 7 of fields, the last read taking bytes 7 and 8. Other
// messages are skipped silently, so an empty result does not prove that nothing was sent.
std::vector<StoreRequest> StoreRequests(const std::vector<std::string>& sent) {
    std::vector<StoreRequest> out;
    for (const std::string& m : sent)
        if (m.size() >= 9 && uint8_t(m[0]) == 34)
            out.push_back({uint8_t(m[1]), bytes::GetU16(m, 2), bytes::GetU16(m, 4), uint8_t(m[6]), bytes::GetU16(m, 7)});
    return out;
}

struct BankVisit : ServiceBench {
    void SetUp() override {
        ServiceBench::SetUp();
        TheBankModule() = BankModule{};
        // Attribute 60 is the money the fee and deposit checks compare against.
        role().StoreAttr(60, 1'000'000);
    }
    void TearDown() override {
        destroy<TQuen_BankReciveObjForm>();
        TQuen_BankHandle::Destroy();
        TheBankModule() = BankModule{};
        ServiceBench::TearDown();
    }
};

TEST_F(BankVisit, UnitsAreCollectedByUsesAndStoredInRuns) {
    // The uses are mixed on purpose, so the ascending order expected below cannot come from the
    // order of filling.
    for (uint8_t uses : {7, 3, 7, 5, 3}) Fill(Herb, 1, 0, 4, uses);
    Fill(Herb, 1, 0, 5, 1);  // another value stays out
    TQuen_BankHandle& bank = GetBankHandle();
    EXPECT_EQ(bank.GatherCollection(3, Herb, 4), 5);
    std::vector<uint8_t> order;
    for (const BankItem& b : bank.pendingItems) order.push_back(b.uses);
    EXPECT_EQ(order, (std::vector<uint8_t>{3, 3, 5, 7, 7}));

    TheBankModule().StoreFee = 10;
    TakeSent();
    bankvisit::ConfirmStore(true, 4);
    // The four lowest units of 3, 3, 5, 7, 7 are taken and equal neighbours merge: two of 3, one
    // of 5, one of 7. The second 7 is left out, yet the collection is emptied as well.
    EXPECT_EQ(StoreRequests(TakeSent()), (std::vector<StoreRequest>{{0, Herb, 4, 3, 2}, {0, Herb, 4, 5, 1}, {0, Herb, 4, 7, 1}}));
    EXPECT_TRUE(bank.pendingItems.empty());
    // The bag changes only when the server's results come.
    EXPECT_EQ(Held(Herb), 6);
}

TEST_F(BankVisit, TheFeeIsCheckedInSixtyFourBitsAndCancelSendsNothing) {
    Fill(Herb, 4, 0, 0, 9);
    TQuen_BankHandle& bank = GetBankHandle();
    struct Case {
        const char* name;
        bool ok;
        uint32_t fee;
        const char* notice;
        size_t sent;
    };
    // 4 x 250,001 is 1,000,004, just above the 1,000,000 held. The accepted case sends one request
    // because all four herbs have 9 uses and form a single run.
    const Case cases[] = {
        {"4 x (2^30 + 1) would wrap in 32 bits to 4", true, 0x40000001u, "您的钱不够喔|", 0},
        {"4 x 250,001 is above the money", true, 250'001, "您的钱不够喔|", 0},
        {"4 x 250,000 is the money", true, 250'000, "", 1},
        {"cancel", false, 1, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notes->texts.clear();
        // Gathered anew for each case, since ConfirmStore empties the collection even when it
        // refuses or is cancelled.
        bank.GatherCollection(3, Herb, 0);
        TheBankModule().StoreFee = c.fee;
        TakeSent();
        bankvisit::ConfirmStore(c.ok, 4);
        EXPECT_EQ(NoticesText(), c.notice);
        EXPECT_EQ(StoreRequests(TakeSent()).size(), c.sent);
        EXPECT_TRUE(bank.pendingItems.empty());
    }
}

TEST_F(BankVisit, TheQuantityQuestionOffersAtMost255AndLowestUsesSkips255) {
    Fill(Herb, 300, 0, 0, 9);
    EXPECT_EQ(GetBankHandle().GatherCollection(3, Herb, 0), TQuen_BankHandle::MaxCollected);
    RouteMessage(136, U16(Herb) + U16(0) + U8(9) + I32(2));
    EXPECT_EQ(GbkToUtf8(Input().prompt), "您将存入i45001  请输入数量 1..255");

    role().ClearBag();
    Fill(Herb, 2, 0, 0, 255);
    EXPECT_FALSE(TQuen_BankHandle::FindLowestUses(3, Herb).has_value());
    // The lower uses win over the lower value: 30 uses at value 7 beats 40 uses at value 6.
    Fill(Herb, 1, 0, 6, 40);
    Fill(Herb, 1, 0, 7, 30);
    const auto lowest = TQuen_BankHandle::FindLowestUses(3, Herb);
    ASSERT_TRUE(lowest.has_value());
    EXPECT_EQ(lowest->value, 7);
    EXPECT_EQ(lowest->uses, 30);
}

TEST_F(BankVisit, AmountsAreDigitsFromOneToTheLimit) {
    struct Case {
        const char* text;
        uint32_t limit;
        std::optional<int32_t> amount;
    };
    // 2147483648 is one above the largest int32, and the limit given with it would let it pass, so
    // the range of the result must refuse it. A limit of 0 leaves no valid amount.
    const Case cases[] = {
        {"100", 100, 100}, {"101", 100, std::nullopt}, {"0", 100, std::nullopt}, {"-5", 100, std::nullopt},
        {"1e3", 5000, std::nullopt}, {"", 100, std::nullopt}, {" 5", 100, std::nullopt},
        {"2147483648", 0xFFFFFFFFu, std::nullopt}, {"99999999999", 0xFFFFFFFFu, std::nullopt}, {"7", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TQuen_BankHandle::ParseAmount(c.text, c.limit), c.amount);
    }
    // A deposit of exactly the money goes; one more is refused and ends the visit.
    GetBankHandle();
    TakeSent();
    bankvisit::DepositAmountEntered(true, "1000000");
    const auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    // The trailer after these six bytes is left out of the comparison.
    EXPECT_EQ(sent[0].substr(0, 6), (std::string{char(33), char(0)} + I32(1000000)));
    bankvisit::DepositAmountEntered(true, "1000001");
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(NoticesText(), "您的钱不够喔|");
    EXPECT_EQ(find<TQuen_BankHandle>(), nullptr);
}

TEST_F(BankVisit, AWithdrawnCountLiesBetweenOneAndTheRecordsCount) {
    GetBankHandle().Service = 1;
    HandleBankContents(I32(0) + BvEntry(Herb, 2, 9, 5) + BvEntry(Herb, 2, 9, 5) + BvEntry(Sword, 0, 50, 1));
    // Identical entries show as one line.
    ASSERT_NE(find<TQuen_BankReciveObjForm>(), nullptr);
    ASSERT_EQ(the<TQuen_BankReciveObjForm>().list->lines.size(), 2u);
    TQuen_BankHandle& bank = the<TQuen_BankHandle>();
    ASSERT_EQ(bank.EntryCount, 2);
    ASSERT_EQ(bank.Entries[0].item, Sword);  // "11001@..." sorts before "45001@..."
    // The two equal herb entries are not added up, so 6 is refused although 5 + 5 were sent. 65541
    // would become 5 if it were cut to 16 bits before the check.
    for (int64_t typed : {-1, 0, 6, 65536 + 5}) EXPECT_FALSE(bank.WithdrawCount(1, typed).has_value()) << typed;
    EXPECT_EQ(bank.WithdrawCount(1, 5), 5);
    EXPECT_FALSE(bank.WithdrawCount(2, 1).has_value());  // no record there

    bank.SelectedLine = 1;
    TakeSent();
    bankvisit::WithdrawCountEntered(true, -1);
    bankvisit::WithdrawCountEntered(true, 3);
    // The refused -1 sends nothing and leaves the selection usable; the request then carries the
    // typed 3, not the record's 5.
    EXPECT_EQ(StoreRequests(TakeSent()), (std::vector<StoreRequest>{{1, Herb, 2, 9, 3}}));
}

}  // namespace
}  // namespace svcbench
