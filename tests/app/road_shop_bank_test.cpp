// The NPC shop and the bank against the practice server, with the requests sent through the client's
// builders as the shop and bank windows will send them: after every answer the bag and the money equal
// the server's ledger, a refused unit or a lost answer changes neither, and the server's log holds the
// bytes of every request.
#include <gtest/gtest.h>

#include "road_fixture.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/gbk.h"
#include "devserver/practice_shop.h"
#include "trade/quen_bank.h"
#include "trade/vosk_store.h"
#include "trade/windows/npc_shop_form.h"
#include "ui/form_instance.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/table_writer.h"
#include "world/zor_manmanager.h"

namespace {

constexpr uint16_t Medicine = 20001, Herb = 45001, Sword = 11001;

std::string Hex(const std::string& bytes) {
    std::string out;
    char b[4];
    for (unsigned char c : bytes) {
        std::snprintf(b, sizeof b, out.empty() ? "%02X" : " %02X", c);
        out += b;
    }
    return out;
}

struct RoadShopBank : GameRoad {
    Made<Tzor_ItemTable> items;
    std::vector<std::string> serverLog;
    void SetUp() override {
        GameRoad::SetUp();
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        int32_t row = 1;
        for (auto [number, kind] : std::initializer_list<std::pair<uint16_t, uint8_t>>{
                 {Sword, 1}, {12001, 1}, {Medicine, 10}, {Herb, 35}, {58119, 38}, {31001, 10}})
            items->SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(number, "i", kind, 50, 0)));
    }
    void TearDown() override {
        if (find<TVosk_Store>()) destroy<TVosk_Store>();
        // --- the shop window the prices opened ---
        if (auto* shop = find<TVosk_Store_Form>()) CloseFormLater(shop);
        TQuen_BankHandle::Destroy();
        GameRoad::TearDown();
    }
    void Frames(int n) { RunUntil([] { return false; }, n); }
    Tzor_MsgSender& Sender() { return the<Tzor_MsgSender>(); }
    Tzor_Role& Role() { return the<Tzor_Role>(); }
    const PracticeLedger& Ledger() { return server.Shop().LedgerOf(the<Tzor_ManManager>().ownId); }
    // The bag's counts by item number and the money, as the client and the server each know them.
    void ExpectInStep(const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(Role().Money(), Ledger().money);
        for (uint16_t item : {Sword, uint16_t(12001), Medicine, Herb, uint16_t(58119), uint16_t(31001)})
            EXPECT_EQ(Role().CountItemSlots(item), Ledger().Count(item)) << item;
    }
    bool Logged(const std::string& prefix) const {
        return std::any_of(serverLog.begin(), serverLog.end(),
                           [&](const std::string& l) { return l.find(prefix) != std::string::npos; });
    }
    static std::string BuyLine(uint16_t item, uint16_t value, int32_t price) {
        std::string s;
        bytes::PutU16(s, item);
        bytes::PutU16(s, value);
        bytes::PutI32(s, price);
        return s;
    }
};

TEST_F(RoadShopBank, BuySellDepositStoreAndTakeBack) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1 && Routed(123) >= 1; }));
    ExpectInStep("entered");

    // The NPC's shop service makes the shop's data, then asks the server for it.
    make<TVosk_Store>();
    Sender().SendNpcAction(PracticeShop::ShopAction);
    ASSERT_TRUE(RunUntil([&] { return Routed(9) == 1 && Routed(27) == 1; }));
    EXPECT_EQ(the<TVosk_Store>().stockCount, 2);
    EXPECT_EQ(the<TVosk_Store>().closable, 1);
    const BagPage& herbs = Role().Page(Role().PageOfItem(Herb));
    ASSERT_GT(herbs.length, 0);

    // A purchase of two units: [10] with 8-byte entries, the results (10), then [43].
    const std::string two = BuyLine(Medicine, 3, 30) + BuyLine(Medicine, 3, 30);
    Sender().SendShopBuy(two);
    ASSERT_TRUE(RunUntil([&] { return Routed(10) == 1 && Logged("shop refresh 2B"); }));
    EXPECT_TRUE(Logged("shop buy " + Hex(char(10) + two)));
    EXPECT_EQ(Ledger().Count(Medicine), 5);  // three carried, two bought
    ExpectInStep("bought");

    // A unit the server refuses (status 3) and an answer that never comes change neither side.
    server.Shop().script.buyStatuses = {3};
    Sender().SendShopBuy(BuyLine(Medicine, 3, 30));
    ASSERT_TRUE(RunUntil([&] { return Routed(10) == 2; }));
    ExpectInStep("refused");
    server.Shop().script.dropAnswers = 1;
    Sender().SendShopBuy(BuyLine(Medicine, 3, 30));
    ASSERT_TRUE(RunUntil([&] { return Logged("answer dropped"); }));
    Frames(10);
    EXPECT_EQ(Routed(10), 2u);
    ExpectInStep("dropped");

    // A sale: the window puts the herb into the sell basket (state 16) and sends [50] with 9-byte entries.
    the<TVosk_Store>().shopPage = Role().PageOfItem(Herb) - 1;
    int32_t slot = 0;
    while (herbs.slots[static_cast<size_t>(slot)].item != Herb) ++slot;
    InventorySlot& s = Role().Slot(Role().PageOfItem(Herb), slot);
    ASSERT_EQ(s.state, 0x80);
    s.state = 0x90;
    the<TVosk_Store>().sellBasket[0] = slot + 1;
    std::string sale;
    bytes::PutU16(sale, Herb);
    bytes::PutU16(sale, s.value);
    bytes::PutU8(sale, s.uses);
    bytes::PutI32(sale, static_cast<int32_t>(s.price));
    Sender().SendShopSell(sale);
    ASSERT_TRUE(RunUntil([&] { return Routed(52) == 1; }));
    EXPECT_TRUE(Logged("shop sell " + Hex(char(50) + sale)));
    EXPECT_EQ(Ledger().Count(Herb), 0);
    ExpectInStep("sold");
    destroy<TVosk_Store>();

    // The bank: a deposit (33 -> 38), an item stored (34/0 -> 39) and taken back (34/1 -> 39 -> 35 -> 40).
    GetBankHandle();
    Sender().SendBankMoney(0, 1'000'000'000);
    ASSERT_TRUE(RunUntil([&] { return Routed(38) == 1; }));
    EXPECT_TRUE(Logged("bank money 21 00 00 CA 9A 3B"));
    EXPECT_EQ(Ledger().bankBalance, 1'000'000'000);
    EXPECT_EQ(find<TQuen_BankHandle>(), nullptr);  // a money result closes the bank
    ExpectInStep("deposited");

    Sender().SendStoreItem(0, {Sword, 0, 50}, 1);
    ASSERT_TRUE(RunUntil([&] { return Routed(39) == 1; }));
    EXPECT_TRUE(Logged("bank items 22 00 F9 2A 00 00 32 01 00"));
    ExpectInStep("stored");

    GetBankHandle().Service = 1;
    Sender().SendStoreItem(1, {Sword, 0, 50}, 1);
    ASSERT_TRUE(RunUntil([&] { return Routed(39) == 2 && Routed(40) == 1; }));
    EXPECT_TRUE(Logged("bank items 22 01 F9 2A 00 00 32 01 00"));
    EXPECT_TRUE(Logged("bank open 23"));
    EXPECT_EQ(the<TQuen_BankHandle>().EntryCount, 0);
    ExpectInStep("taken back");
}

}  // namespace
