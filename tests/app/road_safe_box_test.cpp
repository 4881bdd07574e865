// The safe box on the road: the practice server lists the box (a zero-count entry first), takes a store
// (fee asked, then the units and the money) and gives back the chosen line's item; after each answer the
// client's bag and money equal the server's, a refused or dropped answer changes neither, and the server's
// log holds the request bytes but never the box password.
#include <gtest/gtest.h>

#include <algorithm>

#include "road_fixture.h"

#include "account/dask_form.h"
#include "account/list_actions.h"
#include "base/bytes.h"
#include "base/global.h"
#include "devserver/practice_storage.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/table_writer.h"

namespace {

constexpr char BoxPassword[] = "7788";

struct RoadSafeBox : GameRoad {
    Made<Tzor_ItemTable> items;
    std::vector<std::string> serverLog;
    void SetUp() override {
        GameRoad::SetUp();
        int32_t row = 1;
        for (auto [number, kind] : std::initializer_list<std::pair<uint16_t, uint8_t>>{{11001, 1}, {28007, 30}, {45001, 35}})
            items->SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(number, "i" + std::to_string(number), kind, 50, 0)));
        server.log = [this](const std::string& line) { serverLog.push_back(line); };
        ThePracticeStorage() = PracticeStorage{};
        // The shared list window, as the game windows make it.
        windows->AddForm(&make<TDask_Form>());
        the<TDask_Form>().SetVisible(false);
    }
    void TearDown() override {
        windows->RemoveForm(find<TDask_Form>());
        destroy<TDask_Form>();
        server.log = nullptr;
        ThePracticeStorage() = PracticeStorage{};
        GameRoad::TearDown();
    }
    PracticeStorageAccount& Server() { return ThePracticeStorage().Of(Stage().ownCharacterId); }
    // The bag slots holding the item (one unit each), whatever their state.
    int32_t ClientUnits(uint16_t item) {
        const Tzor_Role& role = the<Tzor_Role>();
        const BagPage& p = role.Page(role.PageOfItem(item));
        int32_t n = 0;
        for (int32_t i = 0; i < p.length; ++i) n += p.slots[static_cast<size_t>(i)].item == item;
        return n;
    }
    void ExpectClientEqualsServer() {
        EXPECT_EQ(the<Tzor_Role>().Money(), Server().money);
        for (uint16_t item : {11001, 28007, 45001}) {
            SCOPED_TRACE(item);
            EXPECT_EQ(ClientUnits(item), (Server().bag[{item, 0, 0}]));
        }
    }
    static std::string Request(uint8_t sub, uint16_t item, uint16_t count, const std::string& password) {
        std::string p;
        bytes::PutU16(p, item);
        bytes::PutU16(p, 0);
        p.push_back(0);
        bytes::PutU16(p, count);
        p.push_back(static_cast<char>(password.size()));
        (void)sub;
        return p + password;
    }
    void Frames(int n) { RunUntil([] { return false; }, n); }
    bool Logged(const std::string& text) {
        return std::any_of(serverLog.begin(), serverLog.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
};

TEST_F(RoadSafeBox, ListStoreWithdrawRefuseAndDropKeepBothSidesEqual) {
    Stage().ConnectAndLogin("tester", "secret");
    ASSERT_TRUE(RunUntil([&] { return Routed(49) == 1; }, 3000));
    auto* list = find<TDask_Form>();
    ASSERT_NE(list, nullptr);
    Tzor_Role& role = the<Tzor_Role>();
    // Both sides start alike: the server's money, six units to store, and the login's own items.
    role.StoreAttr(60, Server().money);
    for (int i = 0; i < 6; ++i) role.AddItem(45001, 0, 0, 0);
    for (uint16_t item : {11001, 28007, 45001}) Server().bag[{item, 0, 0}] = ClientUnits(item);
    const int32_t swords = ClientUnits(11001), herbs = ClientUnits(45001);
    ExpectClientEqualsServer();
    auto& sender = the<Tzor_MsgSender>();
    auto& link = the<Tzor_Commute>();

    // The list: the zero-count entry gets no line.
    size_t got = Routed(185);
    link.QueueMessage(std::string("\x02#safebox"));
    ASSERT_TRUE(RunUntil([&] { return Routed(185) == got + 1; }));
    ASSERT_EQ(list->lines.size(), 2u);
    EXPECT_EQ(list->Value1(1), 11001);
    EXPECT_EQ(list->Value1(2), 45001);

    // A store: the fee, then the units leave the bag and the money is the server's.
    sender.SendStrongBoxItem(45001, 0, 0);
    ASSERT_TRUE(RunUntil([&] { return Routed(185) == got + 2; }));
    sender.SendPorterStoreList(Request(37, 45001, 2, BoxPassword));
    ASSERT_TRUE(RunUntil([&] { return Routed(185) == got + 3; }));
    EXPECT_EQ(ClientUnits(45001), herbs - 2);
    EXPECT_EQ(role.Money(), 5'000'000u - PracticeStorage::PorterFee);
    ExpectClientEqualsServer();

    // A withdrawal of the chosen line (line 1: the swords, whatever stood before it in the box).
    list->onClick(1);
    ASSERT_EQ(TheStorageLists().chosenLine, 1);
    sender.SendStrongBoxRequest38(Request(38, 11001, 3, BoxPassword));
    ASSERT_TRUE(RunUntil([&] { return Routed(185) == got + 4; }));
    EXPECT_EQ(ClientUnits(11001), swords + 3);
    EXPECT_EQ(TheStorageLists().strongBox[0].count, 1);
    ExpectClientEqualsServer();

    // Refused (a wrong password) and dropped answers change neither side.
    sender.SendStrongBoxRequest38(Request(38, 11001, 1, "0000"));
    ThePracticeStorage().dropNext = true;
    sender.SendPorterStoreList(Request(37, 45001, 1, BoxPassword));
    ASSERT_TRUE(RunUntil([&] { return Logged("answer dropped"); }));
    Frames(20);
    EXPECT_EQ(Routed(185), got + 4);
    EXPECT_EQ(ClientUnits(11001), swords + 3);
    EXPECT_EQ(ClientUnits(45001), herbs - 2);
    ExpectClientEqualsServer();

    // The log: the exact bytes up to the password, never the password itself.
    EXPECT_TRUE(Logged("porter fee asked: 99 27 c9 af 00 00 00"));
    EXPECT_TRUE(Logged("safe box store: 99 25 c9 af 00 00 00 02 00 + password (4 bytes)"));
    EXPECT_TRUE(Logged("safe box withdrawal: 99 26 f9 2a 00 00 00 03 00 + password (4 bytes)"));
    EXPECT_TRUE(Logged("safe box request refused (password)"));
    for (const std::string& line : serverLog) {
        EXPECT_EQ(line.find(BoxPassword), std::string::npos) << line;
        EXPECT_EQ(line.find("37 37 38 38"), std::string::npos) << line;
    }
}

}  // namespace
